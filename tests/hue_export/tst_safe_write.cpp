#include "safe_write.h"

#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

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

// Everything in a folder, hidden files included, as a user's listing shows
// what was left behind.
QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Holds the process to files of at most bytes while it lives: a write past
// that fails with EFBIG, as on a full disk, also for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int);
};

} // namespace

enum class Link { Same, OtherPath, SymbolicLink, HardLink, LoadedThroughALink };
Q_DECLARE_METATYPE(Link)

class TestSafeWrite : public QObject {
    Q_OBJECT

private slots:
    void init();
    void writesWhole_data();
    void writesWhole();
    void replacesTheFileAsAWhole();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
    void refusesTheHuesFile_data();
    void refusesTheHuesFile();
    void writesBesideTheHuesFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSafeWrite::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSafeWrite::writesWhole_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a new file") << QByteArray() << QByteArray("GIMP Palette\n");
    QTest::newRow("over a longer file") << QByteArray(1000, 'x') << QByteArray("short\n");
    QTest::newRow("an empty file over one") << QByteArray("old") << QByteArray();
}

void TestSafeWrite::writesWhole()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, bytes);

    const QString target = m_dir->filePath(QStringLiteral("hue-1.gpl"));
    if (!before.isEmpty())
        Put(target, before);
    WriteFileWhole(Path(target), bytes, {});
    QCOMPARE(Contents(target), bytes);
    QCOMPARE(Listing(m_dir->path()), QStringList{QStringLiteral("hue-1.gpl")});
}

// The file is replaced by a new one: a reader that opened the old file goes
// on reading it whole, where a file written in place would change under it.
void TestSafeWrite::replacesTheFileAsAWhole()
{
    const QString target = m_dir->filePath(QStringLiteral("hue-1.txt"));
    Put(target, "the old text\n");
    QFile reader(target);
    QVERIFY(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    WriteFileWhole(Path(target), "a new text that is longer\n", {});
    QCOMPARE(reader.readAll(), QByteArray("the old text\n"));
    QCOMPARE(Contents(target), QByteArray("a new text that is longer\n"));
}

enum class Failure { FolderGone, TargetIsAFolder, FileSizeLimit };
Q_DECLARE_METATYPE(Failure)

void TestSafeWrite::failedWriteLeavesNothing_data()
{
    QTest::addColumn<Failure>("failure");

    QTest::newRow("a target folder that is gone") << Failure::FolderGone;
    QTest::newRow("a target that is a folder") << Failure::TargetIsAFolder;
    QTest::newRow("a write cut short, over a file") << Failure::FileSizeLimit;
}

// The tests run as root, who may write anywhere: a missing folder and a
// folder in the way fail for root too.
void TestSafeWrite::failedWriteLeavesNothing()
{
    QFETCH(Failure, failure);

    const QString folder = m_dir->filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkdir(folder));
    Put(folder + QStringLiteral("/kept.png"), "kept");
    QString target = folder + QStringLiteral("/hue-1.png");
    if (failure == Failure::FolderGone)
        target = m_dir->filePath(QStringLiteral("gone/hue-1.gpl"));
    if (failure == Failure::TargetIsAFolder)
        target = folder;
    if (failure == Failure::FileSizeLimit)
        Put(target, "the old file");
    const QStringList before = Listing(m_dir->path());
    const QStringList inFolder = Listing(folder);

    QString message;
    try {
        const std::optional<FileSizeLimit> limit =
            failure == Failure::FileSizeLimit ? std::optional<FileSizeLimit>(std::in_place, 1000) : std::nullopt;
        WriteFileWhole(Path(target), QByteArray(100000, 'x'), {});
    } catch (const EWriteError &error) {
        message = QString::fromStdString(error.what());
    }
    const QString prefix = QStringLiteral("Cannot write file ") + target + QStringLiteral(": ");
    QVERIFY2(message.startsWith(prefix) && message.size() > prefix.size(), qPrintable(message));
    QCOMPARE(Listing(m_dir->path()), before);
    QCOMPARE(Listing(folder), inFolder);
    QCOMPARE(Contents(folder + QStringLiteral("/kept.png")), QByteArray("kept"));
    if (failure == Failure::FileSizeLimit)
        QCOMPARE(Contents(target), QByteArray("the old file"));
}

void TestSafeWrite::refusesTheHuesFile_data()
{
    QTest::addColumn<Link>("link");

    QTest::newRow("the file itself") << Link::Same;
    QTest::newRow("the file by another path") << Link::OtherPath;
    QTest::newRow("a symbolic link to the file") << Link::SymbolicLink;
    QTest::newRow("a hard link to the file") << Link::HardLink;
    QTest::newRow("the file behind the link that was loaded") << Link::LoadedThroughALink;
}

void TestSafeWrite::refusesTheHuesFile()
{
    QFETCH(Link, link);

    const QString hues = m_dir->filePath(QStringLiteral("hues.mul"));
    Put(hues, "the hues");
    QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral("sub"))));
    QString loaded = hues;
    QString target = hues;
    switch (link) {
    case Link::Same:
        break;
    case Link::OtherPath:
        target = m_dir->filePath(QStringLiteral("sub/../hues.mul"));
        break;
    case Link::SymbolicLink:
        target = m_dir->filePath(QStringLiteral("sub/palette.gpl"));
        QVERIFY(QFile::link(hues, target));
        break;
    case Link::HardLink:
        target = m_dir->filePath(QStringLiteral("sub/hue-1.txt"));
        QCOMPARE(::link(Path(hues).c_str(), Path(target).c_str()), 0);
        break;
    case Link::LoadedThroughALink:
        loaded = m_dir->filePath(QStringLiteral("sub/hues.mul"));
        QVERIFY(QFile::link(hues, loaded));
        break;
    }
    const QStringList before = Listing(m_dir->path());
    const QStringList inSub = Listing(m_dir->filePath(QStringLiteral("sub")));

    QString message;
    try {
        WriteFileWhole(Path(target), "exported", Path(loaded));
    } catch (const EHuesFileProtected &error) {
        message = QString::fromStdString(error.what());
    }
    QCOMPARE(message, QStringLiteral("Will not write over the hues file being shown: ") + target);
    QCOMPARE(Contents(hues), QByteArray("the hues"));
    QCOMPARE(Listing(m_dir->path()), before);
    QCOMPARE(Listing(m_dir->filePath(QStringLiteral("sub"))), inSub);
}

// Another file is written while a hues file is loaded, also one that only
// shares the hues file's name elsewhere.
void TestSafeWrite::writesBesideTheHuesFile()
{
    const QString hues = m_dir->filePath(QStringLiteral("hues.mul"));
    Put(hues, "the hues");
    QVERIFY(QDir().mkdir(m_dir->filePath(QStringLiteral("sub"))));
    for (const QString &name : {QStringLiteral("hue-1.gpl"), QStringLiteral("sub/hues.mul")}) {
        const QString target = m_dir->filePath(name);
        WriteFileWhole(Path(target), "exported", Path(hues));
        QCOMPARE(Contents(target), QByteArray("exported"));
    }
    QCOMPARE(Contents(hues), QByteArray("the hues"));
}

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safe_write.moc"
