// The save of a loaded table through the one writer: every byte of the file
// written back, a write that fails leaving the file as it was, and what
// becomes of links, hard links and permission bits; and the check whether
// the file changed on disk since it was loaded or saved. This test is
// linked with -Wl,--wrap=write,--wrap=fsync,--wrap=renameat, so those calls
// of the writer go through the wrappers below, which inject the fault a row
// asks for and then pass the call on to the real function.
#include "errors.h"
#include "hue_document.h"
#include "hue_file.h"
#include "hue_fixture.h"
#include "hue_save.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// The linker's --wrap turns a reference to write into __wrap_write and one to __real_write into
// the real write. It matches plain symbol names, so these declarations and the wrappers need C
// linkage; a mangled name would not be found.
extern "C" ssize_t __real_write(int fd, const void *buffer, size_t count);
extern "C" int __real_fsync(int fd);
extern "C" int __real_renameat(int fromFolder, const char *from, int toFolder, const char *to);

namespace {

enum class Fault { None, NoSpace, FileSyncFails, RenameFails };

// Read by all three wrappers on each call, whoever makes it. A fault therefore has to be set just
// before the save under test and cleared right after.
Fault g_fault = Fault::None;

// Fails as a system call does, with the reason in errno and -1 as the result, so that the writer's
// own error path runs.
int Failed(int error)
{
    errno = error;
    return -1;
}

} // namespace

extern "C" ssize_t __wrap_write(int fd, const void *buffer, size_t count)
{
    if (g_fault == Fault::NoSpace)
        return Failed(ENOSPC);
    return __real_write(fd, buffer, count);
}

// By the time this fails the bytes have been written, so the writer has more to undo than after a
// failed write.
extern "C" int __wrap_fsync(int fd)
{
    if (g_fault == Fault::FileSyncFails)
        return Failed(EIO);
    return __real_fsync(fd);
}

extern "C" int __wrap_renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    if (g_fault == Fault::RenameFails)
        return Failed(EACCES);
    return __real_renameat(fromFolder, from, toFolder, to);
}

namespace {

// A file of random bytes throughout: group headers, the unused bytes, bit 15
// and the names hold anything.
std::string RandomFile(int groups, int trailing, unsigned seed)
{
    return RandomBytes(std::size_t(groups) * sizeof(THueGroup) + std::size_t(trailing), seed);
}

// An unreadable file gives a text rather than an empty string, which would pass for the contents
// of an empty file: the row with no group and no trailing byte expects just that.
std::string Contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    const QByteArray bytes = file.readAll();
    // The length is passed because random bytes include zeros, at which a plain C string would
    // end.
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::string Name(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Hidden and system entries are included so that a temporary file with a leading dot, or a link
// whose target is gone, still shows up. Sorting by name lets the result be compared with a fixed
// list.
QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestSaveHueFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveAsWritesTheFileByteForByte_data();
    void saveAsWritesTheFileByteForByte();
    void aSaveWritesTheChangeAndNothingElse();
    void aFailedSaveLeavesTheFileAsItWas_data();
    void aFailedSaveLeavesTheFileAsItWas();
    void aLinkStaysALink();
    void aFileWithOtherNamesIsRefused();
    void permissionBitsAreKept();
    void aDeletedFileIsWrittenAnew();
    void changedOnDisk_data();
    void changedOnDisk();

private:
    QString Path(const QString &name = QStringLiteral("hues.mul")) const { return m_dir.filePath(name); }
    // Writes bytes as the file at path and loads it.
    void Load(const QString &path, const std::string &bytes);

    // One folder serves the whole run, so cleanup() has to empty it between tests; it is deleted
    // along with the test object.
    QTemporaryDir m_dir;
};

void TestSaveHueFile::init()
{
    QVERIFY(m_dir.isValid());
    g_fault = Fault::None;
}

// Runs after each test function and each data row, even one that a failed check ended early, so
// neither a fault nor a file reaches the next. Removing a symbolic link removes the link itself,
// not its target.
void TestSaveHueFile::cleanup()
{
    g_fault = Fault::None;
    for (const QString &name : Listing(m_dir.path()))
        QVERIFY(QFile::remove(Path(name)));
}

// Loading fills the global HueGroups, HueTrailingBytes and HueFileStamp, from which the tests then
// build their document and take their stamp. Call this before constructing a THueDocument.
void TestSaveHueFile::Load(const QString &path, const std::string &bytes)
{
    WriteBytes(path, bytes);
    LoadHueFile(Name(path));
}

void TestSaveHueFile::saveAsWritesTheFileByteForByte_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("trailing");

    QTest::newRow("no group, no trailing byte") << 0 << 0;
    QTest::newRow("707 trailing bytes alone") << 0 << 707;
    QTest::newRow("one group") << 1 << 0;
    QTest::newRow("5 groups and 1 byte") << 5 << 1;
    QTest::newRow("376 groups and 707 bytes") << 376 << 707;
    QTest::newRow("400 groups: hues past 3008, and 250 bytes") << 400 << 250;
}

// Random files, each loaded and saved under another name without a change,
// and the same again after a change made and undone.
void TestSaveHueFile::saveAsWritesTheFileByteForByte()
{
    QFETCH(int, groups);
    QFETCH(int, trailing);

    for (const unsigned seed : {1u, 2u, 3u}) {
        // The seed differs from pass to pass: 5 groups and 1 byte use 1006, 2006 and 3006.
        const std::string bytes = RandomFile(groups, trailing, seed * 1000 + unsigned(groups + trailing));
        Load(Path(), bytes);
        THueDocument document(HueGroups, HueTrailingBytes);
        SaveHueFile(Name(Path(QStringLiteral("copy.mul"))), document);
        QVERIFY(Contents(Path(QStringLiteral("copy.mul"))) == bytes);

        if (document.HueCount() > 0) {
            // The new colour depends on the stored word, so that a word of 0, black already, is
            // not set to black again. The undo must bring back all 16 bits, bit 15 included, for
            // the second copy to match.
            QVERIFY(document.SetColor(0, 0, document.Hue(0)->Colors[0] == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)));
            QVERIFY(document.Undo());
        }
        SaveHueFile(Name(Path(QStringLiteral("again.mul"))), document);
        QVERIFY(Contents(Path(QStringLiteral("again.mul"))) == bytes);
        QCOMPARE(Contents(Path()), bytes);
    }
}

void TestSaveHueFile::aSaveWritesTheChangeAndNothingElse()
{
    std::string bytes = RandomFile(400, 99, 7);
    Load(Path(), bytes);
    THueDocument document(HueGroups, HueTrailingBytes);
    // Hue 1234, colour 5, to white: the word's low 15 bits all set, bit 15 kept.
    QVERIFY(document.SetColor(1233, 5, qRgb(255, 255, 255)));
    SaveHueFile(Name(Path()), document);

    // The byte offset of the colour: whole groups first, then the group's header, then whole
    // entries, then two bytes for each colour before it. With 8 hues to a group, index 1233 is
    // entry 1 of group 154, and colour 5 starts 10 bytes into that entry.
    const std::size_t at = std::size_t(1233 / HuesPerGroup) * sizeof(THueGroup) + offsetof(THueGroup, Entries)
                         + std::size_t(1233 % HuesPerGroup) * sizeof(THueEntry) + 2 * 5;
    // The word is stored low byte first. The low byte becomes FF and the high byte only gains its
    // lower seven bits: 0x8123 turns into 0xFFFF, 0x0123 into 0x7FFF.
    bytes[at] = char(0xFF);
    bytes[at + 1] = char(std::uint8_t(bytes[at + 1]) | 0x7F);
    QVERIFY(Contents(Path()) == bytes);
}

void TestSaveHueFile::aFailedSaveLeavesTheFileAsItWas_data()
{
    // The fault travels as an int, which a test column can hold without registering the enum, and
    // is cast back in the test. Each reason is the system's text for the errno its wrapper sets.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no space") << int(Fault::NoSpace) << QStringLiteral("No space left on device");
    QTest::newRow("the flush fails") << int(Fault::FileSyncFails) << QStringLiteral("Input/output error");
    QTest::newRow("the rename fails") << int(Fault::RenameFails) << QStringLiteral("Permission denied");
}

void TestSaveHueFile::aFailedSaveLeavesTheFileAsItWas()
{
    QFETCH(int, fault);
    QFETCH(QString, reason);

    const std::string bytes = RandomFile(10, 5, 8);
    Load(Path(), bytes);
    THueDocument document(HueGroups, HueTrailingBytes);
    QVERIFY(document.SetColor(3, 3, qRgb(1, 2, 3)));
    const TFileStamp before = StampOfFile(Name(Path()));

    g_fault = Fault(fault);
    // Stays empty if the save throws nothing, and then the comparison below fails.
    QString message;
    try {
        SaveHueFile(Name(Path()), document);
    } catch (const EWriteError &error) {
        message = QString::fromStdString(error.what());
    }
    // Cleared before the first check, since a failed check returns from the function at once.
    g_fault = Fault::None;
    QCOMPARE(message, QStringLiteral("Cannot write file ") + Path() + QStringLiteral(": ") + reason);
    QCOMPARE(Contents(Path()), bytes);
    // Equal contents alone would not rule out a file rewritten with the same bytes; the stamp
    // does. The listing after it shows that no temporary file was left behind.
    QVERIFY(StampOfFile(Name(Path())) == before);
    QCOMPARE(Listing(m_dir.path()), QStringList{QStringLiteral("hues.mul")});
    // The change is still there, and unsaved.
    QVERIFY(document.IsModified());
}

void TestSaveHueFile::aLinkStaysALink()
{
    const std::string bytes = RandomFile(3, 0, 9);
    WriteBytes(Path(QStringLiteral("target.mul")), bytes);
    QCOMPARE(::symlink("target.mul", Name(Path()).c_str()), 0);
    LoadHueFile(Name(Path()));
    THueDocument document(HueGroups, HueTrailingBytes);
    QVERIFY(document.SetColor(0, 0, qRgb(255, 0, 0)));

    const TFileStamp written = SaveHueFile(Name(Path()), document);
    // A rename onto the link's own path would have put a regular file there, and this target would
    // be empty.
    QCOMPARE(QFile::symLinkTarget(Path()), Path(QStringLiteral("target.mul")));
    const std::string saved = Contents(Path(QStringLiteral("target.mul")));
    QVERIFY(saved != bytes);
    // The document edits HueGroups in place, so after SetColor the global table holds the expected
    // bytes. This works because the file has no trailing bytes: its size is exactly that of the
    // three groups.
    QVERIFY(saved == std::string(reinterpret_cast<const char *>(HueGroups.data()), bytes.size()));
    QVERIFY(written == StampOfFile(Name(Path())));
}

// Replacing the file by a rename would leave the other name on the old contents, so the save has
// to refuse and leave both names as they were.
void TestSaveHueFile::aFileWithOtherNamesIsRefused()
{
    const std::string bytes = RandomFile(3, 0, 10);
    Load(Path(), bytes);
    QCOMPARE(::link(Name(Path()).c_str(), Name(Path(QStringLiteral("other.mul"))).c_str()), 0);
    THueDocument document(HueGroups, HueTrailingBytes);
    QVERIFY(document.SetColor(1, 1, qRgb(255, 0, 0)));

    QString message;
    try {
        SaveHueFile(Name(Path()), document);
    } catch (const EOtherNames &error) {
        message = QString::fromStdString(error.what());
    }
    QCOMPARE(message, Path() + QStringLiteral(" has other names (hard links): use Save as to save it under another name"));
    QCOMPARE(Contents(Path()), bytes);
    QCOMPARE(Contents(Path(QStringLiteral("other.mul"))), bytes);
    QCOMPARE(Listing(m_dir.path()), (QStringList{QStringLiteral("hues.mul"), QStringLiteral("other.mul")}));
}

void TestSaveHueFile::permissionBitsAreKept()
{
    Load(Path(), RandomFile(2, 0, 11));
    // Set after the load, so the save has to take the bits from the file on disk. The mask 07777
    // below drops the file type from st_mode.
    QCOMPARE(::chmod(Name(Path()).c_str(), 0640), 0);
    THueDocument document(HueGroups, HueTrailingBytes);
    QVERIFY(document.SetColor(0, 0, qRgb(0, 255, 0)));
    SaveHueFile(Name(Path()), document);
    struct stat info {};
    QCOMPARE(::stat(Name(Path()).c_str(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void TestSaveHueFile::aDeletedFileIsWrittenAnew()
{
    const std::string bytes = RandomFile(4, 3, 12);
    Load(Path(), bytes);
    QVERIFY(QFile::remove(Path()));
    THueDocument document(HueGroups, HueTrailingBytes);
    // A missing file does not count as changed. The save then writes the table from memory,
    // unedited here, so the bytes must equal those loaded.
    QVERIFY(!ChangedOnDisk(Name(Path()), HueFileStamp));
    SaveHueFile(Name(Path()), document);
    QCOMPARE(Contents(Path()), bytes);
}

void TestSaveHueFile::changedOnDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");

    QTest::newRow("none") << QString() << false;
    QTest::newRow("the viewer's own save") << QStringLiteral("saved") << false;
    QTest::newRow("rewritten in place") << QStringLiteral("in place") << true;
    QTest::newRow("its times set again") << QStringLiteral("touched") << true;
    QTest::newRow("replaced by a rename") << QStringLiteral("renamed") << true;
    QTest::newRow("deleted") << QStringLiteral("deleted") << false;
}

void TestSaveHueFile::changedOnDisk()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);

    const std::string bytes = RandomFile(4, 0, 13);
    Load(Path(), bytes);
    // The stamp to compare with: the load's, or after a save the one SaveHueFile returned, as the
    // save itself alters the file.
    TFileStamp kept = HueFileStamp;
    if (change == QLatin1String("saved")) {
        THueDocument document(HueGroups, HueTrailingBytes);
        QVERIFY(document.SetColor(0, 0, qRgb(0, 0, 255)));
        kept = SaveHueFile(Name(Path()), document);
    } else if (change == QLatin1String("in place")) {
        std::string other = bytes;
        // Flips a single bit and keeps the length, so the size cannot give the change away.
        other[100] = char(other[100] ^ 1);
        WriteBytes(Path(), other);
    } else if (change == QLatin1String("touched")) {
        QFile file(Path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Moves the time an hour back, so a check for newer times only would miss it.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    } else if (change == QLatin1String("renamed")) {
        // The new file holds the same bytes, so comparing contents or size would find no change.
        WriteBytes(Path(QStringLiteral("new.mul")), bytes);
        QCOMPARE(std::rename(Name(Path(QStringLiteral("new.mul"))).c_str(), Name(Path()).c_str()), 0);
    } else if (change == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(Path()));
    }
    QCOMPARE(ChangedOnDisk(Name(Path()), kept), changed);
}

QTEST_APPLESS_MAIN(TestSaveHueFile)
#include "tst_save_hue_file.moc"
