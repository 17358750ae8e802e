/*
 * Runs the open dialog for real against a temporary folder and checks where it opens, what it
 * lists and which name it keeps. Execute returns only once the dialog is closed, so each test
 * first makes a WhenShown object whose callback reads the dialog's widgets and then closes it.
 * What the callback read is compared after Execute has returned, and Done tells whether the
 * callback ran. init makes that folder the current one and builds a fresh dialog for each test and
 * data row, while the folder itself is shared by all of them.
 */
#include "open_dialog.h"
#include "widget_driver.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Leaves an empty file at path, closed when the QFile goes out of scope. A failed QVERIFY2 marks
// the test as failed but returns from this function alone, so the caller carries on.
void Touch(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// The names the dialog's list shows, once it has read its directory.
QStringList ListedNames(QFileDialog *dialog)
{
    // Looks the view up by the object name Qt gives it in its own dialog; a native dialog has no
    // such child.
    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    // The made-up entry tells a missing view apart from a folder that is really empty.
    if (!list)
        return {"(no list)"};
    QStringList names;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
        names << model->index(row, 0, list->rootIndex()).data().toString();
    // Sorted so that comparisons don't depend on the order the view shows.
    names.sort();
    return names;
}

} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensInTheCurrentDirectory();
    void listsOnlyHuesMul();
    void acceptsATypedNameThatDoesNotExist();
    void keepsTheNameAcrossCancelsAndOffersItAgain();
    void keptNameInAFolderThatIsGone_data();
    void keptNameInAFolderThatIsGone();

private:
    // Lives as long as the test object and isn't emptied between tests. Slots run in the order
    // they are declared, so listsOnlyHuesMul, which expects exactly two entries, has to come
    // before the tests that create "data".
    QTemporaryDir m_dir;
    QString m_startDir;
    QWidget *m_owner = nullptr;
    // New for each test and row, so a name kept by one is not there in the next.
    TOpenDialog *m_dialog = nullptr;
};

void TestOpenDialog::init()
{
    QVERIFY(m_dir.isValid());
    m_startDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_owner = new QWidget;
    m_owner->show();
    m_dialog = new TOpenDialog(m_owner);
    m_dialog->SetFilter(QStringLiteral("hues.mul|hues.mul"));
}

void TestOpenDialog::cleanup()
{
    delete m_owner;
    QDir::setCurrent(m_startDir);
}

void TestOpenDialog::opensInTheCurrentDirectory()
{
    QString directory;
    // Each flag starts at the opposite of the value expected below, so a callback that never ran
    // can't pass for a good result.
    bool native = true, anyFile = false, sizeGrip = false, modal = false;
    WhenShown<QFileDialog> look([&](QFileDialog *dialog) {
        directory = dialog->directory().absolutePath();
        native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        anyFile = dialog->fileMode() == QFileDialog::AnyFile;
        sizeGrip = dialog->isSizeGripEnabled();
        modal = dialog->isModal();
        ClickCancel(dialog);
    });
    QVERIFY(!m_dialog->Execute());
    QVERIFY(look.Done());
    QCOMPARE(directory, QDir(m_dir.path()).absolutePath());
    QVERIFY(!native);
    QVERIFY(anyFile);
    QVERIFY(sizeGrip);
    QVERIFY(modal);
    QCOMPARE(m_dialog->FileName(), std::string());
}

void TestOpenDialog::listsOnlyHuesMul()
{
    // The near misses carry the wanted name as a prefix (hues.mul.bak) or a suffix (xhues.mul), so
    // a loose match would let them in.
    for (const char *name : {"hues.mul", "other.mul", "hues.mul.bak", "xhues.mul", "hues.txt"})
        Touch(QDir(m_dir.path()).filePath(QString::fromLatin1(name)));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));

    QStringList filters;
    QStringList listed;
    WhenShown<QFileDialog> look([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        // The dialog reads its folder in the background; the list is polled until both entries
        // have arrived.
        QTRY_COMPARE(ListedNames(dialog).size(), 2);
        listed = ListedNames(dialog);
        ClickCancel(dialog);
    });
    m_dialog->Execute();
    QVERIFY(look.Done());
    QCOMPARE(filters, QStringList {QStringLiteral("hues.mul (hues.mul)")});
    // Folders stay listed so the user can move through them.
    QCOMPARE(listed, (QStringList {QStringLiteral("hues.mul"), QStringLiteral("sub")}));
}

void TestOpenDialog::acceptsATypedNameThatDoesNotExist()
{
    // A bare name is typed, and FileName gives it back as a full path in the current folder.
    WhenShown<QFileDialog> type([](QFileDialog *dialog) { TypeFileName(dialog, QStringLiteral("missing.mul")); });
    QVERIFY(m_dialog->Execute());
    QVERIFY(type.Done());
    QCOMPARE(QString::fromStdString(m_dialog->FileName()), QDir(m_dir.path()).filePath(QStringLiteral("missing.mul")));
}

void TestOpenDialog::keepsTheNameAcrossCancelsAndOffersItAgain()
{
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("data")));
    const QString chosen = QDir(m_dir.path()).filePath(QStringLiteral("data/hues.mul"));
    Touch(chosen);
    {
        WhenShown<QFileDialog> type([&](QFileDialog *dialog) { TypeFileName(dialog, chosen); });
        QVERIFY(m_dialog->Execute());
        QVERIFY(type.Done());
    }
    QCOMPARE(QString::fromStdString(m_dialog->FileName()), chosen);

    // The second round shows that the first cancel left the kept name alone too.
    for (int round = 0; round < 2; ++round) {
        QString directory, offered;
        WhenShown<QFileDialog> look([&](QFileDialog *dialog) {
            directory = dialog->directory().absolutePath();
            offered = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            ClickCancel(dialog);
        });
        QVERIFY(!m_dialog->Execute());
        QVERIFY(look.Done());
        QCOMPARE(directory, QDir(m_dir.path()).filePath(QStringLiteral("data")));
        QCOMPARE(offered, QStringLiteral("hues.mul"));
        QCOMPARE(QString::fromStdString(m_dialog->FileName()), chosen);
    }
}

// How the name comes to be kept: typed into the dialog, set with SetFileName, or set while its
// folder exists and the folder then removed.
enum class Kept { Typed, Dropped, FolderRemoved };

void TestOpenDialog::keptNameInAFolderThatIsGone_data()
{
    QTest::addColumn<Kept>("how");
    QTest::addColumn<bool>("elsewhere"); // in a folder apart from the current one
    QTest::addColumn<QString>("name");    // in that folder
    QTest::addColumn<QString>("opensIn"); // likewise

    QTest::newRow("typed, in a folder that never was") << Kept::Typed << false << "gone/hues.mul" << "";
    QTest::newRow("three folders down that never were") << Kept::Dropped << false << "a/b/c/hues.mul" << "";
    QTest::newRow("below a folder that exists") << Kept::Dropped << false << "data/gone/hues.mul" << "data";
    // notes.txt exists but is a file, so the nearest folder above the name is "data".
    QTest::newRow("below a file") << Kept::Dropped << false << "data/notes.txt/hues.mul" << "data";
    QTest::newRow("its folder removed after the choice") << Kept::FolderRemoved << false << "data/old/hues.mul"
                                                         << "data";
    QTest::newRow("apart from the current folder") << Kept::Dropped << true << "data/gone/hues.mul" << "data";
}

// The dialog opens in the nearest folder that exists, the name box holds the
// kept name whole, and Open unchanged returns that very name.
void TestOpenDialog::keptNameInAFolderThatIsGone()
{
    QFETCH(Kept, how);
    QFETCH(bool, elsewhere);
    QFETCH(QString, name);
    QFETCH(QString, opensIn);
    const QTemporaryDir apart;
    // Base for both name and opensIn; an empty opensIn stands for this folder itself.
    const QDir dir(elsewhere ? apart.path() : m_dir.path());
    QVERIFY(dir.mkpath(QStringLiteral("data")));
    Touch(dir.filePath(QStringLiteral("data/notes.txt")));
    const QString kept = dir.filePath(name);
    if (how == Kept::Typed) {
        WhenShown<QFileDialog> type([&](QFileDialog *dialog) { TypeFileName(dialog, kept); });
        QVERIFY(m_dialog->Execute());
    } else if (how == Kept::FolderRemoved) {
        QVERIFY(dir.mkpath(QStringLiteral("data/old")));
        m_dialog->SetFileName(kept.toStdString());
        QVERIFY(QDir(dir.filePath(QStringLiteral("data/old"))).removeRecursively());
    } else {
        m_dialog->SetFileName(kept.toStdString());
    }
    QCOMPARE(QString::fromStdString(m_dialog->FileName()), kept);

    QString directory, offered;
    WhenShown<QFileDialog> open([&](QFileDialog *dialog) {
        directory = dialog->directory().absolutePath();
        offered = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // Nothing is typed first, so the result comes from what the dialog itself put in the name
        // box.
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    QVERIFY(m_dialog->Execute());
    QVERIFY(open.Done());
    QCOMPARE(directory, QDir::cleanPath(dir.filePath(opensIn)));
    QCOMPARE(offered, kept);
    QCOMPARE(QString::fromStdString(m_dialog->FileName()), kept);
}

HUE_TEST_MAIN(TestOpenDialog)
#include "tst_open_dialog.moc"
