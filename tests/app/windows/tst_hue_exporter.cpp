#include "hue_exporter.h"
#include "hue_labels.h"
#include "widget_driver.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// Hue 1234 (index 1233), named, with colour k of word k.
constexpr int Hue = 1233;

THueEntry TestHue()
{
    THueEntry entry{};
    for (int k = 0; k < HueColorsPerEntry; ++k)
        entry.Colors[k] = static_cast<std::uint16_t>(k);
    std::memcpy(entry.Name, "Ember", 5);
    return entry;
}

const QStringList HueTypes = {QStringLiteral("GIMP palette (*.gpl)"), QStringLiteral("PNG strip (*.png)"),
                              QStringLiteral("Text (*.txt)"), QStringLiteral("Hex colours (*.hex)"),
                              QStringLiteral("JASC palette (*.pal)")};

// What a save dialog offered when it showed.
struct Offer {
    QString title;
    QStringList filters;
    QString filter;
    QString name;
    QString folder;
    bool saves = false;
    bool ownDialog = false;
};

Offer OfferOf(QFileDialog *dialog)
{
    const auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    return {dialog->windowTitle(),
            dialog->nameFilters(),
            dialog->selectedNameFilter(),
            edit ? edit->text() : QStringLiteral("(no name box)"),
            dialog->directory().absolutePath(),
            dialog->acceptMode() == QFileDialog::AcceptSave,
            dialog->testOption(QFileDialog::DontUseNativeDialog)};
}

// Chooses type index in the dialog's type list with the keyboard, as a
// user does.
void ChooseType(QFileDialog *dialog, int index)
{
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    while (types->currentIndex() < index)
        QTest::keyClick(types, Qt::Key_Down);
    while (types->currentIndex() > index)
        QTest::keyClick(types, Qt::Key_Up);
}

QByteArray Contents(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestHueExporter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersTheHuesNameAndTypes();
    void typedNameDecidesTheType_data();
    void typedNameDecidesTheType();
    void hueIsTakenWhenAccepted();
    void remembersTheFolderAndType();
    void savesAPicture();
    void refusesTheLoadedFile_data();
    void refusesTheLoadedFile();
    void exportsSeveralHues();
    void severalHuesRefuseTheLoadedFile();
    void theComparedFileIsRefusedAsItIsWritten_data();
    void theComparedFileIsRefusedAsItIsWritten();
    void asksBeforeReplacing_data();
    void asksBeforeReplacing();
    void failedWriteShowsTheErrorBox_data();
    void failedWriteShowsTheErrorBox();

private:
    // Exports the test hue as an event handler does, and returns what its
    // dialog offered; action then acts on the dialog.
    Offer Export(const std::function<void(QFileDialog *)> &action);
    Offer Save(const QImage &picture, const std::function<void(QFileDialog *)> &action);
    QString ErrorBoxAfter(const std::function<void()> &act);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<THueExporter> m_exporter;
    // The hue the table holds, which the export takes once its dialog is
    // accepted.
    THueEntry m_entry{};
    QString m_startFolder;
};

void TestHueExporter::initTestCase()
{
    BuildHueLabels();
    m_startFolder = QDir::currentPath();
}

void TestHueExporter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The dialogs open in the current folder at first.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(300, 200);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowActive(m_owner.get()));
    m_exporter = std::make_unique<THueExporter>();
    m_entry = TestHue();
}

void TestHueExporter::cleanup()
{
    m_exporter.reset();
    m_owner.reset();
    QDir::setCurrent(m_startFolder);
}

Offer TestHueExporter::Export(const std::function<void(QFileDialog *)> &action)
{
    Offer offer;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        offer = OfferOf(d);
        action(d);
    });
    CallEventHandler([this] {
        m_exporter->ExportHue(m_owner.get(), Hue, [this](int hue) { return hue == Hue ? &m_entry : nullptr; });
    });
    [&] { QVERIFY(dialog.Done()); }();
    return offer;
}

Offer TestHueExporter::Save(const QImage &picture, const std::function<void(QFileDialog *)> &action)
{
    Offer offer;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        offer = OfferOf(d);
        action(d);
    });
    CallEventHandler([&] { m_exporter->SavePicture(m_owner.get(), picture); });
    [&] { QVERIFY(dialog.Done()); }();
    return offer;
}

QString TestHueExporter::ErrorBoxAfter(const std::function<void()> &act)
{
    QString text = QStringLiteral("(no error box)");
    WhenShown<TErrorBox> box([&](TErrorBox *b) { text = b->text(); });
    act();
    return text;
}

void TestHueExporter::offersTheHuesNameAndTypes()
{
    const Offer offer = Export([](QFileDialog *d) { ClickCancel(d); });
    QCOMPARE(offer.title, QStringLiteral("Export hue"));
    QCOMPARE(offer.filters, HueTypes);
    QCOMPARE(offer.filter, HueTypes[0]);
    QCOMPARE(offer.name, QStringLiteral("hue-1234.gpl"));
    QCOMPARE(offer.folder, QDir(m_dir->path()).absolutePath());
    QVERIFY(offer.saves);
    QVERIFY(offer.ownDialog);
    // A cancel writes nothing.
    QCOMPARE(Listing(m_dir->path()), QStringList());
}

void TestHueExporter::typedNameDecidesTheType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("palette") << 0 << "hue-1234.gpl" << "mine" << "mine.gpl" << QByteArray("GIMP Palette\nName: 1234 (0x4D2) Ember\n");
    QTest::newRow("PNG strip") << 1 << "hue-1234.png" << "mine" << "mine.png" << QByteArray("\x89PNG\r\n\x1A\n");
    QTest::newRow("text") << 2 << "hue-1234.txt" << "mine" << "mine.txt" << QByteArray("1234 (0x4D2) Ember\n#000000 #000008 ");
    QTest::newRow("hex colours") << 3 << "hue-1234.hex" << "mine" << "mine.hex" << QByteArray("000000\n000008\n");
    QTest::newRow("JASC palette") << 4 << "hue-1234.pal" << "mine" << "mine.pal" << QByteArray("JASC-PAL\n0100\n32\n0 0 0\n0 0 8\n");
    QTest::newRow("the offered name") << 1 << "hue-1234.png" << "" << "hue-1234.png" << QByteArray("\x89PNG\r\n\x1A\n");
    // A suffix of a type decides the type, whatever type is chosen.
    QTest::newRow("a PNG name with the palette chosen") << 0 << "hue-1234.gpl" << "strip794.png" << "strip794.png" << QByteArray("\x89PNG\r\n\x1A\n");
    QTest::newRow("a palette name with text chosen") << 2 << "hue-1234.txt" << "mine.gpl" << "mine.gpl" << QByteArray("GIMP Palette\n");
    QTest::newRow("a suffix in capitals") << 0 << "hue-1234.gpl" << "MINE.TXT" << "MINE.TXT" << QByteArray("1234 (0x4D2) Ember\n");
    // Any other suffix is kept, and the file is of the type chosen.
    QTest::newRow("another suffix, kept") << 2 << "hue-1234.txt" << "mine.text" << "mine.text" << QByteArray("1234 (0x4D2) Ember\n");
    QTest::newRow("a hues file's name, kept") << 0 << "hue-1234.gpl" << "hues.mul" << "hues.mul" << QByteArray("GIMP Palette\n");
}

void TestHueExporter::typedNameDecidesTheType()
{
    QFETCH(int, type);
    QFETCH(QString, offered);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);

    QString offeredAfterChoice;
    Export([&](QFileDialog *d) {
        ChooseType(d, type);
        // The name offered follows the type chosen.
        offeredAfterChoice = OfferOf(d).name;
        if (typed.isEmpty()) {
            QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        } else {
            TypeFileName(d, typed);
        }
    });
    QCOMPARE(offeredAfterChoice, offered);
    QCOMPARE(Listing(m_dir->path()), QStringList{written});
    const QByteArray bytes = Contents(m_dir->filePath(written));
    QVERIFY2(bytes.startsWith(start), bytes.left(60).constData());
}

// The hue is read from the table as the dialog is accepted, not before: a
// table loaded again while the dialog is open is the one written.
void TestHueExporter::hueIsTakenWhenAccepted()
{
    Export([&](QFileDialog *d) {
        std::memcpy(m_entry.Name, "Later", 5);
        TypeFileName(d, QStringLiteral("later"));
    });
    QVERIFY(Contents(m_dir->filePath(QStringLiteral("later.gpl"))).startsWith("GIMP Palette\nName: 1234 (0x4D2) Later\n"));
}

// The folder and the type chosen last are offered again, the folder also by
// the preview's save, which shares it.
void TestHueExporter::remembersTheFolderAndType()
{
    const QString sub = m_dir->filePath(QStringLiteral("sub"));
    const QString other = m_dir->filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkdir(sub) && QDir().mkdir(other));

    Export([&](QFileDialog *d) {
        ChooseType(d, 2);
        TypeFileName(d, sub + QStringLiteral("/first"));
    });
    QCOMPARE(Listing(sub), QStringList{QStringLiteral("first.txt")});
    QCOMPARE(m_exporter->Folder(), sub);

    Offer offer = Export([](QFileDialog *d) { ClickCancel(d); });
    QCOMPARE(offer.folder, sub);
    QCOMPARE(offer.filter, HueTypes[2]);
    QCOMPARE(offer.name, QStringLiteral("hue-1234.txt"));

    offer = Save(QImage(2, 2, QImage::Format_RGB32), [&](QFileDialog *d) { TypeFileName(d, other + QStringLiteral("/pic")); });
    QCOMPARE(offer.folder, sub);
    QCOMPARE(Listing(other), QStringList{QStringLiteral("pic.png")});

    offer = Export([](QFileDialog *d) { ClickCancel(d); });
    QCOMPARE(offer.folder, other);
    QCOMPARE(offer.filter, HueTypes[2]);
}

void TestHueExporter::savesAPicture()
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 255));
    picture.setPixel(2, 1, qRgba(200, 100, 50, 128));
    const Offer offer = Save(picture, [](QFileDialog *d) {
        QTest::keyClick(d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
    });
    QCOMPARE(offer.title, QStringLiteral("Export picture"));
    QCOMPARE(offer.filters, QStringList{QStringLiteral("PNG picture (*.png)")});
    QCOMPARE(offer.name, QStringLiteral("recoloured.png"));
    QVERIFY(offer.saves && offer.ownDialog);
    const QImage saved(m_dir->filePath(QStringLiteral("recoloured.png")), "PNG");
    QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32), picture);
}

enum class Loaded { Itself, ThroughALink, RenamedSince };
Q_DECLARE_METATYPE(Loaded)

void TestHueExporter::refusesTheLoadedFile_data()
{
    QTest::addColumn<Loaded>("loaded");
    QTest::addColumn<bool>("compared"); // the file compared with, not the one shown

    QTest::newRow("the hues file itself") << Loaded::Itself << false;
    QTest::newRow("a link to the hues file") << Loaded::ThroughALink << false;
    QTest::newRow("the file loaded, renamed since") << Loaded::RenamedSince << false;
    QTest::newRow("the file compared itself") << Loaded::Itself << true;
    QTest::newRow("a link to the file compared") << Loaded::ThroughALink << true;
    QTest::newRow("the file compared, renamed since") << Loaded::RenamedSince << true;
}

// The hues file shown is refused as it is chosen, before any question
// whether to replace it, in the error box over the dialog, which stays open
// for another name.
void TestHueExporter::refusesTheLoadedFile()
{
    QFETCH(Loaded, loaded);
    QFETCH(bool, compared);

    const QString hues = m_dir->filePath(QStringLiteral("hues.mul"));
    {
        QFile file(hues);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the hues") == 8);
    }
    THueFileContents read;
    if (compared)
        ReadHueFile(QFile::encodeName(hues).toStdString(), read);
    else
        LoadHueFile(QFile::encodeName(hues).toStdString());
    QString target = hues;
    if (loaded == Loaded::ThroughALink) {
        target = m_dir->filePath(QStringLiteral("link.gpl"));
        QVERIFY(QFile::link(hues, target));
    }
    QString holds = hues;
    if (loaded == Loaded::RenamedSince) {
        target = holds = m_dir->filePath(QStringLiteral("moved.gpl"));
        QVERIFY(QFile::rename(hues, holds));
    }
    if (compared) {
        m_exporter->ComparedFile = [hues, stamp = read.Stamp] {
            return TComparedKept{QFile::encodeName(hues).toStdString(), stamp};
        };
    } else {
        m_exporter->LoadedFile = [hues] { return QFile::encodeName(hues).toStdString(); };
    }

    QString firstBox = QStringLiteral("(no box)");
    QWidget *boxOwner = nullptr;
    QWidget *fileDialog = nullptr;
    bool stayedOpen = false;
    WhenShown<QMessageBox> box([&](QMessageBox *b) {
        firstBox = b->text();
        boxOwner = b->parentWidget();
        QTest::keyClick(b, Qt::Key_Return);
    });
    Export([&](QFileDialog *d) {
        fileDialog = d;
        TypeFileName(d, target);
        stayedOpen = d->isVisible();
        TypeFileName(d, QStringLiteral("other"));
    });
    QVERIFY(box.Done());
    const QString refusal = compared ? QStringLiteral("Will not write over the file being compared: ")
                                     : QStringLiteral("Will not write over the hues file being shown: ");
    QCOMPARE(firstBox, refusal + target + u'.');
    QCOMPARE(boxOwner, fileDialog);
    QVERIFY(stayedOpen);
    QCOMPARE(Contents(holds), QByteArray("the hues"));
    QStringList expected{QFileInfo(holds).fileName(), QStringLiteral("other.gpl")};
    if (loaded == Loaded::ThroughALink)
        expected.insert(1, QStringLiteral("link.gpl"));
    expected.sort();
    QCOMPARE(Listing(m_dir->path()), expected);
}

void TestHueExporter::asksBeforeReplacing_data()
{
    QTest::addColumn<bool>("picture");

    QTest::newRow("an export") << false;
    QTest::newRow("a picture") << true;
}

// A file that exists is replaced only once the user says so; No leaves it
// and keeps the dialog open.
void TestHueExporter::asksBeforeReplacing()
{
    QFETCH(bool, picture);

    const QString target = m_dir->filePath(picture ? QStringLiteral("taken.png") : QStringLiteral("taken.gpl"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("before") == 6);
    }
    QStringList asked;
    QWidget *boxOwner = nullptr;
    QWidget *fileDialog = nullptr;
    QByteArray afterNo;
    bool openAfterNo = false;
    const auto answer = [&](QMessageBox::StandardButton button) {
        return [&, button](QMessageBox *b) {
            asked << b->text();
            boxOwner = b->parentWidget();
            QTest::mouseClick(b->button(button), Qt::LeftButton);
        };
    };
    const auto act = [&](QFileDialog *d) {
        fileDialog = d;
        {
            WhenShown<QMessageBox> no(answer(QMessageBox::No));
            TypeFileName(d, target);
            QVERIFY(no.Done());
        }
        afterNo = Contents(target);
        openAfterNo = d->isVisible();
        WhenShown<QMessageBox> yes(answer(QMessageBox::Yes));
        TypeFileName(d, target);
        QVERIFY(yes.Done());
    };
    if (picture)
        Save(QImage(2, 2, QImage::Format_RGB32), act);
    else
        Export(act);
    const QString question = QFileInfo(target).fileName() + QStringLiteral(" already exists.\nDo you want to replace it?");
    QCOMPARE(asked, QStringList({question, question}));
    QCOMPARE(boxOwner, fileDialog);
    QCOMPARE(afterNo, QByteArray("before"));
    QVERIFY(openAfterNo);
    QVERIFY(Contents(target).startsWith(picture ? QByteArray("\x89PNG") : QByteArray("GIMP Palette\n")));
}

void TestHueExporter::failedWriteShowsTheErrorBox_data()
{
    QTest::addColumn<bool>("picture");

    QTest::newRow("an export") << false;
    QTest::newRow("a picture") << true;
}

// The tests run as root, for whom no folder is closed: the folder named is
// one that is not there.
void TestHueExporter::failedWriteShowsTheErrorBox()
{
    QFETCH(bool, picture);

    const QString typed = m_dir->filePath(QStringLiteral("gone/mine"));
    const auto type = [&](QFileDialog *d) { TypeFileName(d, typed); };
    const QString text = ErrorBoxAfter([&] {
        if (picture)
            Save(QImage(2, 2, QImage::Format_RGB32), type);
        else
            Export(type);
    });
    const QString prefix = QStringLiteral("Cannot write file ") + typed + (picture ? QStringLiteral(".png: ") : QStringLiteral(".gpl: "));
    QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size() + 1 && text.endsWith(u'.'), qPrintable(text));
    QCOMPARE(Listing(m_dir->path()), QStringList());
}

// Several hues are offered as "hues" in the type chosen last, and written
// in their order as one palette named for what was searched; a hue the
// table no longer holds once the dialog is accepted is left out.
void TestHueExporter::exportsSeveralHues()
{
    THueEntry other{};
    std::fill_n(other.Colors, 32, std::uint16_t(0x7FFF));
    const auto entryOf = [&](int hue) -> const THueEntry * {
        return hue == Hue ? &m_entry : hue == 4 ? &other : nullptr;
    };
    Offer offer;
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        offer = OfferOf(d);
        ChooseType(d, 3);
        TypeFileName(d, QStringLiteral("found"));
    });
    CallEventHandler([&] { m_exporter->ExportHues(m_owner.get(), QStringLiteral("ember"), {4, 900, Hue}, entryOf); });
    QVERIFY(dialog.Done());
    QCOMPARE(offer.title, QStringLiteral("Export these hues"));
    QCOMPARE(offer.filters, HueTypes);
    QCOMPARE(offer.name, QStringLiteral("hues.gpl"));
    QByteArray expected = QByteArray("F8F8F8\n").repeated(32);
    for (int k = 0; k < 32; ++k)
        expected += QByteArray::number(k * 8, 16).toUpper().rightJustified(6, '0') + '\n';
    QCOMPARE(Contents(m_dir->filePath(QStringLiteral("found.hex"))), expected);

    // The palette names the search and each colour's hue.
    WhenShown<QFileDialog> again([&](QFileDialog *d) { TypeFileName(d, QStringLiteral("found.gpl")); });
    CallEventHandler([&] { m_exporter->ExportHues(m_owner.get(), QStringLiteral("ember"), {Hue, 4}, entryOf); });
    QVERIFY(again.Done());
    const QList<QByteArray> lines = Contents(m_dir->filePath(QStringLiteral("found.gpl"))).split('\n');
    QCOMPARE(lines.size(), 4 + 64 + 1);
    QCOMPARE(lines[1], QByteArray("Name: ember"));
    QCOMPARE(lines[4], QByteArray("  0   0   0\t1234 (0x4D2) colour 0"));
    QCOMPARE(lines[4 + 32], QByteArray("248 248 248\t5 (0x5) colour 0"));
}

// As for one hue, the hues file shown is refused in a box over the dialog,
// which stays open for another name.
void TestHueExporter::severalHuesRefuseTheLoadedFile()
{
    const QString hues = m_dir->filePath(QStringLiteral("hues.mul"));
    {
        QFile file(hues);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the hues") == 8);
    }
    m_exporter->LoadedFile = [hues] { return QFile::encodeName(hues).toStdString(); };
    QString firstBox = QStringLiteral("(no box)");
    bool stayedOpen = false;
    WhenShown<QMessageBox> box([&](QMessageBox *b) {
        firstBox = b->text();
        QTest::keyClick(b, Qt::Key_Return);
    });
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        TypeFileName(d, hues);
        stayedOpen = d->isVisible();
        TypeFileName(d, QStringLiteral("other.txt"));
    });
    CallEventHandler([&] {
        m_exporter->ExportHues(m_owner.get(), QStringLiteral("ember"), {Hue}, [this](int) { return &m_entry; });
    });
    QVERIFY(dialog.Done());
    QVERIFY(box.Done());
    QCOMPARE(firstBox, QStringLiteral("Will not write over the hues file being shown: ") + hues + u'.');
    QVERIFY(stayedOpen);
    QCOMPARE(Contents(hues), QByteArray("the hues"));
    QVERIFY(Contents(m_dir->filePath(QStringLiteral("other.txt"))).startsWith("1234 (0x4D2) Ember\n"));
}

void TestHueExporter::theComparedFileIsRefusedAsItIsWritten_data()
{
    QTest::addColumn<bool>("several");

    QTest::newRow("one hue") << false;
    QTest::newRow("several hues") << true;
}

// A name that is free when the dialog is accepted, and a link to the file
// compared with by the time it is written: the writer refuses it, and the
// file compared keeps its bytes.
void TestHueExporter::theComparedFileIsRefusedAsItIsWritten()
{
    QFETCH(bool, several);

    const QString theirs = m_dir->filePath(QStringLiteral("theirs.mul"));
    {
        QFile file(theirs);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the hues") == 8);
    }
    THueFileContents read;
    ReadHueFile(QFile::encodeName(theirs).toStdString(), read);
    m_exporter->ComparedFile = [theirs, stamp = read.Stamp] {
        return TComparedKept{QFile::encodeName(theirs).toStdString(), stamp};
    };
    const QString late = m_dir->filePath(QStringLiteral("late.gpl"));
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) {
        TypeFileName(d, late);
        QVERIFY(QFile::link(theirs, late));
    });
    const QString text = ErrorBoxAfter([&] {
        CallEventHandler([&] {
            if (several)
                m_exporter->ExportHues(m_owner.get(), QStringLiteral("ember"), {Hue}, [this](int) { return &m_entry; });
            else
                m_exporter->ExportHue(m_owner.get(), Hue, [this](int) { return &m_entry; });
        });
    });
    QVERIFY(dialog.Done());
    QVERIFY2(text.startsWith(QStringLiteral("Will not write over the file being compared: ")), qPrintable(text));
    QCOMPARE(Contents(theirs), QByteArray("the hues"));
}

HUE_TEST_MAIN(TestHueExporter)
#include "tst_hue_exporter.moc"
