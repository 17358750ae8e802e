#include "errors.h"
#include "hue_file.h"
#include "hue_fixture.h"
#include "load_outcome.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// GCC and clang tell of AddressSanitizer in different ways.
#if defined(__SANITIZE_ADDRESS__)
#define HUE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUE_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// The largest table the loader takes: its bytes must fit in a signed 32-bit size.
constexpr qint64 LargestGroupCount = 2147483647 / 708;

// Makes a sparse file of the given size, or returns false where the file
// system can't hold one.
bool MakeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// The outcome of loading fileName in a child process whose address space is
// limited to what it uses now and 512 MB more, so a table of 2 GB can't be
// had and the parent never allocates it.
QString LoadOutcomeUnderMemoryLimit(const std::string &fileName, const std::string &previous)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe to the child");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("no child");
    if (child == 0) {
        ::close(channel[0]);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_AS, &rl);
        const QByteArray outcome = LoadOutcome(fileName, previous).toUtf8();
        const bool written = ::write(channel[1], outcome.constData(), std::size_t(outcome.size())) == outcome.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray outcome;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended abnormally (status %1)").arg(status);
    return QString::fromUtf8(outcome);
}

} // namespace

class TestHueFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void loadsEveryWholeGroup_data();
    void loadsEveryWholeGroup();
    void replacesTheWholeTable();
    void keepsShortNameWithItsZeroBytes();

    void refusedLoadKeepsThePreviousTable_data();
    void refusedLoadKeepsThePreviousTable();

    void readApartLeavesTheViewersTable_data();
    void readApartLeavesTheViewersTable();

private:
    QTemporaryDir m_dir;
};

void TestHueFile::init()
{
    QVERIFY(m_dir.isValid());
    HueGroups.clear();
    HueTrailingBytes.clear();
    HueGroupCount = 0;
}

void TestHueFile::loadsEveryWholeGroup_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("trailing");

    QTest::newRow("empty file") << 0 << 0;
    QTest::newRow("1 byte") << 0 << 1;
    QTest::newRow("707 bytes") << 0 << 707;
    QTest::newRow("one group") << 1 << 0;
    QTest::newRow("3 groups and 5 bytes") << 3 << 5;
    QTest::newRow("376 groups") << 376 << 0;
    QTest::newRow("376 groups and 707 bytes") << 376 << 707;
}

void TestHueFile::loadsEveryWholeGroup()
{
    QFETCH(int, groups);
    QFETCH(int, trailing);

    LoadPreviousTable(m_dir.path());
    HueFileBuilder file(groups);
    file.trailing(trailing);
    const std::string path = file.writeTo(m_dir.path()).toStdString();
    LoadHueFile(path);

    QCOMPARE(HueGroupCount, groups);
    QCOMPARE(HueGroups.size(), std::size_t(groups));
    QCOMPARE(HueTrailingBytes.size(), std::size_t(trailing));
    // Every byte, headers, unused fields and the bytes after the last whole
    // group included, is kept as in the file.
    QVERIFY(LoadedBytes() == file.bytes());
    // The file read is known by its stamp, so that a later change shows.
    QVERIFY(HueFileStamp.Regular);
    QVERIFY(HueFileStamp == StampOfFile(path));
}

void TestHueFile::replacesTheWholeTable()
{
    LoadHueFile(HueFileBuilder(376, 1).trailing(700).writeTo(m_dir.path(), "big.mul").toStdString());
    const HueFileBuilder small(10, 2);
    LoadHueFile(small.writeTo(m_dir.path(), "small.mul").toStdString());

    QCOMPARE(HueGroupCount, 10);
    QCOMPARE(HueGroups.size(), std::size_t(10));
    QVERIFY(LoadedBytes() == small.bytes());
}

void TestHueFile::keepsShortNameWithItsZeroBytes()
{
    HueFileBuilder file(1);
    file.name(0, 3, "Ember");
    LoadHueFile(file.writeTo(m_dir.path()).toStdString());

    const char expected[20] = {'E', 'm', 'b', 'e', 'r'};
    QCOMPARE(std::memcmp(HueGroups[0].Entries[3].Name, expected, 20), 0);
}

void TestHueFile::refusedLoadKeepsThePreviousTable_data()
{
    QTest::addColumn<QByteArray>("fileName");
    QTest::addColumn<bool>("made"); // false where this system can't make such a file
    QTest::addColumn<bool>("underMemoryLimit");
    QTest::addColumn<QString>("errorClass");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("count");

    const QByteArray dir = m_dir.path().toLocal8Bit();
    const auto cannotOpen = [](const char *tag, const QByteArray &name, const QByteArray &shown) {
        QTest::newRow(tag) << name << true << false << "EFOpenError" << "Cannot open file " + shown << 3;
    };
    const QByteArray fifo = dir + "/fifo.mul";
    ::mkfifo(fifo.constData(), 0600);
    const QByteArray real = dir + "/real.mul";
    HueFileBuilder(2).writeTo(m_dir.path(), "real.mul");
    cannotOpen("empty name", QByteArray(), QByteArray());
    cannotOpen("missing file", dir + "/missing.mul", dir + "/missing.mul");
    cannotOpen("directory", dir, dir);
    cannotOpen("fifo, without blocking", fifo, fifo);
    cannotOpen("device", "/dev/zero", "/dev/zero");
    const QByteArray formats = dir + "/50%s%n x\xff\xfe.mul";
    cannotOpen("name with format directives and bytes that are not UTF-8", formats, formats);
    // what() is a C string, so a name with a NUL in it shows up to the NUL.
    cannotOpen("NUL inside the name", real + QByteArray("\0.bak", 5), real);

    const auto sparse = [&](const char *tag, qint64 size, bool underMemoryLimit, const char *errorClass,
                            const char *message, int count) {
        const QByteArray path = dir + "/" + QByteArray::number(size) + ".mul";
        QTest::newRow(tag) << path << MakeSparseFile(QString::fromLocal8Bit(path), size) << underMemoryLimit
                           << errorClass << QByteArray(message) << count;
    };
    const qint64 threeGB = qint64(3) << 30;
    sparse("3 GB", threeGB, false, "ERangeError", "Range check error", int(threeGB / 708));
    sparse("one group more than the largest table", (LargestGroupCount + 1) * 708, false, "ERangeError",
           "Range check error", int(LargestGroupCount + 1));
    // The count keeps only the low 32 bits of the quotient.
    sparse("count wraps to 5", ((qint64(1) << 32) + 5) * 708, false, "ERangeError", "Range check error", 5);
    // Within the range, so the allocation is what fails.
    sparse("largest table, under a memory limit", LargestGroupCount * 708, true, "EOutOfMemory", "Out of memory",
           int(LargestGroupCount));

    // Files in /sys report a size of a page but deliver only their few bytes,
    // as a file cut short while it is read would.
    const QByteArray promising("/sys/devices/system/cpu/online");
    struct stat info {};
    const bool promises = ::stat(promising.constData(), &info) == 0 && info.st_size >= 708;
    QTest::newRow("file that delivers less than its size") << promising << promises << false << "EReadError"
                                                            << QByteArray("Stream read error")
                                                            << int(info.st_size / 708);
}

void TestHueFile::refusedLoadKeepsThePreviousTable()
{
    QFETCH(QByteArray, fileName);
    QFETCH(bool, made);
    QFETCH(bool, underMemoryLimit);
    QFETCH(QString, errorClass);
    QFETCH(QByteArray, message);
    QFETCH(int, count);

    if (!made)
        QSKIP("this system can't make such a file here");
#if HUE_ADDRESS_SANITIZER
    if (underMemoryLimit)
        QSKIP("AddressSanitizer reserves more address space than the limit allows");
#endif
    const std::string previous = LoadPreviousTable(m_dir.path());
    const std::string name(fileName.constData(), std::size_t(fileName.size()));
    const QString outcome =
        underMemoryLimit ? LoadOutcomeUnderMemoryLimit(name, previous) : LoadOutcome(name, previous);
    QCOMPARE(outcome, OutcomeText(errorClass, QString::fromLatin1(message), count, true));
}

void TestHueFile::readApartLeavesTheViewersTable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // empty when the read succeeds

    QTest::newRow("a file read") << "good" << QString();
    QTest::newRow("missing file") << "missing" << "Cannot open file " + m_dir.path() + "/missing.mul";
    QTest::newRow("3 GB") << "huge" << "Range check error";
}

// The file compared with the loaded one is read by the loader's own code,
// with its messages, into a table of the caller's: the viewer's table, its
// group count and stamp never move, and a failed read keeps what the
// caller's table held.
void TestHueFile::readApartLeavesTheViewersTable()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const std::string previous = LoadPreviousTable(m_dir.path());
    const TFileStamp loadedStamp = HueFileStamp;
    THueFileContents contents;
    const HueFileBuilder before = HueFileBuilder(2, 5).trailing(3);
    ReadHueFile(before.writeTo(m_dir.path(), "before.mul").toStdString(), contents);

    const HueFileBuilder good = HueFileBuilder(4, 9).trailing(11);
    QString path = m_dir.path() + "/missing.mul";
    if (kind == "good") {
        path = good.writeTo(m_dir.path(), "good.mul");
    } else if (kind == "huge") {
        path = m_dir.path() + "/huge.mul";
        if (!MakeSparseFile(path, qint64(3) << 30))
            QSKIP("this system can't make such a file here");
    }
    QString error;
    try {
        ReadHueFile(path.toStdString(), contents);
    } catch (const Exception &e) {
        error = QString::fromStdString(e.what());
    }

    QCOMPARE(error, message);
    QCOMPARE(LoadedBytes(), previous);
    QCOMPARE(HueGroupCount, 3);
    QVERIFY(HueFileStamp == loadedStamp);
    const HueFileBuilder &expected = message.isEmpty() ? good : before;
    QCOMPARE(TableBytes(contents.Groups) + std::string(contents.TrailingBytes.begin(), contents.TrailingBytes.end()),
             expected.bytes());
    const QString expectedName = m_dir.path() + (message.isEmpty() ? "/good.mul" : "/before.mul");
    QVERIFY(contents.Stamp == StampOfFile(expectedName.toStdString()));
}

QTEST_APPLESS_MAIN(TestHueFile)
#include "tst_hue_file.moc"
