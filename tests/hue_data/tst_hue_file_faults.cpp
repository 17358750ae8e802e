// The loader under faults that a real disk rarely shows on demand. This test
// is linked with -Wl,--wrap=read, so every read() the file stream makes goes
// through FaultyRead below, which injects the fault a row asks for and then
// passes the call on to the real read().
#include "hue_file.h"
#include "hue_fixture.h"
#include "load_outcome.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

extern "C" ssize_t __real_read(int fd, void *buffer, size_t count);

namespace {

enum class Fault { None, Interrupt, Trickle, Shrink, CutTrailing, Grow };

Fault g_fault = Fault::None;
int g_calls = 0;
// A second descriptor of the file being loaded, open for writing, through
// which the file changes under the loader once its size has been taken.
int g_writer = -1;

void ChangeFileOnFirstRead()
{
    if (g_calls != 1)
        return;
    if (g_fault == Fault::Shrink)
        QVERIFY(::ftruncate(g_writer, 708 * 2 + 100) == 0);
    else if (g_fault == Fault::CutTrailing)
        QVERIFY(::ftruncate(g_writer, 708 * 3) == 0);
    else if (g_fault == Fault::Grow)
        QCOMPARE(::pwrite(g_writer, "more", 4, 708 * 5), ssize_t(4));
}

} // namespace

extern "C" ssize_t __wrap_read(int fd, void *buffer, size_t count)
{
    ++g_calls;
    ChangeFileOnFirstRead();
    if (g_fault == Fault::Interrupt && g_calls % 2 == 1) {
        errno = EINTR;
        return -1;
    }
    if (g_fault == Fault::Trickle)
        count = std::min<size_t>(count, 100);
    return __real_read(fd, buffer, count);
}

class TestHueFileFaults : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsThroughInterruptionsAndShortReads_data();
    void readsThroughInterruptionsAndShortReads();
    void refusesAFileThatShrinksWhileRead_data();
    void refusesAFileThatShrinksWhileRead();
    void readsOnlyWhatTheSizePromised();

private:
    std::string writeChangingFile(const HueFileBuilder &file, Fault fault);

    QTemporaryDir m_dir;
    std::string m_previous;
};

void TestHueFileFaults::init()
{
    QVERIFY(m_dir.isValid());
    g_fault = Fault::None;
    m_previous = LoadPreviousTable(m_dir.path());
    g_calls = 0;
}

void TestHueFileFaults::cleanup()
{
    g_fault = Fault::None;
    if (g_writer >= 0)
        ::close(g_writer);
    g_writer = -1;
}

std::string TestHueFileFaults::writeChangingFile(const HueFileBuilder &file, Fault fault)
{
    const std::string path = file.writeTo(m_dir.path()).toStdString();
    g_writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    g_fault = fault;
    return path;
}

void TestHueFileFaults::readsThroughInterruptionsAndShortReads_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("every other read interrupted by a signal") << int(Fault::Interrupt);
    QTest::newRow("reads deliver 100 bytes at a time") << int(Fault::Trickle);
}

void TestHueFileFaults::readsThroughInterruptionsAndShortReads()
{
    QFETCH(int, fault);
    const HueFileBuilder file = HueFileBuilder(4).trailing(300);
    const std::string path = file.writeTo(m_dir.path()).toStdString();

    g_fault = Fault(fault);
    LoadHueFile(path);

    QVERIFY(g_calls > 1);
    QVERIFY(LoadedBytes() == file.bytes());
}

void TestHueFileFaults::refusesAFileThatShrinksWhileRead_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("cut inside the groups") << int(Fault::Shrink);
    QTest::newRow("cut after the last whole group") << int(Fault::CutTrailing);
}

void TestHueFileFaults::refusesAFileThatShrinksWhileRead()
{
    QFETCH(int, fault);
    const int groups = Fault(fault) == Fault::Shrink ? 5 : 3;
    const std::string path = writeChangingFile(HueFileBuilder(groups).trailing(100), Fault(fault));
    QVERIFY(g_writer >= 0);
    QCOMPARE(LoadOutcome(path, m_previous), OutcomeText("EReadError", "Stream read error", groups, true));
}

void TestHueFileFaults::readsOnlyWhatTheSizePromised()
{
    const HueFileBuilder file(5);
    const std::string path = writeChangingFile(file, Fault::Grow);
    QVERIFY(g_writer >= 0);
    LoadHueFile(path);
    QCOMPARE(HueGroups.size(), std::size_t(5));
    // The bytes that arrived after the size was taken are not read as trailing bytes.
    QVERIFY(LoadedBytes() == file.bytes());
}

QTEST_APPLESS_MAIN(TestHueFileFaults)
#include "tst_hue_file_faults.moc"
