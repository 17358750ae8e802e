// Changing hues in the running viewer: each kind of change through the path
// a user takes (the colour dialog, the name typed, the ramp, a paste, an
// import), undo and redo in every window, and every view of the table
// showing the change at once.
#include "hue_blend.h"
#include "hue_details.h"
#include "hue_document.h"
#include "hue_editor.h"
#include "hue_encode.h"
#include "hue_fixture.h"
#include "hue_formats.h"
#include "hue_preview.h"
#include "hue_sheet.h"
#include "hue_sheet_images.h"
#include "hue_table_window.h"
#include "hue_text_read.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "image_checks.h"
#include "main_window_driver.h"
#include "name_field.h"
#include "palette_read.h"
#include "picture_file.h"

#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// The fixture: five groups, so the sheet's first view shows hues 0 to 23.
constexpr int Groups = 5;
// The hue most tests change: group 1, place 5.
constexpr int Target = 13;
// Words with bit 15 set in the target, which every change of colour keeps.
constexpr int HighBitColors[] = {0, 7, 31};

HueFileBuilder EditFile(int salt)
{
    HueFileBuilder file(Groups, salt);
    for (const int k : HighBitColors)
        file.color(Target / 8, Target % 8, k, std::uint16_t(0x8000 | HueFileBuilder::fixtureColor(1, 5, k, salt)));
    // A name with a letter of code page 437 and a zero byte inside, shown as a blank.
    file.name(Target / 8, Target % 8, std::string_view("Pl\x82in\0odd", 10));
    return file;
}

const THueEntry &Entry(int hue)
{
    const THueEntry *entry = ShownHue(HueGroups, hue);
    if (!entry)
        qFatal("the table has no hue %d", hue);
    return *entry;
}

THueWindows &Windows()
{
    return Form1->HueActions->Windows();
}

QWidget *Window(const QString &which)
{
    if (which == QLatin1String("details"))
        return Windows().Details();
    if (which == QLatin1String("table"))
        return Windows().Table();
    if (which == QLatin1String("preview"))
        return Windows().Preview();
    return Form1;
}

// Marks hue, on the sheet's first view, with a click in the main window.
void Mark(int hue)
{
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    ClickInBox(QPoint(10, RowTopOf(hue, 0) + 5));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(hue));
}

// Opens a window with its key from the main window, and makes it active.
void Open(const QString &which)
{
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    if (which == QLatin1String("details"))
        PressKeys(Qt::CTRL | Qt::Key_I);
    else if (which == QLatin1String("table"))
        PressKeys(Qt::CTRL | Qt::Key_T);
    else if (which == QLatin1String("preview"))
        PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QWidget *window = Window(which);
    QVERIFY(window && window->isVisible());
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// What a box showed: its text and the window it belongs to; nothing shown
// within a few seconds of the action leaves shown false.
struct BoxSeen {
    bool shown = false;
    QString text;
    QWidget *owner = nullptr;
};

BoxSeen BoxAfter(const std::function<void()> &action)
{
    BoxSeen seen;
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        seen.shown = true;
        seen.text = b->text();
        seen.owner = b->parentWidget();
    });
    action();
    // Checked by the caller: a box that never showed leaves shown false.
    if (!QTest::qWaitFor([&] { return box.Done(); }, 5000))
        seen.shown = false;
    return seen;
}

// Chooses path in the import dialog that Ctrl+Shift+I opens.
void Import(const QString &path)
{
    WhenShown<QFileDialog> dialog([&](QFileDialog *d) { TypeFileName(d, path); });
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QVERIFY(dialog.Done());
}

void Paste(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    PressKeys(Qt::CTRL | Qt::Key_V);
}

// The words of entry as they are after colours (as shown) are taken into
// it: each colour's 15 bits, with entry's own bit 15.
THueWords TakenColors(const THueEntry &from, const THueEntry &into)
{
    THueWords words{};
    for (int k = 0; k < HueColorsPerEntry; ++k)
        words[k] = std::uint16_t((from.Colors[k] & 0x7FFF) | (into.Colors[k] & 0x8000));
    return words;
}

THueWords WordsOfEntry(const THueEntry &entry)
{
    return ContentsOf(entry).Colors;
}

// The copy text of a hue with these shown colours, the colours split by
// separator.
QString CopyText(int hue, const QString &name, const THueColors &colors, const QString &separator)
{
    QStringList words;
    for (const QRgb colour : colors)
        words << RgbText(colour);
    return HueLabelString(hue) + (name.isEmpty() ? QString() : u' ' + name) + u'\n' + words.join(separator);
}

// Shown colours of the fixture's hue 2 of salt 40, as #RRGGBB rounds them.
THueColors SourceColors()
{
    THueColors colors{};
    for (int k = 0; k < HueColorsPerEntry; ++k)
        colors[k] = ShownRgb(HueFileBuilder::fixtureColor(0, 2, k, 40));
    return colors;
}

// Whether the sheet's three bitmaps are those of a drawing of the table as
// it is now, on fresh bitmaps, at the view and with the blanking given; the
// first difference otherwise.
QString SheetDiffersFromAFreshDrawing(int first, int blanking)
{
    THueSheetImages fresh(Form1->screen());
    fresh.Draw(first, std::string(std::size_t(blanking), ' '));
    const QList<std::pair<const TImage *, const TImage *>> pairs = {
        {Form1->Image2, &fresh.Scratch}, {Form1->Image3, &fresh.Sheet}, {Form1->Image1, &fresh.Labels}};
    for (const auto &[shown, expected] : pairs) {
        if (const QString fault = FirstDifference(shown->Bitmap(), expected->Bitmap()); !fault.isEmpty())
            return shown->objectName() + QStringLiteral(": ") + fault;
    }
    return {};
}

QImage Strip(int width, int height)
{
    QImage strip(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            strip.setPixel(x, y, qRgb(x % 256, 255 - x % 256, 40));
    return strip;
}

QByteArray PngOf(const QImage &picture)
{
    QString error;
    return PngBytes(picture, error);
}

QByteArray Greys(int count, bool hex)
{
    QByteArray text = hex ? QByteArray() : QByteArray("JASC-PAL\n0100\n") + QByteArray::number(count) + '\n';
    for (int i = 0; i < count; ++i) {
        const int grey = count == 1 ? 0 : i * 255 / (count - 1);
        text += hex ? QByteArray::number(qRgb(grey, grey, grey) & 0xFFFFFF, 16).rightJustified(6, '0') + '\n'
                    : QByteArray::number(grey) + ' ' + QByteArray::number(grey) + ' ' + QByteArray::number(grey) + '\n';
    }
    return text;
}

} // namespace

class TestHueEdits : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pasteOfACopy_data();
    void pasteOfACopy();
    void pasteAcceptsAnySpacing_data();
    void pasteAcceptsAnySpacing();
    void malformedPasteIsRefused_data();
    void malformedPasteIsRefused();
    void nothingMarkedNothingChanges();
    void importDialog_data();
    void importDialog();
    void importEachType_data();
    void importEachType();
    void refusedImport_data();
    void refusedImport();
    void changesOfTheDetails();
    void undoAndRedoInEveryWindow_data();
    void undoAndRedoInEveryWindow();
    void everyViewShowsTheChange_data();
    void everyViewShowsTheChange();
    void aHueOutOfViewShowsOnceScrolledTo();
    void colourSearchRanksTheChangedTable();

private:
    QString Write(const HueFileBuilder &file, const QString &name = QStringLiteral("hues.mul"))
    {
        return file.writeTo(m_dir.path(), name);
    }
    QString WriteFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        WriteBytes(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
        return path;
    }

    QTemporaryDir m_dir;
};

void TestHueEdits::init()
{
    QVERIFY(m_dir.isValid());
    // Pictures are decoded by the viewer's own program, which this test is not.
    PictureReadDefaults().Program = QStringLiteral(HUE_VIEWER_PROGRAM);
    QVERIFY(OpenMainWindow());
    LoadThroughDialog(Write(EditFile(1)));
}

void TestHueEdits::cleanup()
{
    CloseMainWindow();
}

void TestHueEdits::pasteOfACopy_data()
{
    QTest::addColumn<bool>("otherFile");
    QTest::newRow("in the same file") << false;
    QTest::newRow("into another file") << true;
}

// Ctrl+C then Ctrl+V onto another hue gives that hue the same colours and
// the same name as shown; its own bit 15 of each word and its unused bytes
// are kept. A copy taken before loading another file pastes alike.
void TestHueEdits::pasteOfACopy()
{
    QFETCH(bool, otherFile);

    Mark(Target);
    PressKeys(Qt::CTRL | Qt::Key_C);
    const THueEntry copied = Entry(Target);
    if (otherFile)
        LoadThroughDialog(Write(EditFile(2), QStringLiteral("other.mul")));
    const int into = 4;
    Mark(into);
    const THueEntry before = Entry(into);
    Paste(QGuiApplication::clipboard()->text());

    const THueEntry &after = Entry(into);
    QCOMPARE(WordsOfEntry(after), TakenColors(copied, before));
    QCOMPARE(HueNameText(after), HueNameText(copied));
    // The zero byte inside the name shows as a blank, and is pasted as one.
    QCOMPARE(QByteArray(after.Name, HueNameLength), QByteArray("Pl\x82in odd") + QByteArray(11, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(after.Unused), 4),
             QByteArray(reinterpret_cast<const char *>(before.Unused), 4));
    QVERIFY(Form1->HueEditor->IsModified());
}

void TestHueEdits::pasteAcceptsAnySpacing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");

    const THueColors colors = SourceColors();
    const QString label = HueLabelString(30);
    QTest::newRow("one line") << CopyText(30, "Sea", colors, " ") << "Sea";
    QTest::newRow("32 lines") << CopyText(30, "Sea", colors, "\n") << "Sea";
    QTest::newRow("tabs, carriage returns and blanks around")
        << QStringLiteral("\n  ") + CopyText(30, "Sea \t", colors, "\t\r\n ") + QStringLiteral("  \n") << "Sea";
    QTest::newRow("a label alone: an empty name") << CopyText(30, {}, colors, " ") << "";
    QTest::newRow("a label of another hue") << CopyText(2000, "Far sea", colors, " ") << "Far sea";
}

// Colours on one line or on 32, split by any white space, and white space
// around the whole, are pasted; trailing blanks of the name are dropped.
void TestHueEdits::pasteAcceptsAnySpacing()
{
    QFETCH(QString, text);
    QFETCH(QString, name);

    Mark(Target);
    Paste(text);
    const THueEntry &after = Entry(Target);
    const THueColors colors = SourceColors();
    for (int k = 0; k < HueColorsPerEntry; ++k)
        QCOMPARE(ShownRgb(after.Colors[k]), colors[k]);
    for (const int k : HighBitColors)
        QVERIFY(after.Colors[k] & 0x8000);
    QCOMPARE(HueNameText(after), name);
}

void TestHueEdits::malformedPasteIsRefused_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("text");

    const THueColors colors = SourceColors();
    const QString good = CopyText(Target, "Sea", colors, " ");
    QTest::newRow("plain text, main") << "main" << "before";
    QTest::newRow("empty, details") << "details" << "";
    QTest::newRow("a label alone, table") << "table" << HueLabelString(Target);
    QTest::newRow("31 colours, preview") << "preview" << good.left(good.size() - 8);
    QTest::newRow("33 colours, main") << "main" << good + " #000000";
    QTest::newRow("a colour of five digits, details") << "details" << good.left(good.size() - 1);
    QTest::newRow("no label, table") << "table" << "Sea\n" + good.section(u'\n', 1);
    QTest::newRow("a name outside code page 437, preview") << "preview" << CopyText(Target, "Sea \u20AC", colors, " ");
    QTest::newRow("a name of 21 characters, main") << "main" << CopyText(Target, "123456789012345678901", colors, " ");
}

// Text that is no copy of a hue is refused in a box over the window of the
// key, and nothing changes: no byte, no step to undo.
void TestHueEdits::malformedPasteIsRefused()
{
    QFETCH(QString, window);
    QFETCH(QString, text);

    Mark(Target);
    Open(window);
    const std::string bytes = LoadedBytes();
    const BoxSeen box = BoxAfter([&] { Paste(text); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, ClipboardHoldsNoHueText());
    QCOMPARE(box.text, QStringLiteral("The clipboard holds no hue"));
    QCOMPARE(box.owner, Window(window));
    QVERIFY(LoadedBytes() == bytes);
    QVERIFY(!Form1->HueEditor->IsModified());
    QVERIFY(!Form1->HueEditor->Document().CanUndo());
}

// With nothing marked, Ctrl+V and Ctrl+Shift+I do nothing: no change, no
// box, no dialog.
void TestHueEdits::nothingMarkedNothingChanges()
{
    QGuiApplication::clipboard()->setText(CopyText(Target, "Sea", SourceColors(), " "));
    const std::string bytes = LoadedBytes();
    PressKeys(Qt::CTRL | Qt::Key_V);
    QGuiApplication::clipboard()->setText(QStringLiteral("no hue"));
    PressKeys(Qt::CTRL | Qt::Key_V);
    WhenShown<QFileDialog> none([](QFileDialog *) {});
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QCoreApplication::processEvents();
    QVERIFY(!none.Done());
    QVERIFY(LoadedBytes() == bytes);
    QVERIFY(!Form1->HueEditor->IsModified());
}

void TestHueEdits::importDialog_data()
{
    undoAndRedoInEveryWindow_data();
}

// Ctrl+Shift+I opens the import dialog over the window of the key, with
// every type the import reads; a cancel changes nothing, and the next
// dialog offers the file chosen last.
void TestHueEdits::importDialog()
{
    QFETCH(QString, window);

    Mark(Target);
    Open(window);
    const std::string before = LoadedBytes();
    QString title;
    QStringList filters;
    QWidget *over = nullptr;
    WhenShown<QFileDialog> cancelled([&](QFileDialog *d) {
        title = d->windowTitle();
        filters = d->nameFilters();
        over = d->parentWidget();
        ClickCancel(d);
    });
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QVERIFY(cancelled.Done());
    QCOMPARE(title, QStringLiteral("Import hue"));
    QCOMPARE(filters, ImportNameFilters());
    QCOMPARE(over, Window(window));
    QVERIFY(LoadedBytes() == before);
    QTRY_COMPARE(QApplication::activeWindow(), Window(window));

    const QString chosen = WriteFile(QStringLiteral("two.hex"), Greys(2, true));
    Import(chosen);
    QVERIFY(LoadedBytes() != before);
    QString offered;
    WhenShown<QFileDialog> again([&](QFileDialog *d) {
        offered = d->selectedFiles().value(0);
        ClickCancel(d);
    });
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_I);
    QVERIFY(again.Done());
    QCOMPARE(offered, chosen);
}

void TestHueEdits::importEachType_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    // The palette's colours, when it has other than the 32 of hue 2 of the
    // source file.
    QTest::addColumn<std::vector<QRgb>>("palette");

    const THueEntry source = HueFileBuilder(1, 40).groups()[0].Entries[2];
    for (const THueFormatType &type : HueFormatTypes) {
        const QString name = QStringLiteral("palette.") + QString::fromLatin1(type.Suffix);
        QTest::newRow(type.Suffix) << name << HueFileBytes(type.Format, 2, source) << std::vector<QRgb>();
    }
    QTest::newRow("a GIMP palette named .txt") << "gimp.txt" << HueFileBytes(THueFormat::Palette, 2, source)
                                               << std::vector<QRgb>();

    std::vector<QRgb> two{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    QTest::newRow("2 greys, .hex") << "two.hex" << Greys(2, true) << two;
    std::vector<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.push_back(qRgb(i, i, i));
    QTest::newRow("256 greys, .pal") << "greys.pal" << Greys(256, false) << greys;
    std::vector<QRgb> strip;
    for (int x = 0; x < 200; ++x)
        strip.push_back(Strip(200, 1).pixel(x, 0));
    QTest::newRow("a PNG strip of 200") << "strip.png" << PngOf(Strip(200, 1)) << strip;
}

// Ctrl+Shift+I reads each type the export writes, and the other palettes,
// into the marked hue's colours: 32 colours exactly as shown, other counts
// spread over the 32 by the formula; the name stays, and bit 15 of each word.
void TestHueEdits::importEachType()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(std::vector<QRgb>, palette);

    Mark(Target);
    const THueEntry before = Entry(Target);
    Import(WriteFile(fileName, bytes));
    const THueEntry &after = Entry(Target);
    const THueEntry source = HueFileBuilder(1, 40).groups()[0].Entries[2];
    QCOMPARE(WordsOfEntry(after), palette.empty() ? TakenColors(source, before) : WordsOf(SpreadOverHue(palette), before));
    QCOMPARE(QByteArray(after.Name, HueNameLength), QByteArray(before.Name, HueNameLength));
    QVERIFY(Form1->HueEditor->IsModified());
}

void TestHueEdits::refusedImport_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes"); // null: a FIFO
    QTest::addColumn<QString>("reason");

    QTest::newRow("a FIFO, main") << "main" << "fifo.hex" << QByteArray() << "not a regular file";
    QTest::newRow("over 1 MiB, details") << "details" << "large.hex" << QByteArray(MaxPaletteFileBytes + 1, '0')
                                        << "larger than 1 MiB";
    QTest::newRow("no palette, table") << "table" << "words.txt" << QByteArray("hello\n") << "not a palette";
    QTest::newRow("one colour, preview") << "preview" << "one.hex" << Greys(1, true) << "too few colours";
    QTest::newRow("257 colours, main") << "main" << "many.hex" << Greys(257, true) << "too many colours";
    QTest::newRow("line 3, details") << "details" << "bad.hex" << QByteArray("#000000\n\nnope\n")
                                    << "line 3 is not a colour";
    QTest::newRow("a PNG of 40 x 2, table") << "table" << "square.png" << PngOf(Strip(40, 2)) << "not a palette";
    QTest::newRow("a PNG of 1 x 1, preview") << "preview" << "dot.png" << PngOf(Strip(1, 1)) << "too few colours";
    QTest::newRow("a PNG of 257 x 1, main") << "main" << "long.png" << PngOf(Strip(257, 1)) << "too many colours";
    QTest::newRow("a PNG cut after its header, details") << "details" << "cut.png" << PngOf(Strip(32, 1)).left(40)
                                                        << "not a palette";
}

// A file that is no palette is refused in a box over the window of the key,
// naming the file and the fault, and nothing changes.
void TestHueEdits::refusedImport()
{
    QFETCH(QString, window);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    QString path = m_dir.filePath(fileName);
    if (bytes.isNull())
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        path = WriteFile(fileName, bytes);
    Mark(Target);
    Open(window);
    const std::string before = LoadedBytes();
    const BoxSeen box = BoxAfter([&] { Import(path); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, QStringLiteral("Cannot import ") + fileName + QStringLiteral(": ") + reason);
    QCOMPARE(box.owner, Window(window));
    QVERIFY(LoadedBytes() == before);
    QVERIFY(!Form1->HueEditor->IsModified());
}

// The details window's changes, each through its own path and each one step:
// the colour dialog's colour, a name typed, a ramp; a name the code page
// cannot hold is refused. Undo takes them back one by one, and redo makes
// them again.
void TestHueEdits::changesOfTheDetails()
{
    Mark(Target);
    Open(QStringLiteral("details"));
    THueDetails *details = Windows().Details();
    const auto swatch = [details](int k) { return details->findChild<QWidget *>(QStringLiteral("Swatch%1").arg(k)); };
    std::vector<std::string> states{LoadedBytes()};
    // Keys for what a keyboard types, the rest inserted as an input method would.
    const auto type = [details](const QString &text) {
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(details->NameField->Edit, c.toLatin1());
            else
                details->NameField->Edit->insert(QString(c));
        }
    };

    const QColor chosen(0x12, 0xAB, 0xEF);
    const std::uint16_t before7 = Entry(Target).Colors[7];
    WhenShown<QColorDialog> dialog([&](QColorDialog *d) {
        d->setCurrentColor(chosen);
        d->accept();
    });
    QTest::mouseDClick(swatch(7), Qt::LeftButton);
    QVERIFY(dialog.Done());
    QCOMPARE(Entry(Target).Colors[7], ColorWord(chosen.rgb(), before7));
    QCOMPARE(Entry(Target).Colors[7], std::uint16_t(0x8000 | 2 << 10 | 21 << 5 | 30));
    states.push_back(LoadedBytes());

    PressKeys(QKeyCombination(Qt::Key_F2));
    QTRY_VERIFY(details->NameField->Edit->hasFocus());
    details->NameField->Edit->selectAll();
    type(QStringLiteral("D\u00E9ep \u2591"));
    // While the name is edited, Ctrl+Z is the field's.
    PressKeys(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Entry(Target).Colors[7], ColorWord(chosen.rgb(), before7));
    QVERIFY(details->NameField->Editing());
    details->NameField->Edit->selectAll();
    type(QStringLiteral("D\u00E9ep \u2591"));
    PressKeys(QKeyCombination(Qt::Key_Return));
    QCOMPARE(QByteArray(Entry(Target).Name, HueNameLength), QByteArray("D\x82" "ep \xB0") + QByteArray(14, '\0'));
    QCOMPARE(details->windowTitle(), HueLabelString(Target) + QStringLiteral(" D\u00E9ep \u2591"));
    states.push_back(LoadedBytes());

    PressKeys(QKeyCombination(Qt::Key_F2));
    QTRY_VERIFY(details->NameField->Edit->hasFocus());
    details->NameField->Edit->selectAll();
    type(QStringLiteral("Sea\u20AC"));
    const BoxSeen refused = BoxAfter([] { PressKeys(QKeyCombination(Qt::Key_Return)); });
    QVERIFY(refused.shown);
    QCOMPARE(refused.text, QStringLiteral("The name cannot hold \u20AC"));
    QVERIFY(LoadedBytes() == states.back());
    PressKeys(QKeyCombination(Qt::Key_Escape));
    QVERIFY(!details->NameField->Editing());

    const THueEntry beforeRamp = Entry(Target);
    QTest::mouseClick(swatch(20), Qt::LeftButton);
    QTest::mouseClick(swatch(3), Qt::LeftButton, Qt::ControlModifier);
    PressKeys(Qt::CTRL | Qt::Key_R);
    QCOMPARE(WordsOfEntry(Entry(Target)), RampWords(beforeRamp, 3, 20));
    QVERIFY(WordsOfEntry(Entry(Target)) != WordsOfEntry(beforeRamp));
    states.push_back(LoadedBytes());

    for (std::size_t step = states.size() - 1; step > 0; --step) {
        PressKeys(Qt::CTRL | Qt::Key_Z);
        QVERIFY2(LoadedBytes() == states[step - 1], qPrintable(QStringLiteral("undo to state %1").arg(step - 1)));
    }
    QVERIFY(!Form1->HueEditor->IsModified());
    for (std::size_t step = 1; step < states.size(); ++step) {
        PressKeys(step % 2 ? (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) : (Qt::CTRL | Qt::Key_Y));
        QVERIFY2(LoadedBytes() == states[step], qPrintable(QStringLiteral("redo to state %1").arg(step)));
    }
    QCOMPARE(details->windowTitle(), HueLabelString(Target) + QStringLiteral(" D\u00E9ep \u2591"));
}

void TestHueEdits::undoAndRedoInEveryWindow_data()
{
    AddWindowRows();
}

// A paste and an import, undone and redone in any window: each key takes
// one step, whichever hue it changed; a new change drops what could be
// redone.
void TestHueEdits::undoAndRedoInEveryWindow()
{
    QFETCH(QString, window);

    std::vector<std::string> states{LoadedBytes()};
    Mark(Target);
    Paste(CopyText(Target, "Sea", SourceColors(), " "));
    states.push_back(LoadedBytes());
    Mark(2);
    Import(WriteFile(QStringLiteral("two.hex"), Greys(2, true)));
    states.push_back(LoadedBytes());
    QVERIFY(states[0] != states[1] && states[1] != states[2]);

    Open(window);
    const QList<std::pair<QKeyCombination, std::size_t>> steps = {
        {Qt::CTRL | Qt::Key_Z, 1}, {Qt::CTRL | Qt::Key_Z, 0}, {Qt::CTRL | Qt::Key_Z, 0},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 1}, {Qt::CTRL | Qt::Key_Y, 2}, {Qt::CTRL | Qt::Key_Y, 2},
        {Qt::CTRL | Qt::Key_Z, 1}};
    for (const auto &[keys, state] : steps) {
        PressKeys(keys);
        QVERIFY2(LoadedBytes() == states[state],
                 qPrintable(QKeySequence(keys).toString() + QStringLiteral(" to state %1").arg(state)));
        QCOMPARE(QApplication::activeWindow(), Window(window));
    }
    QVERIFY(Form1->HueEditor->IsModified());

    // A new change after an undo: nothing is left to redo.
    Paste(HueCopyText(4, Entry(4)));
    const std::string changed = LoadedBytes();
    PressKeys(Qt::CTRL | Qt::Key_Y);
    QVERIFY(LoadedBytes() == changed);
    PressKeys(Qt::CTRL | Qt::Key_Z);
    QVERIFY(LoadedBytes() == states[1]);
}

void TestHueEdits::everyViewShowsTheChange_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("hue");
    QTest::newRow("after the load") << 0 << Target;
    QTest::newRow("after a scroll") << 1 << 30;
}

// A change shows at once wherever the hue is shown: the sheet is the fresh
// drawing of the changed table at its view, with the mark's outline where it
// was; the Hue table, the details and the Preview show the new colours and
// name; an undo shows the same way.
void TestHueEdits::everyViewShowsTheChange()
{
    QFETCH(int, view);
    QFETCH(int, hue);

    Mark(8);
    Open(QStringLiteral("table"));
    Open(QStringLiteral("preview"));
    Open(QStringLiteral("details"));
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    Form1->ScrollBar1->ScrollTo(view);
    const int blanking = view == 0 ? LoadBlanking : ScrollBlanking;
    const QString freshBefore = SheetDiffersFromAFreshDrawing(view, blanking);

    ClickInBox(QPoint(10, RowTopOf(hue, view) + 5));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(hue));
    const std::vector<int> outline = MarkedRowsAt(300);
    QCOMPARE(outline, OutlineRows(RowTopOf(hue, view)));
    Paste(CopyText(hue, "New name", SourceColors(), " "));

    const THueEntry &entry = Entry(hue);
    QCOMPARE(ShownRgb(entry.Colors[0]), SourceColors()[0]);
    const QString fault = SheetDiffersFromAFreshDrawing(view, blanking);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The sheet before the change matched its own fresh drawing too, so the
    // drawing compared with is the changed table's.
    QVERIFY2(freshBefore.isEmpty(), qPrintable(freshBefore));
    QCOMPARE(MarkedRowsAt(300), outline);

    THueTableWindow *table = Windows().Table();
    for (const int k : {0, 17, 31})
        QCOMPARE(table->Image().pixel(table->Layout().BlockRect(hue, k).topLeft()), ShownRgb(entry.Colors[k]));
    THueDetails *details = Windows().Details();
    QCOMPARE(details->Hue(), hue);
    QCOMPARE(details->NameLabel->text(), QStringLiteral("New name"));
    QCOMPARE(details->findChild<QLabel *>(QStringLiteral("Word17"))->text(), ColorWordText(entry.Colors[17]));
    THuePreview *preview = Windows().Preview();
    QCOMPARE(preview->HueLabel->text(), QStringLiteral("Hue ") + HueLabelAndName(hue, entry));
    const auto recoloured = [preview](int grey) {
        const QImage &picture = preview->Picture();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == qRgb(grey, grey, grey))
                    return std::optional<QRgb>(preview->Recoloured().pixel(x, y));
        return std::optional<QRgb>();
    };
    QTRY_COMPARE(recoloured(0), std::optional<QRgb>(SourceColors()[0]));

    PressKeys(Qt::CTRL | Qt::Key_Z);
    const QString undone = SheetDiffersFromAFreshDrawing(view, blanking);
    QVERIFY2(undone.isEmpty(), qPrintable(undone));
    QCOMPARE(details->NameLabel->text(), HueNameText(Entry(hue)));
    QVERIFY(details->NameLabel->text() != QStringLiteral("New name"));
    QTRY_COMPARE(recoloured(0), std::optional<QRgb>(ShownRgb(Entry(hue).Colors[0])));
    QCOMPARE(table->Image().pixel(table->Layout().BlockRect(hue, 17).topLeft()), ShownRgb(Entry(hue).Colors[17]));
}

// A change of a hue the sheet does not show leaves the sheet as drawn; the
// view that shows the hue draws its new colours.
void TestHueEdits::aHueOutOfViewShowsOnceScrolledTo()
{
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_G, QStringLiteral("36"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(35));
    Form1->ScrollBar1->ScrollTo(0);
    const QImage sheet = Form1->Image3->Bitmap();
    Paste(CopyText(35, "Far", SourceColors(), " "));
    QCOMPARE(ShownRgb(Entry(35).Colors[0]), SourceColors()[0]);
    QCOMPARE(Form1->Image3->Bitmap(), sheet);

    Form1->ScrollBar1->ScrollTo(Groups - GroupsShown);
    const QString fault = SheetDiffersFromAFreshDrawing(Groups - GroupsShown, ScrollBlanking);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const int top = *HueRowTop(35, Groups - GroupsShown);
    QCOMPARE(Form1->Image3->Bitmap().pixel(SwatchLeft + 1, top + 1), SourceColors()[0]);
}

// A colour search walked before a change ranks the changed table on its
// next use: a hue that now holds the colour searched comes first, and the
// details show its distance as none.
void TestHueEdits::colourSearchRanksTheChangedTable()
{
    HueFileBuilder file(40, 7);
    file.color(10, 3, 5, 0x7C00);
    LoadThroughDialog(Write(file, QStringLiteral("search.mul")));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#F80000"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(83));

    // Hue 4 takes the colour exactly, and ranks before 83 by its number.
    FindWith(Qt::CTRL | Qt::Key_G, QStringLiteral("5"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(4));
    THueColors colors = SourceColors();
    colors[9] = qRgb(0xF8, 0, 0);
    Paste(CopyText(4, "Red", colors, " "));
    QCOMPARE(Entry(4).Colors[9] & 0x7FFF, 0x7C00);

    PressKeys(Qt::CTRL | Qt::Key_I);
    QTRY_VERIFY(Windows().Details() && Windows().Details()->isVisible());
    QCOMPARE(Windows().Details()->MatchLabel->text(), QStringLiteral("\u0394E 0.0"));
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    PressKeys(QKeyCombination(Qt::Key_Escape));
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(4));
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(83));
}

HUE_TEST_MAIN(TestHueEdits)
#include "tst_hue_edits.moc"
