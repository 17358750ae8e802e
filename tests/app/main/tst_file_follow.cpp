// The window loads its file again on F5, and by itself when the file changes
// on disk. This test is linked with -Wl,--wrap=read, so a row can cut the file
// short while the loader reads it, as another program writing it might.
#include "error_box.h"
#include "file_follower.h"
#include "hue_file.h"
#include "hue_fixture.h"
#include "image_control.h"
#include "main_window_driver.h"
#include "open_dialog.h"
#include "scroll_bar.h"
#include "sheet_images.h"
#include "unit1.h"
#include "widget_driver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" ssize_t __real_read(int fd, void *buffer, size_t count);

namespace {

// When set, the loader's next read first cuts this file to this length.
std::optional<std::pair<std::string, off_t>> g_cutOnRead;

} // namespace

extern "C" ssize_t __wrap_read(int fd, void *buffer, size_t count)
{
    if (g_cutOnRead) {
        if (::truncate(g_cutOnRead->first.c_str(), g_cutOnRead->second) != 0) {
            std::perror("cannot cut the file being read");
            std::abort();
        }
        g_cutOnRead.reset();
    }
    return __real_read(fd, buffer, count);
}

namespace {

constexpr int Groups = 5;
// The reloads of a change come within this long of its end.
constexpr int Within = 1000;
// Long enough for a change that is followed to have been reloaded.
constexpr int PastQuietTime = int(TFileFollower::QuietTime.count()) + 250;

enum class Change {
    ReplacedByRename,
    RewrittenInPlace,
    RewrittenInSlowPieces,
    DeletedAndWrittenAgain,
    CreatedAfterAFailedLoad,
    ReplacedWhileLinkedThenRewritten,
};
enum class Fault { ShrinksWhileRead, GrowsPastTheLargestTable };
enum class Elsewhere { AnotherFileInTheFolder, TheFileLoadedBefore };

// The loaded file is cut to this many bytes while it is read.
constexpr off_t CutLength = 2 * 708 + 100;
// A (sparse) file this large holds more groups than a table can.
constexpr off_t TooLarge = off_t(3) << 30;

// The follower waits for a quarter of a second of quiet. Pieces written
// this far apart are further apart than a tenth of that, and closer than
// the whole.
constexpr int DesignedQuietTime = 250;
constexpr int SlowPieceGap = 100;

// Writes bytes over the file's own bytes, in pieces gap milliseconds apart,
// letting the viewer see each piece land; returns the longest time that
// really passed between two pieces.
qint64 RewriteInPieces(const QString &path, const std::string &bytes, int pieces, int gap = 10)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const size_t piece = bytes.size() / size_t(pieces) + 1;
    qint64 longest = 0;
    QElapsedTimer since;
    for (size_t at = 0; at < bytes.size(); at += piece) {
        if (since.isValid())
            longest = std::max(longest, since.elapsed());
        const size_t count = std::min(piece, bytes.size() - at);
        if (::pwrite(fd, bytes.data() + at, count, off_t(at)) != ssize_t(count))
            longest = -1;
        since.start();
        QTest::qWait(gap);
    }
    ::close(fd);
    return longest;
}

} // namespace

class TestFileFollow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void f5LoadsTheFileAgain_data();
    void f5LoadsTheFileAgain();
    void sheetFollowsTheFile_data();
    void sheetFollowsTheFile();
    void failedReloadIsQuietAndKeepsTheTable_data();
    void failedReloadIsQuietAndKeepsTheTable();
    void otherChangesAreNotFollowed_data();
    void otherChangesAreNotFollowed();
    void reloadWaitsForTheExportDialog();

private:
    QString Path(const QString &name = QStringLiteral("hues.mul")) const { return m_dir.filePath(name); }
    // Opens a file as the command line does; returns the text of the error
    // box that came, if any.
    QString Open(const QString &path);
    void RecordReloads();
    void RecordAnyBox();

    QTemporaryDir m_dir;
    // What the table held after each reload the file's changes brought.
    std::vector<std::string> m_reloads;
    std::unique_ptr<WhenShown<TErrorBox>> m_box;
    std::optional<QString> m_boxText;
};

void TestFileFollow::init()
{
    QVERIFY(m_dir.isValid());
    // Each test starts with an empty table, as the viewer does.
    HueGroups.clear();
    QVERIFY(OpenMainWindow());
    RecordReloads();
    RecordAnyBox();
}

void TestFileFollow::cleanup()
{
    g_cutOnRead.reset();
    m_box.reset();
    m_boxText.reset();
    m_reloads.clear();
    CloseMainWindow();
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        QVERIFY(QFile::remove(Path(name)) || QDir(Path(name)).removeRecursively());
}

void TestFileFollow::RecordReloads()
{
    TNotifyEvent reload = Form1->FileFollower1->OnChange;
    Form1->FileFollower1->OnChange = [this, reload](TObject *sender) {
        reload(sender);
        m_reloads.push_back(TableBytes(HueGroups));
    };
}

// From here on, a box is one the test did not ask for.
void TestFileFollow::RecordAnyBox()
{
    m_box = std::make_unique<WhenShown<TErrorBox>>([this](TErrorBox *box) {
        m_boxText = box->text();
        QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Space);
    });
}

QString TestFileFollow::Open(const QString &path)
{
    QString text;
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        text = b->text();
        QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space);
    });
    m_box.reset();
    const std::string fileName = QFile::encodeName(path).toStdString();
    CallEventHandler(std::function<void()>([&] { Form1->OpenFile(fileName); }));
    RecordAnyBox();
    m_reloads.clear();
    return text;
}

void TestFileFollow::f5LoadsTheFileAgain_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("boxShown");

    QTest::newRow("before any file was chosen: the open error for no name") << false << false << true;
    QTest::newRow("a file changed on disk: its new contents") << true << false << false;
    QTest::newRow("a file that is gone: the open error, the table stays") << true << true << true;
}

void TestFileFollow::f5LoadsTheFileAgain()
{
    QFETCH(bool, chosen);
    QFETCH(bool, removed);
    QFETCH(bool, boxShown);

    std::string shown;
    if (chosen) {
        QCOMPARE(Open(HueFileBuilder(Groups, 1).writeTo(m_dir.path())), QString());
        HueFileBuilder(Groups, 2).writeTo(m_dir.path());
        shown = (removed ? HueFileBuilder(Groups, 1) : HueFileBuilder(Groups, 2)).bytes();
        if (removed)
            QVERIFY(QFile::remove(Path()));
    }
    QString boxText;
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        boxText = b->text();
        QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space);
    });
    m_box.reset();

    // The key is handled at once, before the file's own change could be.
    QTest::keyClick(Form1->ScrollBar1, Qt::Key_F5);
    QCOMPARE(box.Done(), boxShown);
    if (boxShown)
        QCOMPARE(boxText, QStringLiteral("Cannot open file ") + (chosen ? Path() + u'.' : QString()));
    QCOMPARE(TableBytes(HueGroups), shown);
    QCOMPARE(Form1->Image3->HasBitmap(), chosen);
    if (chosen)
        QVERIFY(SheetShows(*Form1->Image3, 0, removed ? 1 : 2));
}

void TestFileFollow::sheetFollowsTheFile_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("reloads");
    QTest::newRow("replaced by a rename") << Change::ReplacedByRename << 1;
    QTest::newRow("rewritten in place in several pieces") << Change::RewrittenInPlace << 1;
    // A follower that waited for a shorter quiet time would reload after
    // each piece.
    QTest::newRow("rewritten in pieces further apart than a short quiet time") << Change::RewrittenInSlowPieces << 1;
    QTest::newRow("deleted, then written again") << Change::DeletedAndWrittenAgain << 1;
    QTest::newRow("created after its load failed") << Change::CreatedAfterAFailedLoad << 1;
    // The file that was renamed over lives on under another name, so the
    // file's own watch must move to the new file.
    QTest::newRow("replaced by a rename while linked elsewhere, then rewritten in place")
        << Change::ReplacedWhileLinkedThenRewritten << 2;
}

// Each change ends, within a second, with the sheet showing what the file
// holds at the position the scroll bar is at, after one reload for each
// burst of writes and no box.
void TestFileFollow::sheetFollowsTheFile()
{
    QFETCH(Change, change);
    QFETCH(int, reloads);

    const HueFileBuilder before(Groups, 1);
    const HueFileBuilder after(Groups, 2);
    if (change == Change::CreatedAfterAFailedLoad) {
        QCOMPARE(Open(Path()), QStringLiteral("Cannot open file ") + Path() + u'.');
        QVERIFY(!Form1->Image3->HasBitmap());
    } else {
        QCOMPARE(Open(before.writeTo(m_dir.path())), QString());
    }
    Form1->ScrollBar1->ScrollTo(1);

    switch (change) {
    case Change::ReplacedByRename:
        after.writeTo(m_dir.path(), QStringLiteral("hues.mul.new"));
        QVERIFY(::rename(QFile::encodeName(Path(QStringLiteral("hues.mul.new"))).constData(),
                         QFile::encodeName(Path()).constData()) == 0);
        break;
    case Change::RewrittenInPlace:
        QVERIFY(RewriteInPieces(Path(), after.bytes(), 4) >= 0);
        break;
    case Change::RewrittenInSlowPieces: {
        const qint64 longest = RewriteInPieces(Path(), after.bytes(), 5, SlowPieceGap);
        QVERIFY(longest >= 0);
        if (longest >= DesignedQuietTime)
            QSKIP("the machine held a piece back past the quiet time");
        break;
    }
    case Change::DeletedAndWrittenAgain:
        QVERIFY(QFile::remove(Path()));
        QTest::qWait(PastQuietTime);
        QVERIFY(m_reloads.empty());
        QCOMPARE(TableBytes(HueGroups), before.bytes());
        QVERIFY(SheetShows(*Form1->Image3, 1, 1));
        after.writeTo(m_dir.path());
        break;
    case Change::CreatedAfterAFailedLoad:
        after.writeTo(m_dir.path());
        break;
    case Change::ReplacedWhileLinkedThenRewritten: {
        const HueFileBuilder between(Groups, 3);
        QVERIFY(::link(QFile::encodeName(Path()).constData(),
                       QFile::encodeName(Path(QStringLiteral("hues.mul.old"))).constData()) == 0);
        between.writeTo(m_dir.path(), QStringLiteral("hues.mul.new"));
        QVERIFY(::rename(QFile::encodeName(Path(QStringLiteral("hues.mul.new"))).constData(),
                         QFile::encodeName(Path()).constData()) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(SheetShows(*Form1->Image3, 1, 3), Within);
        QVERIFY(RewriteInPieces(Path(), after.bytes(), 4) >= 0);
        break;
    }
    }

    QTRY_VERIFY_WITH_TIMEOUT(SheetShows(*Form1->Image3, 1, 2), Within);
    QCOMPARE(TableBytes(HueGroups), after.bytes());
    QCOMPARE(m_reloads.size(), size_t(reloads));
    QVERIFY2(!m_boxText, qPrintable(QStringLiteral("a box showed: ") + m_boxText.value_or(QString())));
    QCOMPARE(Form1->OpenDialog1->FileName(), QFile::encodeName(Path()).toStdString());
}

void TestFileFollow::failedReloadIsQuietAndKeepsTheTable_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("the file shrinks while it is read") << Fault::ShrinksWhileRead;
    QTest::newRow("the file grows past the largest table") << Fault::GrowsPastTheLargestTable;
}

// A reload that fails shows no box and keeps the table; the next change of
// the file is loaded again.
void TestFileFollow::failedReloadIsQuietAndKeepsTheTable()
{
    QFETCH(Fault, fault);

    const HueFileBuilder before(Groups, 1);
    QCOMPARE(Open(before.writeTo(m_dir.path())), QString());
    if (fault == Fault::ShrinksWhileRead) {
        g_cutOnRead.emplace(QFile::encodeName(Path()).toStdString(), CutLength);
        HueFileBuilder(Groups, 2).writeTo(m_dir.path());
    } else {
        QVERIFY(::truncate(QFile::encodeName(Path()).constData(), TooLarge) == 0);
    }

    QTRY_VERIFY_WITH_TIMEOUT(!m_reloads.empty(), Within);
    QCOMPARE(m_reloads.front(), before.bytes());
    QVERIFY2(!m_boxText, qPrintable(QStringLiteral("a box showed: ") + m_boxText.value_or(QString())));
    QVERIFY(SheetShows(*Form1->Image3, 0, 1));

    const HueFileBuilder mended(Groups, 3);
    mended.writeTo(m_dir.path());
    QTRY_VERIFY_WITH_TIMEOUT(SheetShows(*Form1->Image3, 0, 3), Within);
    QCOMPARE(TableBytes(HueGroups), mended.bytes());
    QVERIFY2(!m_boxText, qPrintable(QStringLiteral("a box showed: ") + m_boxText.value_or(QString())));
}

void TestFileFollow::otherChangesAreNotFollowed_data()
{
    QTest::addColumn<Elsewhere>("elsewhere");
    QTest::newRow("another file in the same folder is written") << Elsewhere::AnotherFileInTheFolder;
    QTest::newRow("the file loaded before this one changes") << Elsewhere::TheFileLoadedBefore;
}

void TestFileFollow::otherChangesAreNotFollowed()
{
    QFETCH(Elsewhere, elsewhere);

    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("before")));
    const QString earlier = HueFileBuilder(Groups, 4).writeTo(Path(QStringLiteral("before")));
    if (elsewhere == Elsewhere::TheFileLoadedBefore)
        QCOMPARE(Open(earlier), QString());
    const HueFileBuilder loaded(Groups, 1);
    QCOMPARE(Open(loaded.writeTo(m_dir.path())), QString());

    if (elsewhere == Elsewhere::AnotherFileInTheFolder)
        HueFileBuilder(Groups, 2).writeTo(m_dir.path(), QStringLiteral("other.mul"));
    else
        QVERIFY(RewriteInPieces(earlier, HueFileBuilder(Groups, 2).bytes(), 1) >= 0);

    QTest::qWait(PastQuietTime);
    QVERIFY(m_reloads.empty());
    QCOMPARE(TableBytes(HueGroups), loaded.bytes());
}

// A change of the file while the export dialog is open waits: the table
// stays as it was, the hue exported is the one the table held when the
// dialog was accepted, and the change is loaded once the dialog is gone.
void TestFileFollow::reloadWaitsForTheExportDialog()
{
    const HueFileBuilder before(Groups, 1);
    const HueFileBuilder after(Groups, 2);
    QCOMPARE(Open(before.writeTo(m_dir.path())), QString());
    ClickInBox(QPoint(10, RowTopOf(3, 0) + 5));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(3));

    const QString exported = Path(QStringLiteral("exported.txt"));
    bool held = false;
    std::string tableWhileOpen;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        after.writeTo(m_dir.path());
        held = QTest::qWaitFor([] { return Form1->FileFollower1->Held(); });
        tableWhileOpen = TableBytes(HueGroups);
        TypeFileName(d, exported);
    });
    PressKeys(Qt::CTRL | Qt::Key_E);
    QVERIFY(dialog.Done());
    QVERIFY2(held, "waited in vain for the change to be held");
    QCOMPARE(tableWhileOpen, before.bytes());
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.startsWith("4 (0x4) Hue 4/1\n"), text.constData());

    QTRY_VERIFY_WITH_TIMEOUT(SheetShows(*Form1->Image3, 0, 2), Within);
    QCOMPARE(TableBytes(HueGroups), after.bytes());
    QVERIFY(!Form1->FileFollower1->Held());
}

HUE_TEST_MAIN(TestFileFollow)
#include "tst_file_follow.moc"
