// The one writer, also under faults that a real disk rarely shows on demand.
// This test is linked with -Wl,--wrap=write,--wrap=fsync,--wrap=renameat, so
// those calls of the writer go through the wrappers below, which inject the
// fault a row asks for and then pass the call on to the real function.
#include "errors.h"
#include "file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" ssize_t __real_write(int fd, const void *buffer, size_t count);
extern "C" int __real_fsync(int fd);
extern "C" int __real_renameat(int fromFolder, const char *from, int toFolder, const char *to);

namespace {

enum class Fault {
    None,
    NoSpaceAtFirst,
    NoSpaceLater,
    ShortWrites,
    Interrupted,
    FileSyncFails,
    RenameFails,
    FolderSyncFails,
};

Fault g_fault = Fault::None;
int g_writes = 0;
// Done inside the wrapped fsync of the file written and the wrapped
// renameat, just before the real ones.
std::function<void()> g_beforeFileSync;
std::function<void()> g_beforeRename;

bool IsFolder(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

int Failed(int error)
{
    errno = error;
    return -1;
}

} // namespace

extern "C" ssize_t __wrap_write(int fd, const void *buffer, size_t count)
{
    ++g_writes;
    switch (g_fault) {
    case Fault::NoSpaceAtFirst:
        return Failed(ENOSPC);
    case Fault::NoSpaceLater:
        if (g_writes > 1)
            return Failed(ENOSPC);
        count /= 2;
        break;
    case Fault::ShortWrites:
        count = std::min<size_t>(count, 100);
        break;
    case Fault::Interrupted:
        if (g_writes % 2 == 1)
            return Failed(EINTR);
        break;
    default:
        break;
    }
    return __real_write(fd, buffer, count);
}

extern "C" int __wrap_fsync(int fd)
{
    if ((g_fault == Fault::FileSyncFails && !IsFolder(fd)) || (g_fault == Fault::FolderSyncFails && IsFolder(fd)))
        return Failed(EIO);
    if (g_beforeFileSync && !IsFolder(fd))
        g_beforeFileSync();
    return __real_fsync(fd);
}

extern "C" int __wrap_renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    if (g_fault == Fault::RenameFails)
        return Failed(EACCES);
    if (g_beforeRename)
        g_beforeRename();
    return __real_renameat(fromFolder, from, toFolder, to);
}

namespace {

std::string Path(const QString &name)
{
    return QFile::encodeName(name).toStdString();
}

QByteArray Contents(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void Put(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void MakeLink(const QString &text, const QString &at)
{
    QCOMPARE(::symlink(Path(text).c_str(), Path(at).c_str()), 0);
}

// Everything in a folder, hidden files included, as a user's listing shows
// what was left behind.
QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TFileStamp Write(const QString &name, const QByteArray &bytes, const TWriteRules &rules = {})
{
    return WriteFile(Path(name), {std::as_bytes(std::span(bytes.constData(), std::size_t(bytes.size())))}, rules);
}

// The text of what a write threw, and the name of its class.
struct TThrown {
    QString Kind;
    QString Message;
};

TThrown ThrownBy(const std::function<void()> &write)
{
    try {
        write();
    } catch (const EWriteError &error) {
        return {QStringLiteral("EWriteError"), QString::fromLocal8Bit(error.what())};
    } catch (const EOtherNames &error) {
        return {QStringLiteral("EOtherNames"), QString::fromLocal8Bit(error.what())};
    } catch (const EWriteRefused &error) {
        return {QStringLiteral("EWriteRefused"), QString::fromLocal8Bit(error.what())};
    }
    return {QStringLiteral("nothing"), {}};
}

QString CannotWrite(const QString &name, const QString &reason)
{
    return QStringLiteral("Cannot write file ") + name + QStringLiteral(": ") + reason;
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Kept(const QString &name)
{
    return QStringLiteral("Will not write over the hues file being shown: ") + name;
}

ino_t InodeOf(const QString &name)
{
    struct stat info {};
    return ::stat(Path(name).c_str(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

Q_DECLARE_METATYPE(Fault)

enum class Target { File, Missing, Folder, Fifo, Gone };
Q_DECLARE_METATYPE(Target)

enum class Case {
    Itself,
    OtherPath,
    SymbolicLink,
    HardLink,
    LoadedThroughALink,
    Deleted,
    LinkToTheDeletedName,
    RenamedSinceLoaded,
    ThroughAFolderLink,
};
Q_DECLARE_METATYPE(Case)

class TestFileWriter : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesWhole_data();
    void writesWhole();
    void replacesTheFileAsAWhole();
    void writesThroughShortWritesAndInterruptions_data();
    void writesThroughShortWritesAndInterruptions();
    void keepsThePermissionBits_data();
    void keepsThePermissionBits();
    void linkStaysALink_data();
    void linkStaysALink();

    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void reportsTheFileSizeLimit();

    void refusesKeptFiles_data();
    void refusesKeptFiles();
    void writesBesideKeptFiles_data();
    void writesBesideKeptFiles();
    void writesInTheFolderOpenedThoughItsLinkIsSwapped();
    void refusesAKeptFileThatArrivesWhileWriting();
    void refusesOtherNamesWhenAsked_data();
    void refusesOtherNamesWhenAsked();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFileWriter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    g_fault = Fault::None;
    g_writes = 0;
}

void TestFileWriter::cleanup()
{
    g_fault = Fault::None;
    g_beforeFileSync = nullptr;
    g_beforeRename = nullptr;
}

void TestFileWriter::writesWhole_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArrayList>("pieces");

    QTest::newRow("a new file") << QByteArray() << QByteArrayList{"GIMP Palette\n"};
    QTest::newRow("over a longer file") << QByteArray(1000, 'x') << QByteArrayList{"short\n"};
    QTest::newRow("an empty file over one") << QByteArray("old") << QByteArrayList{};
    QTest::newRow("in pieces, one of them empty") << QByteArray("old") << QByteArrayList{"table ", "", "and tail"};
}

// The stamp returned is the file at the name, as the file system tells of
// it afterwards, so that a caller that follows the file knows its own write.
void TestFileWriter::writesWhole()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArrayList, pieces);

    const QString target = file(QStringLiteral("hue-1.gpl"));
    if (!before.isEmpty())
        Put(target, before);
    std::vector<TBytes> bytes;
    for (const QByteArray &piece : pieces)
        bytes.push_back(std::as_bytes(std::span(piece.constData(), std::size_t(piece.size()))));
    const TFileStamp stamp = WriteFile(Path(target), bytes);

    QCOMPARE(Contents(target), pieces.join());
    QCOMPARE(Listing(m_dir->path()), QStringList{QStringLiteral("hue-1.gpl")});
    QVERIFY(stamp.Regular);
    QVERIFY(stamp == StampOfFile(Path(target)));
}

// The file is replaced by a new one: a reader that opened the old file goes
// on reading it whole, where a file written in place would change under it.
void TestFileWriter::replacesTheFileAsAWhole()
{
    const QString target = file(QStringLiteral("hue-1.txt"));
    Put(target, "the old text\n");
    QFile reader(target);
    QVERIFY(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    Write(target, "a new text that is longer\n");
    QCOMPARE(reader.readAll(), QByteArray("the old text\n"));
    QCOMPARE(Contents(target), QByteArray("a new text that is longer\n"));
}

void TestFileWriter::writesThroughShortWritesAndInterruptions_data()
{
    QTest::addColumn<Fault>("fault");

    QTest::newRow("writes take 100 bytes at a time") << Fault::ShortWrites;
    QTest::newRow("every other write interrupted by a signal") << Fault::Interrupted;
}

void TestFileWriter::writesThroughShortWritesAndInterruptions()
{
    QFETCH(Fault, fault);

    const QString target = file(QStringLiteral("hue-1.png"));
    Put(target, "old");
    QByteArray bytes(1000, '\0');
    for (int k = 0; k < bytes.size(); ++k)
        bytes[k] = char(k * 7);
    g_fault = fault;
    Write(target, bytes);
    g_fault = Fault::None;

    QVERIFY(g_writes > 1);
    QCOMPARE(Contents(target), bytes);
    QCOMPARE(Listing(m_dir->path()), QStringList{QStringLiteral("hue-1.png")});
}

void TestFileWriter::keepsThePermissionBits_data()
{
    QTest::addColumn<int>("before"); // -1 for no file
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("after");

    QTest::newRow("a file of its owner's only") << 0600 << 022 << 0600;
    QTest::newRow("a file all may read") << 0644 << 077 << 0644;
    QTest::newRow("a file all may run") << 0755 << 022 << 0755;
    QTest::newRow("a file of its group too") << 0660 << 022 << 0660;
    QTest::newRow("a new file, the usual mask") << -1 << 022 << 0644;
    QTest::newRow("a new file, a private mask") << -1 << 077 << 0600;
}

void TestFileWriter::keepsThePermissionBits()
{
    QFETCH(int, before);
    QFETCH(int, mask);
    QFETCH(int, after);

    const QString target = file(QStringLiteral("hue-1.txt"));
    if (before >= 0) {
        Put(target, "old");
        QCOMPARE(::chmod(Path(target).c_str(), mode_t(before)), 0);
    }
    const mode_t saved = ::umask(mode_t(mask));
    Write(target, "new");
    ::umask(saved);

    struct stat info {};
    QCOMPARE(::stat(Path(target).c_str(), &info), 0);
    QCOMPARE(int(info.st_mode & 07777), after);
    QCOMPARE(Contents(target), QByteArray("new"));
}

enum class LinkKind { ToAFile, ToALink, IntoAnotherFolder, Dangling };
Q_DECLARE_METATYPE(LinkKind)

void TestFileWriter::linkStaysALink_data()
{
    QTest::addColumn<LinkKind>("kind");

    QTest::newRow("a link to a file") << LinkKind::ToAFile;
    QTest::newRow("a link to a link to a file") << LinkKind::ToALink;
    QTest::newRow("a relative link into another folder") << LinkKind::IntoAnotherFolder;
    QTest::newRow("a link to no file") << LinkKind::Dangling;
}

// The bytes go to the file the link leads to, in its own folder, and every
// link on the way stays as it was.
void TestFileWriter::linkStaysALink()
{
    QFETCH(LinkKind, kind);

    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("a/b")));
    const QString link = file(QStringLiteral("a/palette.gpl"));
    QString real = file(QStringLiteral("a/real.gpl"));
    switch (kind) {
    case LinkKind::ToAFile:
        Put(real, "old");
        MakeLink(QStringLiteral("real.gpl"), link);
        break;
    case LinkKind::ToALink:
        Put(real, "old");
        MakeLink(QStringLiteral("middle.gpl"), link);
        MakeLink(real, file(QStringLiteral("a/middle.gpl")));
        break;
    case LinkKind::IntoAnotherFolder:
        real = file(QStringLiteral("a/b/real.gpl"));
        Put(real, "old");
        MakeLink(QStringLiteral("b/real.gpl"), link);
        break;
    case LinkKind::Dangling:
        real = file(QStringLiteral("a/b/new.gpl"));
        MakeLink(QStringLiteral("b/new.gpl"), link);
        break;
    }
    const QString text = QFileInfo(link).symLinkTarget();
    const QStringList inA = Listing(file(QStringLiteral("a")));

    const TFileStamp stamp = Write(link, "new");

    QCOMPARE(Contents(real), QByteArray("new"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), text);
    QCOMPARE(Listing(file(QStringLiteral("a"))), inA);
    QCOMPARE(Listing(QFileInfo(real).path()).filter(QStringLiteral(".gpl.")), QStringList());
    QVERIFY(stamp == StampOfFile(Path(real)));
}

void TestFileWriter::failedWriteLeavesNothing_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("reason");
    // Whether the new bytes are in place in spite of the failure.
    QTest::addColumn<bool>("replaced");

    QTest::newRow("no space at the first write") << Fault::NoSpaceAtFirst << Target::File << Reason(ENOSPC) << false;
    QTest::newRow("no space at a later write") << Fault::NoSpaceLater << Target::File << Reason(ENOSPC) << false;
    QTest::newRow("no space, a new file") << Fault::NoSpaceAtFirst << Target::Missing << Reason(ENOSPC) << false;
    QTest::newRow("the file's flush fails") << Fault::FileSyncFails << Target::File << Reason(EIO) << false;
    QTest::newRow("the rename fails") << Fault::RenameFails << Target::File << Reason(EACCES) << false;
    QTest::newRow("the folder's flush fails after the rename")
        << Fault::FolderSyncFails << Target::File << Reason(EIO) << true;
    // The tests run as root, who may write anywhere: these fail for root too.
    QTest::newRow("a target folder that is gone") << Fault::None << Target::Gone << Reason(ENOENT) << false;
    QTest::newRow("a folder at the name") << Fault::None << Target::Folder << QStringLiteral("not a regular file")
                                          << false;
    QTest::newRow("a FIFO at the name") << Fault::None << Target::Fifo << QStringLiteral("not a regular file")
                                        << false;
}

void TestFileWriter::failedWriteLeavesNothing()
{
    QFETCH(Fault, fault);
    QFETCH(Target, target);
    QFETCH(QString, reason);
    QFETCH(bool, replaced);

    const QString folder = file(QStringLiteral("pictures"));
    QVERIFY(QDir().mkdir(folder));
    Put(folder + QStringLiteral("/kept.png"), "kept");
    QString name = folder + QStringLiteral("/hue-1.png");
    switch (target) {
    case Target::File:
        Put(name, "the old file");
        break;
    case Target::Missing:
        break;
    case Target::Folder:
        QVERIFY(QDir().mkdir(name));
        break;
    case Target::Fifo:
        QCOMPARE(::mkfifo(Path(name).c_str(), 0600), 0);
        break;
    case Target::Gone:
        name = file(QStringLiteral("gone/hue-1.png"));
        break;
    }
    const QStringList before = Listing(m_dir->path());
    const QStringList inFolder = Listing(folder);
    const QByteArray bytes(100000, 'x');

    g_fault = fault;
    const TThrown thrown = ThrownBy([&] { Write(name, bytes); });
    g_fault = Fault::None;

    QCOMPARE(thrown.Kind, QStringLiteral("EWriteError"));
    QCOMPARE(thrown.Message, CannotWrite(name, reason));
    QCOMPARE(Listing(m_dir->path()), before);
    QCOMPARE(Listing(folder), inFolder);
    QCOMPARE(Contents(folder + QStringLiteral("/kept.png")), QByteArray("kept"));
    if (target == Target::File)
        QCOMPARE(Contents(name), replaced ? bytes : QByteArray("the old file"));
    struct stat info {};
    if (target == Target::Fifo)
        QVERIFY(::stat(Path(name).c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
}

// A real write past the file-size limit: in a child, since the limit holds
// the whole process, with SIGXFSZ ignored as the viewer ignores it, so that
// the write fails with EFBIG where the signal would end the child.
void TestFileWriter::reportsTheFileSizeLimit()
{
    const QString target = file(QStringLiteral("hue-1.png"));
    Put(target, "the old file");
    int channel[2];
    QCOMPARE(::pipe(channel), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(channel[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {1000, 1000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        const QByteArray message = ThrownBy([&] { Write(target, QByteArray(1300, 'x')); }).Message.toLocal8Bit();
        const bool sent = ::write(channel[1], message.constData(), std::size_t(message.size())) == message.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray message;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, qPrintable(QString::number(status)));
    QCOMPARE(QString::fromLocal8Bit(message), CannotWrite(target, QStringLiteral("File too large")));
    QCOMPARE(Contents(target), QByteArray("the old file"));
    QCOMPARE(Listing(m_dir->path()), QStringList{QStringLiteral("hue-1.png")});
}

void TestFileWriter::refusesKeptFiles_data()
{
    QTest::addColumn<Case>("kase");

    QTest::newRow("the file itself") << Case::Itself;
    QTest::newRow("the file by another path") << Case::OtherPath;
    QTest::newRow("a symbolic link to the file") << Case::SymbolicLink;
    QTest::newRow("a hard link to the file") << Case::HardLink;
    QTest::newRow("the file behind the link that was loaded") << Case::LoadedThroughALink;
    QTest::newRow("the name of the file, deleted since loaded") << Case::Deleted;
    QTest::newRow("a link to the name of the deleted file") << Case::LinkToTheDeletedName;
    QTest::newRow("the file loaded, renamed since") << Case::RenamedSinceLoaded;
    QTest::newRow("the file through a linked folder") << Case::ThroughAFolderLink;
}

// Whichever way the kept file is named, it keeps its bytes and nothing is
// left in either folder.
void TestFileWriter::refusesKeptFiles()
{
    QFETCH(Case, kase);

    const QString hues = file(QStringLiteral("hues.mul"));
    Put(hues, "the hues");
    QVERIFY(QDir().mkdir(file(QStringLiteral("sub"))));
    QString kept = hues;
    QString target = hues;
    QString holds = hues; // where the hues file's bytes are afterwards
    switch (kase) {
    case Case::Itself:
        break;
    case Case::OtherPath:
        target = file(QStringLiteral("sub/../hues.mul"));
        break;
    case Case::SymbolicLink:
        target = file(QStringLiteral("sub/palette.gpl"));
        MakeLink(hues, target);
        break;
    case Case::HardLink:
        target = file(QStringLiteral("sub/hue-1.txt"));
        QCOMPARE(::link(Path(hues).c_str(), Path(target).c_str()), 0);
        break;
    case Case::LoadedThroughALink:
        kept = file(QStringLiteral("sub/hues.mul"));
        MakeLink(hues, kept);
        break;
    case Case::Deleted:
    case Case::LinkToTheDeletedName:
        holds = QString();
        if (kase == Case::LinkToTheDeletedName) {
            target = file(QStringLiteral("sub/palette.gpl"));
            MakeLink(hues, target);
        }
        break;
    case Case::RenamedSinceLoaded:
        target = holds = file(QStringLiteral("sub/moved.gpl"));
        break;
    case Case::ThroughAFolderLink:
        MakeLink(m_dir->path(), file(QStringLiteral("sub/up")));
        target = file(QStringLiteral("sub/up/hues.mul"));
        break;
    }
    const TFileStamp loaded = StampOfFile(Path(hues));
    QVERIFY(loaded.Regular);
    if (holds.isEmpty())
        QVERIFY(QFile::remove(hues));
    else if (holds != hues)
        QVERIFY(QFile::rename(hues, holds));
    const QStringList before = Listing(m_dir->path());
    const QStringList inSub = Listing(file(QStringLiteral("sub")));

    const TThrown thrown = ThrownBy([&] { Write(target, "exported", {{{Path(kept), loaded, Path(Kept(target))}}}); });

    QCOMPARE(thrown.Kind, QStringLiteral("EWriteRefused"));
    QCOMPARE(thrown.Message, Kept(target));
    if (!holds.isEmpty())
        QCOMPARE(Contents(holds), QByteArray("the hues"));
    QCOMPARE(Listing(m_dir->path()), before);
    QCOMPARE(Listing(file(QStringLiteral("sub"))), inSub);
}

enum class Beside { AnotherName, TheSameNameElsewhere, TheLoadedInodeOnAnotherDevice };
Q_DECLARE_METATYPE(Beside)

void TestFileWriter::writesBesideKeptFiles_data()
{
    QTest::addColumn<Beside>("beside");

    QTest::newRow("another name in the folder") << Beside::AnotherName;
    QTest::newRow("the same name in another folder") << Beside::TheSameNameElsewhere;
    QTest::newRow("the inode number of the file loaded, on another device") << Beside::TheLoadedInodeOnAnotherDevice;
}

// An inode number is unique only on its device: /proc and /sys, for one,
// both have inode 1. A file of the kept file's inode number on another device
// is another file.
void TestFileWriter::writesBesideKeptFiles()
{
    QFETCH(Beside, beside);

    const QString hues = file(QStringLiteral("hues.mul"));
    Put(hues, "the hues");
    QVERIFY(QDir().mkdir(file(QStringLiteral("sub"))));
    const QString target = file(beside == Beside::TheSameNameElsewhere ? QStringLiteral("sub/hues.mul")
                                                                       : QStringLiteral("hue-1.gpl"));
    Put(target, "old");
    TFileStamp loaded = StampOfFile(Path(hues));
    if (beside == Beside::TheLoadedInodeOnAnotherDevice) {
        struct stat proc {};
        QCOMPARE(::stat("/proc", &proc), 0);
        loaded.Device = proc.st_dev;
        loaded.Inode = InodeOf(target);
        QVERIFY(loaded.Device != StampOfFile(Path(target)).Device);
    }

    Write(target, "exported", {{{Path(hues), loaded, "kept"}}});

    QCOMPARE(Contents(target), QByteArray("exported"));
    QCOMPARE(Contents(hues), QByteArray("the hues"));
}

// The path to the target leads through a folder link, which is turned to
// the kept file's folder while the write is under way, just before the
// rename: the new file still goes to the folder the link led to when the
// write began.
void TestFileWriter::writesInTheFolderOpenedThoughItsLinkIsSwapped()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("real")));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("other")));
    const QString hues = file(QStringLiteral("real/hues.mul"));
    Put(hues, "the hues");
    const ino_t inode = InodeOf(hues);
    const QString link = file(QStringLiteral("link"));
    MakeLink(QStringLiteral("other"), link);
    g_beforeRename = [&] {
        const QString turned = file(QStringLiteral("turned"));
        MakeLink(QStringLiteral("real"), turned);
        QCOMPARE(::rename(Path(turned).c_str(), Path(link).c_str()), 0);
    };

    Write(file(QStringLiteral("link/hues.mul")), "exported", {{{Path(hues), StampOfFile(Path(hues)), "kept"}}});

    QCOMPARE(QFileInfo(link).symLinkTarget(), file(QStringLiteral("real")));
    QCOMPARE(Contents(hues), QByteArray("the hues"));
    QCOMPARE(InodeOf(hues), inode);
    QCOMPARE(Listing(file(QStringLiteral("real"))), QStringList{QStringLiteral("hues.mul")});
    QCOMPARE(Contents(file(QStringLiteral("other/hues.mul"))), QByteArray("exported"));
}

// The kept file is given the target's name (as another name of it) while the
// new file is being written, after the first look at the name: the look
// just before the rename refuses it.
void TestFileWriter::refusesAKeptFileThatArrivesWhileWriting()
{
    const QString hues = file(QStringLiteral("hues.mul"));
    Put(hues, "the hues");
    const QString target = file(QStringLiteral("hue-1.gpl"));
    g_beforeFileSync = [&] { QCOMPARE(::link(Path(hues).c_str(), Path(target).c_str()), 0); };

    const TThrown thrown =
        ThrownBy([&] { Write(target, "exported", {{{Path(hues), StampOfFile(Path(hues)), Path(Kept(target))}}}); });

    QCOMPARE(thrown.Kind, QStringLiteral("EWriteRefused"));
    QCOMPARE(thrown.Message, Kept(target));
    QCOMPARE(Contents(hues), QByteArray("the hues"));
    QCOMPARE(Listing(m_dir->path()), (QStringList{QStringLiteral("hue-1.gpl"), QStringLiteral("hues.mul")}));
}

void TestFileWriter::refusesOtherNamesWhenAsked_data()
{
    QTest::addColumn<bool>("otherName");
    QTest::addColumn<bool>("refuse");

    QTest::newRow("a file with another name, refused") << true << true;
    QTest::newRow("a file of one name, written") << false << true;
    // Without the rule the other name goes on holding the old bytes.
    QTest::newRow("a file with another name, without the rule") << true << false;
}

void TestFileWriter::refusesOtherNamesWhenAsked()
{
    QFETCH(bool, otherName);
    QFETCH(bool, refuse);

    const QString target = file(QStringLiteral("hues.mul"));
    const QString other = file(QStringLiteral("other.mul"));
    Put(target, "old");
    if (otherName)
        QCOMPARE(::link(Path(target).c_str(), Path(other).c_str()), 0);
    const QStringList before = Listing(m_dir->path());
    TWriteRules rules;
    rules.RefuseHardLinks = refuse;

    const TThrown thrown = ThrownBy([&] { Write(target, "new", rules); });

    const bool refused = otherName && refuse;
    QCOMPARE(thrown.Kind, refused ? QStringLiteral("EOtherNames") : QStringLiteral("nothing"));
    if (refused)
        QCOMPARE(thrown.Message,
                 target + QStringLiteral(" has other names (hard links): use Save as to save it under another name"));
    QCOMPARE(Contents(target), refused ? QByteArray("old") : QByteArray("new"));
    if (otherName)
        QCOMPARE(Contents(other), QByteArray("old"));
    QCOMPARE(Listing(m_dir->path()), before);
}

QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_file_writer.moc"
