#include "open_dialog.h"
#include "widget_driver.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

void Touch(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

// The names the dialog's list shows, once it has read its directory.
QStringList ListedNames(QFileDialog *dialog)
{
    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    if (!list)
        return {"(no list)"};
    QStringList names;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
        names << model->index(row, 0, list->rootIndex()).data().toString();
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

private:
    QTemporaryDir m_dir;
    QString m_startDir;
    QWidget *m_owner = nullptr;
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
    for (const char *name : {"hues.mul", "other.mul", "hues.mul.bak", "xhues.mul", "hues.txt"})
        Touch(QDir(m_dir.path()).filePath(QString::fromLatin1(name)));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));

    QStringList filters;
    QStringList listed;
    WhenShown<QFileDialog> look([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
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

HUE_TEST_MAIN(TestOpenDialog)
#include "tst_open_dialog.moc"
