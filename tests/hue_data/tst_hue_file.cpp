#include "errors.h"
#include "hue_file.h"
#include "hue_fixture.h"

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

// Loads a small, recognisable table so that each failure can show it survived.
std::string LoadPreviousTable(const QTemporaryDir &dir)
{
    const HueFileBuilder previous(3, 7);
    LoadHueFile(previous.writeTo(dir.path(), QStringLiteral("previous.mul")).toStdString());
    return previous.bytes();
}

// Makes a sparse file of the given size, or returns false where the file
// system can't hold one.
bool MakeSparseFile(const QString &path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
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

    void refusesWhatCannotBeOpened_data();
    void refusesWhatCannotBeOpened();
    void refusesTablesOf2GBOrMore_data();
    void refusesTablesOf2GBOrMore();
    void reportsOutOfMemory();
    void reportsAShortRead();

private:
    QTemporaryDir m_dir;
};

void TestHueFile::init()
{
    QVERIFY(m_dir.isValid());
    HueGroups.clear();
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

    LoadPreviousTable(m_dir);
    HueFileBuilder file(groups);
    file.trailing(trailing);
    LoadHueFile(file.writeTo(m_dir.path()).toStdString());

    QCOMPARE(HueGroupCount, groups);
    QCOMPARE(HueGroups.size(), std::size_t(groups));
    // Every byte, headers and unused fields included, is kept as in the file.
    QVERIFY(TableBytes(HueGroups) == file.bytes().substr(0, std::size_t(groups) * 708));
}

void TestHueFile::replacesTheWholeTable()
{
    LoadHueFile(HueFileBuilder(376, 1).writeTo(m_dir.path(), "big.mul").toStdString());
    const HueFileBuilder small(10, 2);
    LoadHueFile(small.writeTo(m_dir.path(), "small.mul").toStdString());

    QCOMPARE(HueGroupCount, 10);
    QCOMPARE(HueGroups.size(), std::size_t(10));
    QVERIFY(TableBytes(HueGroups) == small.bytes());
}

void TestHueFile::keepsShortNameWithItsZeroBytes()
{
    HueFileBuilder file(1);
    file.name(0, 3, "Ember");
    LoadHueFile(file.writeTo(m_dir.path()).toStdString());

    const char expected[20] = {'E', 'm', 'b', 'e', 'r'};
    QCOMPARE(std::memcmp(HueGroups[0].Entries[3].Name, expected, 20), 0);
}

void TestHueFile::refusesWhatCannotBeOpened_data()
{
    QTest::addColumn<QByteArray>("name");

    const QByteArray dir = m_dir.path().toLocal8Bit();
    const QByteArray fifo = dir + "/fifo.mul";
    ::mkfifo(fifo.constData(), 0600);
    const QByteArray real = dir + "/real.mul";
    HueFileBuilder(2).writeTo(m_dir.path(), "real.mul");

    QTest::newRow("empty name") << QByteArray();
    QTest::newRow("missing file") << dir + "/missing.mul";
    QTest::newRow("directory") << dir;
    QTest::newRow("fifo, without blocking") << fifo;
    QTest::newRow("device") << QByteArray("/dev/zero");
    QTest::newRow("name with format directives and bytes that are not UTF-8")
        << dir + "/50%s%n x\xff\xfe.mul";
    QTest::newRow("NUL inside the name") << real + QByteArray("\0.bak", 5);
}

void TestHueFile::refusesWhatCannotBeOpened()
{
    QFETCH(QByteArray, name);

    const std::string previous = LoadPreviousTable(m_dir);
    const std::string fileName(name.constData(), std::size_t(name.size()));
    try {
        LoadHueFile(fileName);
        QFAIL("the load should have failed");
    } catch (const EFOpenError &error) {
        // what() is a C string, so a name with a NUL in it shows up to the NUL.
        QCOMPARE(std::string(error.what()), std::string(("Cannot open file " + fileName).c_str()));
    }
    QCOMPARE(HueGroupCount, 3);
    QVERIFY(TableBytes(HueGroups) == previous);
}

void TestHueFile::refusesTablesOf2GBOrMore_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("count");

    QTest::newRow("3 GB") << qint64(3) * 1024 * 1024 * 1024 << int(qint64(3) * 1024 * 1024 * 1024 / 708);
    QTest::newRow("smallest refused") << qint64(2147483647 / 708 + 1) * 708 << 2147483647 / 708 + 1;
    // The count keeps only the low 32 bits of the quotient.
    QTest::newRow("count wraps to 5") << (qint64(1) << 32) * 708 + 5 * 708 << 5;
}

void TestHueFile::refusesTablesOf2GBOrMore()
{
    QFETCH(qint64, size);
    QFETCH(int, count);

    const QString path = m_dir.filePath("huge.mul");
    if (!MakeSparseFile(path, size))
        QSKIP("this file system can't hold a sparse file of that size");
    const std::string previous = LoadPreviousTable(m_dir);
    try {
        LoadHueFile(path.toStdString());
        QFAIL("the load should have failed");
    } catch (const ERangeError &error) {
        QCOMPARE(std::string(error.what()), std::string("Range check error"));
    }
    QCOMPARE(HueGroupCount, count);
    QVERIFY(TableBytes(HueGroups) == previous);
}

void TestHueFile::reportsOutOfMemory()
{
#if HUE_ADDRESS_SANITIZER
    QSKIP("AddressSanitizer reserves more address space than the limit allows");
#endif
    // Just under the range limit, so the allocation itself is what fails.
    const QString path = m_dir.filePath("large.mul");
    if (!MakeSparseFile(path, qint64(3000000) * 708))
        QSKIP("this file system can't hold a sparse file of that size");
    const std::string previous = LoadPreviousTable(m_dir);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        const rlimit rl{limit, limit};
        ::setrlimit(RLIMIT_AS, &rl);
        int status = 1;
        try {
            LoadHueFile(path.toStdString());
        } catch (const EOutOfMemory &error) {
            const bool kept = HueGroupCount == 3000000 && TableBytes(HueGroups) == previous;
            status = std::string(error.what()) == "Out of memory" && kept ? 0 : 2;
        } catch (...) {
            status = 3;
        }
        ::_exit(status);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestHueFile::reportsAShortRead()
{
    // Files in /sys report a size of a page but deliver only their few bytes,
    // as a file cut short while it is read would.
    const char *path = "/sys/devices/system/cpu/online";
    struct stat info {};
    if (::stat(path, &info) != 0 || info.st_size < 708)
        QSKIP("no file here promises more bytes than it holds");
    const std::string previous = LoadPreviousTable(m_dir);
    try {
        LoadHueFile(path);
        QFAIL("the load should have failed");
    } catch (const EReadError &error) {
        QCOMPARE(std::string(error.what()), std::string("Stream read error"));
    }
    QCOMPARE(HueGroupCount, int(info.st_size / 708));
    QVERIFY(TableBytes(HueGroups) == previous);
}

QTEST_APPLESS_MAIN(TestHueFile)
#include "tst_hue_file.moc"
