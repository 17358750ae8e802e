// Saving the hues file from the main window: Ctrl+S and Ctrl+Shift+S, the
// mark of unsaved changes in the title, the questions asked before changes
// would be lost, and the file followed on disk meanwhile. This test is
// linked with -Wl,--wrap=write,--wrap=fsync, so the writer's calls go
// through the wrappers below, which fail them while a row asks for it.
#include "file_follower.h"
#include "file_stamp.h"
#include "hue_document.h"
#include "hue_editor.h"
#include "hue_file.h"
#include "hue_fixture.h"
#include "hue_preview.h"
#include "hue_saver.h"
#include "hue_table_window.h"
#include "main_window_driver.h"
#include "name_field.h"
#include "unit1.h"
#include "widget_driver.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cerrno>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

extern "C" ssize_t __real_write(int fd, const void *buffer, size_t count);
extern "C" int __real_fsync(int fd);

namespace {

enum class Fault { None, NoSpace, FileSyncFails };
Fault g_fault = Fault::None;

} // namespace

extern "C" ssize_t __wrap_write(int fd, const void *buffer, size_t count)
{
    if (g_fault == Fault::NoSpace) {
        errno = ENOSPC;
        return -1;
    }
    return __real_write(fd, buffer, count);
}

extern "C" int __wrap_fsync(int fd)
{
    if (g_fault == Fault::FileSyncFails) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

namespace {

const QString Title = QStringLiteral("Hue viewer by Wexolind");
// Long enough for a change that is followed to have been reloaded.
constexpr int PastQuietTime = int(TFileFollower::QuietTime.count()) + 250;

std::string Name(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

std::string Contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(unreadable)";
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// The title the window system shows.
QString ShownTitle()
{
    return Form1->windowHandle()->title();
}

THueEditor &Editor()
{
    return *Form1->HueEditor;
}

// Sets colour 0 of hue to white, or to black where it is white already: a
// change of the table, as the details window's colour dialog makes one.
void Change(int hue = 0)
{
    THueDocument &document = Editor().Document();
    const bool white = (document.Hue(hue)->Colors[0] & 0x7FFF) == 0x7FFF;
    const bool made = document.SetColor(hue, 0, white ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QVERIFY(made);
    Editor().Stepped(hue);
}

void Undo()
{
    Editor().Stepped(Editor().Document().Undo());
}

// What a question box showed, and the answer given.
struct Question {
    bool shown = false;
    QString name;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the next message box (not an error box) with answer.
class Answer : public WhenShown<QMessageBox> {
public:
    Answer(QMessageBox::StandardButton answer, Question &seen)
        : WhenShown<QMessageBox>([answer, &seen](QMessageBox *box) {
            seen.shown = true;
            seen.name = box->objectName();
            seen.text = box->text();
            seen.buttons = box->standardButtons();
            seen.defaultButton = box->standardButton(box->defaultButton());
            if (QAbstractButton *button = box->button(answer))
                button->click();
        })
    {
    }
};

// Keeps the text of the next error box, and closes it.
class ErrorBoxKept : public WhenShown<TErrorBox> {
public:
    explicit ErrorBoxKept(QString &text)
        : WhenShown<TErrorBox>([&text](TErrorBox *box) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        })
    {
    }
};

// The ways to drop the table of the window, each of which asks first.
enum class Path { Load, Reload, Drop, Close };

} // namespace

class TestHueSave : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theTitleShowsUnsavedChanges();
    void saveWritesOverTheLoadedFileAndKeepsTheHistory();
    void saveWithoutChangesWritesNothing();
    void saveAsWritesEveryByteAndTheFileBecomesTheLoadedOne_data();
    void saveAsWritesEveryByteAndTheFileBecomesTheLoadedOne();
    void saveAsRefusesAFileWithOtherNamesInTheDialog();
    void saveAsAfterAChangeOnDiskLoadsNothing();
    void aFailedSaveKeepsTheChangesUnsaved_data();
    void aFailedSaveKeepsTheChangesUnsaved();
    void aFileWithOtherNamesIsNotSavedOver();
    void aFileChangedOnDiskIsSavedOverOnlyWhenAsked_data();
    void aFileChangedOnDiskIsSavedOverOnlyWhenAsked();
    void aDeletedFileIsWrittenAnew();
    void cancelKeepsEverything_data();
    void cancelKeepsEverything();
    void aNameBeingTypedIsAskedAboutAtClosing();
    void saveOrDiscardGoesOn_data();
    void saveOrDiscardGoesOn();
    void aFailedSaveOfTheQuestionKeepsEverything();
    void theEndOfTheSessionAsksOnlyWhenItMay_data();
    void theEndOfTheSessionAsksOnlyWhenItMay();
    void followingWaitsWhileChangesAreUnsaved();
    void nothingElseWritesTheHuesFile();

private:
    QString FilePath(const QString &name = QStringLiteral("hues.mul")) const { return m_dir.filePath(name); }
    void Open(const QString &path);
    // Does what path does, answering the file dialog of Load with chosen.
    void Take(Path path, const QString &chosen);
    void RecordReloads();

    QTemporaryDir m_dir;
    std::string m_bytes; // the file init loads
    int m_reloads = 0; // the changes on disk that the window loaded
};

void TestHueSave::init()
{
    QVERIFY(m_dir.isValid());
    g_fault = Fault::None;
    HueGroups.clear();
    QVERIFY(OpenMainWindow());
    m_bytes = RandomBytes(5 * sizeof(THueGroup) + 11, 4);
    WriteBytes(FilePath(), m_bytes);
    Open(FilePath());
    QCOMPARE(LoadedBytes(), m_bytes);
    RecordReloads();
}

void TestHueSave::cleanup()
{
    g_fault = Fault::None;
    m_reloads = 0;
    CloseMainWindow();
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        QVERIFY(QFile::remove(FilePath(name)));
}

void TestHueSave::Open(const QString &path)
{
    CallEventHandler(std::function<void()>([&] { Form1->OpenFile(Name(path)); }));
}

void TestHueSave::RecordReloads()
{
    TNotifyEvent reload = Form1->FileFollower1->OnChange;
    // A load takes the stamp of the file it read; a change that was not
    // loaded leaves it.
    Form1->FileFollower1->OnChange = [this, reload](TObject *sender) {
        const TFileStamp before = HueFileStamp;
        reload(sender);
        if (HueFileStamp != before)
            ++m_reloads;
    };
}

void TestHueSave::Take(Path path, const QString &chosen)
{
    switch (path) {
    case Path::Load: {
        WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, chosen); });
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        break;
    }
    case Path::Reload:
        PressKeys(Qt::Key_F5);
        break;
    case Path::Drop: {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(chosen)});
        QVERIFY(DropOnto(Form1, data, QPoint(400, 300)));
        // The drop is handled once it is over.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        break;
    }
    case Path::Close:
        Form1->windowHandle()->close();
        break;
    }
}

// Without unsaved changes the title is exactly the window's own; with them,
// it ends in "*". Undoing back to the file as loaded takes the mark away.
void TestHueSave::theTitleShowsUnsavedChanges()
{
    QCOMPARE(ShownTitle(), Title);
    Change(3);
    QCOMPARE(ShownTitle(), Title + u'*');
    Change(4);
    Undo();
    QCOMPARE(ShownTitle(), Title + u'*');
    Undo();
    QCOMPARE(ShownTitle(), Title);
    Change(3);
    PressKeys(Qt::CTRL | Qt::Key_S);
    QCOMPARE(ShownTitle(), Title);
}

// The viewer's own save is no change on disk: nothing reloads, and the
// changes can still be undone, which marks the table changed again.
void TestHueSave::saveWritesOverTheLoadedFileAndKeepsTheHistory()
{
    Change(1);
    Change(30);
    const std::string changed = LoadedBytes();
    PressKeys(Qt::CTRL | Qt::Key_S);
    QVERIFY(Contents(FilePath()) == changed);
    QVERIFY(!Editor().IsModified());
    QVERIFY(HueFileStamp == StampOfFile(Name(FilePath())));
    QTest::qWait(PastQuietTime);
    QCOMPARE(m_reloads, 0);
    QVERIFY(LoadedBytes() == changed);

    QVERIFY(Editor().Document().CanUndo());
    Undo();
    QVERIFY(Editor().IsModified());
    Undo();
    QVERIFY(LoadedBytes() == m_bytes);
    QVERIFY(Editor().IsModified());
    QCOMPARE(ShownTitle(), Title + u'*');
    Editor().Stepped(Editor().Document().Redo());
    Editor().Stepped(Editor().Document().Redo());
    QVERIFY(!Editor().IsModified());

    // A change by another program after the save is followed again.
    WriteBytes(FilePath(), m_bytes);
    QTRY_COMPARE_WITH_TIMEOUT(m_reloads, 1, 2000);
    QVERIFY(LoadedBytes() == m_bytes);
}

void TestHueSave::saveWithoutChangesWritesNothing()
{
    const TFileStamp before = StampOfFile(Name(FilePath()));
    PressKeys(Qt::CTRL | Qt::Key_S);
    Change(2);
    Undo();
    PressKeys(Qt::CTRL | Qt::Key_S);
    QVERIFY(StampOfFile(Name(FilePath())) == before);
}

void TestHueSave::saveAsWritesEveryByteAndTheFileBecomesTheLoadedOne_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<bool>("changed");
    // Whether the row also follows the new file and exports to its name.
    QTest::addColumn<bool>("used");

    QTest::newRow("no group, 707 trailing bytes") << 0 << 707 << false << false;
    QTest::newRow("one group") << 1 << 0 << false << false;
    QTest::newRow("376 groups and 1 byte") << 376 << 1 << false << false;
    QTest::newRow("400 groups: hues past 3008, and 300 bytes") << 400 << 300 << false << false;
    QTest::newRow("400 groups and 5 bytes, changed") << 400 << 5 << true << true;
}

// Random bytes throughout: group headers, the unused bytes, bit 15, the hues
// past those the sheet shows and the trailing bytes.
void TestHueSave::saveAsWritesEveryByteAndTheFileBecomesTheLoadedOne()
{
    QFETCH(int, groups);
    QFETCH(int, trailing);
    QFETCH(bool, changed);
    QFETCH(bool, used);

    const std::string bytes = RandomBytes(std::size_t(groups) * sizeof(THueGroup) + std::size_t(trailing),
                                          unsigned(groups * 1000 + trailing));
    WriteBytes(FilePath(QStringLiteral("random.mul")), bytes);
    Open(FilePath(QStringLiteral("random.mul")));
    if (changed)
        Change(5);
    const std::string table = LoadedBytes();

    const QString saved = FilePath(QStringLiteral("saved.mul"));
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, saved); });
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QVERIFY(dialog.Done());
    QVERIFY(Contents(saved) == table);
    QVERIFY(Contents(FilePath(QStringLiteral("random.mul"))) == bytes);
    QVERIFY(!Editor().IsModified());
    QCOMPARE(ShownTitle(), Title);

    // The new file is the loaded one: shown, followed, read again by F5.
    QCOMPARE(Form1->LoadedFile.Name(), Name(saved));
    QCOMPARE(Form1->OpenDialog1->FileName(), Name(saved));
    QCOMPARE(Form1->FileFollower1->FileName(), Name(saved));
    QCOMPARE(Editor().Document().CanUndo(), changed);
    if (!used)
        return;
    QTest::qWait(PastQuietTime);
    QCOMPARE(m_reloads, 0);

    // An export refuses it as the hues file being shown.
    {
        Form1->HueMark->GoTo(0);
        QString refusal;
        ErrorBoxKept box(refusal);
        WhenShown<QFileDialog> exportDialog([&](QFileDialog *d) {
            TypeFileName(d, saved);
            ClickCancel(d);
        });
        PressKeys(Qt::CTRL | Qt::Key_E);
        QVERIFY(exportDialog.Done());
        QCOMPARE(refusal, QStringLiteral("Will not write over the hues file being shown: ") + saved
                              + QStringLiteral("."));
        QVERIFY(Contents(saved) == table);
    }

    WriteBytes(saved, bytes);
    QTRY_COMPARE_WITH_TIMEOUT(m_reloads, 1, 2000);
    QVERIFY(LoadedBytes() == bytes);
}

// The refusal shows over the dialog, which stays open for another name.
void TestHueSave::saveAsRefusesAFileWithOtherNamesInTheDialog()
{
    const QString other = FilePath(QStringLiteral("other.mul"));
    WriteBytes(other, "other");
    QCOMPARE(::link(Name(other).c_str(), Name(FilePath(QStringLiteral("third.mul"))).c_str()), 0);
    QString refusal;
    ErrorBoxKept box(refusal);
    bool stayedOpen = false;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        TypeFileName(d, other);
        stayedOpen = d->isVisible();
        TypeFileName(d, FilePath(QStringLiteral("new.mul")));
    });
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QVERIFY(dialog.Done());
    QCOMPARE(refusal, other + QStringLiteral(" has other names (hard links): use Save as to save it under another name."));
    QVERIFY(stayedOpen);
    QCOMPARE(Contents(other), std::string("other"));
    QVERIFY(Contents(FilePath(QStringLiteral("new.mul"))) == m_bytes);
}

// The change of the old file that waited while changes were unsaved is not
// loaded once Save as has saved them elsewhere: the history goes on.
void TestHueSave::saveAsAfterAChangeOnDiskLoadsNothing()
{
    Change(4);
    const std::string changed = LoadedBytes();
    WriteBytes(FilePath(), RandomBytes(m_bytes.size(), 55));
    QTest::qWait(PastQuietTime);
    const QString saved = FilePath(QStringLiteral("saved.mul"));
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, saved); });
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QVERIFY(dialog.Done());
    QTest::qWait(PastQuietTime);
    QVERIFY(LoadedBytes() == changed);
    QVERIFY(Contents(saved) == changed);
    QVERIFY(Editor().Document().CanUndo());
    QCOMPARE(Form1->LoadedFile.Name(), Name(saved));
}

void TestHueSave::aFailedSaveKeepsTheChangesUnsaved_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no space") << int(Fault::NoSpace) << QStringLiteral("No space left on device");
    QTest::newRow("the flush fails") << int(Fault::FileSyncFails) << QStringLiteral("Input/output error");
}

void TestHueSave::aFailedSaveKeepsTheChangesUnsaved()
{
    QFETCH(int, fault);
    QFETCH(QString, reason);

    Change(7);
    const std::string changed = LoadedBytes();
    const TFileStamp before = StampOfFile(Name(FilePath()));
    QString text;
    {
        ErrorBoxKept box(text);
        g_fault = Fault(fault);
        PressKeys(Qt::CTRL | Qt::Key_S);
        g_fault = Fault::None;
        QVERIFY(box.Done());
    }
    QCOMPARE(text, QStringLiteral("Cannot write file ") + FilePath() + QStringLiteral(": ") + reason + u'.');
    QVERIFY(Contents(FilePath()) == m_bytes);
    QVERIFY(StampOfFile(Name(FilePath())) == before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("hues.mul")});
    QVERIFY(Editor().IsModified());
    QCOMPARE(ShownTitle(), Title + u'*');
    QVERIFY(LoadedBytes() == changed);

    // Once the fault is gone, the same changes save.
    PressKeys(Qt::CTRL | Qt::Key_S);
    QVERIFY(Contents(FilePath()) == changed);
    QCOMPARE(ShownTitle(), Title);
}

// The refusal comes before any question: the new name changed the file's
// change time, yet Save does not ask whether to save over it.
void TestHueSave::aFileWithOtherNamesIsNotSavedOver()
{
    QCOMPARE(::link(Name(FilePath()).c_str(), Name(FilePath(QStringLiteral("other.mul"))).c_str()), 0);
    Change(0);
    QString text;
    {
        ErrorBoxKept box(text);
        PressKeys(Qt::CTRL | Qt::Key_S);
        QVERIFY(box.Done());
    }
    QCOMPARE(text, FilePath() + QStringLiteral(" has other names (hard links): use Save as to save it under another name."));
    QVERIFY(Contents(FilePath()) == m_bytes);
    QVERIFY(Editor().IsModified());
    struct stat info {};
    QCOMPARE(::stat(Name(FilePath()).c_str(), &info), 0);
    QCOMPARE(info.st_nlink, nlink_t(2));
}

void TestHueSave::aFileChangedOnDiskIsSavedOverOnlyWhenAsked_data()
{
    QTest::addColumn<int>("answer");
    // Whether the follower has seen the change before the save, or the save
    // comes while it still waits for the file to be quiet.
    QTest::addColumn<bool>("seen");
    QTest::newRow("Save") << int(QMessageBox::Save) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << true;
    QTest::newRow("Save before the change is followed") << int(QMessageBox::Save) << false;
}

// While changes are unsaved the change on disk is not loaded; Save then asks.
void TestHueSave::aFileChangedOnDiskIsSavedOverOnlyWhenAsked()
{
    QFETCH(int, answer);
    QFETCH(bool, seen);

    Change(9);
    const std::string changed = LoadedBytes();
    const std::string other = RandomBytes(m_bytes.size(), 99);
    WriteBytes(FilePath(), other);
    if (seen) {
        QTest::qWait(PastQuietTime);
        QCOMPARE(m_reloads, 0);
        QVERIFY(LoadedBytes() == changed);
    }

    Question question;
    Answer box(QMessageBox::StandardButton(answer), question);
    PressKeys(Qt::CTRL | Qt::Key_S);
    QVERIFY(box.Done());
    QCOMPARE(question.text, FilePath() + QStringLiteral(" changed on disk since it was loaded. Save over it?"));
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Cancel);
    QCOMPARE(question.defaultButton, QMessageBox::Cancel);
    const bool saved = answer == QMessageBox::Save;
    QVERIFY(Contents(FilePath()) == (saved ? changed : other));
    QCOMPARE(Editor().IsModified(), !saved);
    QVERIFY(LoadedBytes() == changed);
    if (saved) {
        // Saved over, the change on disk that waited is gone with it: nothing
        // is loaded, and the history goes on.
        QTest::qWait(PastQuietTime);
        QCOMPARE(m_reloads, 0);
        QVERIFY(LoadedBytes() == changed);
        QVERIFY(Editor().Document().CanUndo());
    }
}

void TestHueSave::aDeletedFileIsWrittenAnew()
{
    Change(2);
    QVERIFY(QFile::remove(FilePath()));
    PressKeys(Qt::CTRL | Qt::Key_S);
    QVERIFY(Contents(FilePath()) == LoadedBytes());
    QVERIFY(!Editor().IsModified());
}

void TestHueSave::cancelKeepsEverything_data()
{
    QTest::addColumn<int>("path");
    QTest::newRow("Load") << int(Path::Load);
    QTest::newRow("F5") << int(Path::Reload);
    QTest::newRow("a dropped file") << int(Path::Drop);
    QTest::newRow("closing") << int(Path::Close);
}

// Cancel: no dialog, no load, the window stays open, the changes stay, and
// so do the hue windows that were open.
void TestHueSave::cancelKeepsEverything()
{
    QFETCH(int, path);

    const QString other = FilePath(QStringLiteral("other.mul"));
    WriteBytes(other, RandomBytes(2 * sizeof(THueGroup), 5));
    Form1->HueMark->GoTo(6);
    Form1->HueActions->Windows().ShowDetails();
    Form1->HueActions->Windows().ShowTable();
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    Change(6);
    const std::string changed = LoadedBytes();
    Question question;
    bool dialogShown = false;
    {
        Answer box(QMessageBox::Cancel, question);
        WhenShown<QFileDialog> dialog([&](QFileDialog *) { dialogShown = true; });
        Take(Path(path), other);
        QTRY_VERIFY_WITH_TIMEOUT(box.Done(), 2000);
        QTest::qWait(50);
    }
    QCOMPARE(question.name, QStringLiteral("SaveChangesBox"));
    QCOMPARE(question.text, QStringLiteral("Save the changes to ") + FilePath() + u'?');
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QVERIFY(!dialogShown);
    QVERIFY(Form1->isVisible());
    QVERIFY(LoadedBytes() == changed);
    QVERIFY(Editor().IsModified());
    QCOMPARE(Form1->LoadedFile.Name(), Name(FilePath()));
    QCOMPARE(Form1->OpenDialog1->FileName(), Name(FilePath()));
    QVERIFY(Contents(FilePath()) == m_bytes);
    QCOMPARE(ShownTitle(), Title + u'*');
    QVERIFY(Form1->HueActions->Windows().Details()->isVisible());
    QVERIFY(Form1->HueActions->Windows().Table()->isVisible());
}

// Closed by the window system while a name is being typed in the details
// window, and nothing else changed: the name is taken first, and the
// question asks about it.
void TestHueSave::aNameBeingTypedIsAskedAboutAtClosing()
{
    Form1->HueMark->GoTo(2);
    Form1->HueActions->Windows().ShowDetails();
    THueDetails *details = Form1->HueActions->Windows().Details();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(details));
    PressKeys(QKeyCombination(Qt::Key_F2));
    QTRY_VERIFY(details->NameField->Edit->hasFocus());
    details->NameField->Edit->setText(QStringLiteral("Typed"));
    QVERIFY(!Editor().IsModified());
    Question question;
    {
        Answer box(QMessageBox::Cancel, question);
        Take(Path::Close, {});
        QTRY_VERIFY_WITH_TIMEOUT(box.Done(), 2000);
    }
    QCOMPARE(question.name, QStringLiteral("SaveChangesBox"));
    QVERIFY(Form1->isVisible());
    QVERIFY(details->isVisible());
    QVERIFY(Editor().IsModified());
    QCOMPARE(QByteArray(Form1->LoadedFile.Table()->at(0).Entries[2].Name, 5), QByteArray("Typed"));
}

void TestHueSave::saveOrDiscardGoesOn_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("answer");
    for (const auto &[name, answer] : {std::pair{"Save", QMessageBox::Save}, std::pair{"Discard", QMessageBox::Discard}}) {
        QTest::addRow("Load, %s", name) << int(Path::Load) << int(answer);
        QTest::addRow("F5, %s", name) << int(Path::Reload) << int(answer);
        QTest::addRow("a dropped file, %s", name) << int(Path::Drop) << int(answer);
        QTest::addRow("closing, %s", name) << int(Path::Close) << int(answer);
    }
}

void TestHueSave::saveOrDiscardGoesOn()
{
    QFETCH(int, path);
    QFETCH(int, answer);

    const QString other = FilePath(QStringLiteral("other.mul"));
    const std::string otherBytes = RandomBytes(2 * sizeof(THueGroup), 5);
    WriteBytes(other, otherBytes);
    Change(6);
    const std::string changed = LoadedBytes();
    Question question;
    {
        Answer box(QMessageBox::StandardButton(answer), question);
        Take(Path(path), other);
        QTRY_VERIFY_WITH_TIMEOUT(box.Done(), 2000);
    }
    const bool saved = answer == QMessageBox::Save;
    QVERIFY(Contents(FilePath()) == (saved ? changed : m_bytes));
    if (Path(path) == Path::Close) {
        QTRY_VERIFY_WITH_TIMEOUT(!Form1->isVisible(), 2000);
        return;
    }
    const bool another = Path(path) != Path::Reload;
    QTRY_VERIFY_WITH_TIMEOUT(LoadedBytes() == (another ? otherBytes : saved ? changed : m_bytes), 2000);
    QVERIFY(!Editor().IsModified());
    QVERIFY(!Editor().Document().CanUndo());
    QCOMPARE(ShownTitle(), Title);
}

// The save the question asks for fails: the box says why, and nothing is
// loaded.
void TestHueSave::aFailedSaveOfTheQuestionKeepsEverything()
{
    Change(6);
    const std::string changed = LoadedBytes();
    Question question;
    QString text;
    {
        Answer box(QMessageBox::Save, question);
        ErrorBoxKept error(text);
        g_fault = Fault::NoSpace;
        PressKeys(Qt::Key_F5);
        g_fault = Fault::None;
        QVERIFY(error.Done());
    }
    QCOMPARE(question.name, QStringLiteral("SaveChangesBox"));
    QCOMPARE(text, QStringLiteral("Cannot write file ") + FilePath() + QStringLiteral(": No space left on device."));
    QVERIFY(LoadedBytes() == changed);
    QVERIFY(Editor().IsModified());
    QVERIFY(Contents(FilePath()) == m_bytes);
}

void TestHueSave::theEndOfTheSessionAsksOnlyWhenItMay_data()
{
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("mayEnd");

    QTest::newRow("no leave to ask") << false << int(QMessageBox::NoButton) << true;
    QTest::newRow("Save") << true << int(QMessageBox::Save) << true;
    QTest::newRow("Discard") << true << int(QMessageBox::Discard) << true;
    QTest::newRow("Cancel") << true << int(QMessageBox::Cancel) << false;
}

// Without leave to ask nothing is saved; once the changes are discarded for
// the end of the session, closing the window does not ask about them again.
void TestHueSave::theEndOfTheSessionAsksOnlyWhenItMay()
{
    QFETCH(bool, mayAsk);
    QFETCH(int, answer);
    QFETCH(bool, mayEnd);

    Change(4);
    const std::string changed = LoadedBytes();
    Question question;
    bool ended = false;
    {
        Answer box(QMessageBox::StandardButton(answer), question);
        ended = Form1->HueSaver->SessionEnds(mayAsk);
    }
    QCOMPARE(ended, mayEnd);
    QCOMPARE(question.shown, mayAsk);
    QCOMPARE(question.name, mayAsk ? QStringLiteral("SaveChangesBox") : QString());
    const bool saved = answer == QMessageBox::Save;
    QVERIFY(Contents(FilePath()) == (saved ? changed : m_bytes));
    QCOMPARE(Editor().IsModified(), !saved);
    QVERIFY(LoadedBytes() == changed);

    Question atClose;
    Answer box(QMessageBox::Cancel, atClose);
    Form1->windowHandle()->close();
    const bool discarded = answer == QMessageBox::Discard;
    QCOMPARE(atClose.shown, !saved && !discarded);
    QCOMPARE(Form1->isVisible(), !saved && !discarded);
}

// While changes are unsaved a change on disk waits; once they are undone it
// is loaded, as following does without changes.
void TestHueSave::followingWaitsWhileChangesAreUnsaved()
{
    Change(8);
    const std::string other = RandomBytes(m_bytes.size(), 77);
    WriteBytes(FilePath(), other);
    QTest::qWait(PastQuietTime);
    QCOMPARE(m_reloads, 0);
    QVERIFY(LoadedBytes() != other);
    Undo();
    QTRY_VERIFY_WITH_TIMEOUT(LoadedBytes() == other, 2000);
    QVERIFY(!Editor().IsModified());
    QVERIFY(!Editor().Document().CanUndo());
}

// A change made and undone, every window opened and a hue exported: the
// hues file is as it was, the same file with the same change time.
void TestHueSave::nothingElseWritesTheHuesFile()
{
    const TFileStamp before = StampOfFile(Name(FilePath()));
    Change(3);
    Undo();
    Form1->HueMark->GoTo(3);
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_I, Qt::CTRL | Qt::Key_T, Qt::CTRL | Qt::SHIFT | Qt::Key_P}) {
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
        PressKeys(keys);
    }
    QVERIFY(Form1->HueActions->Windows().Details() && Form1->HueActions->Windows().Details()->isVisible());
    QVERIFY(Form1->HueActions->Windows().Table() && Form1->HueActions->Windows().Table()->isVisible());
    QVERIFY(Form1->HueActions->Windows().Preview() && Form1->HueActions->Windows().Preview()->isVisible());
    const QString exported = FilePath(QStringLiteral("hue-4.gpl"));
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, exported); });
    PressKeys(Qt::CTRL | Qt::Key_E);
    QVERIFY(dialog.Done());
    QVERIFY(QFile::exists(exported));
    PressKeys(Qt::CTRL | Qt::Key_S);
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    PressKeys(Qt::Key_F5);
    Form1->windowHandle()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!Form1->isVisible(), 2000);

    const TFileStamp after = StampOfFile(Name(FilePath()));
    QVERIFY(Contents(FilePath()) == m_bytes);
    QCOMPARE(after.Inode, before.Inode);
    QCOMPARE(after.ChangedNs, before.ChangedNs);
    QVERIFY(after == before);
}

HUE_TEST_MAIN(TestHueSave)
#include "tst_hue_save.moc"
