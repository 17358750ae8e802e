#include "colour_swatch.h"
#include "hue_details.h"
#include "hue_fixture.h"
#include "hue_labels.h"
#include "name_field.h"
#include "shortcut.h"
#include "widget_driver.h"

#include <QClipboard>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Hue 10 (index 9) of a two-group table, with a name of its own; hue 3 is
// another one.
constexpr int Hue = 9;
constexpr int OtherHue = 3;

THueGroups TestTable()
{
    HueFileBuilder file(2, 7);
    file.name(Hue / HuesPerGroup, Hue % HuesPerGroup, "Sea green");
    return THueGroups(file.groups().begin(), file.groups().end());
}

QString ColourText(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

// A step of TestHueDetailsWindow::SelectBy.
struct TStep {
    bool Key = false;
    bool Ctrl = false;
    int K = 0;
};

std::vector<TStep> Steps(const QString &text)
{
    std::vector<TStep> steps;
    for (const QString &step : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = step.trimmed().split(u' ');
        steps.push_back({words[0].endsWith(QStringLiteral("space")), words[0].startsWith(QStringLiteral("ctrl+")),
                         words[1].toInt()});
    }
    return steps;
}

std::vector<int> Numbers(const QString &text)
{
    std::vector<int> numbers;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        numbers.push_back(word.toInt());
    return numbers;
}

// The device pixels of a swatch drawn at ratio whose distance from the
// nearest edge lies in [from, from + width) logical pixels.
bool InBand(int x, int y, QSize device, int ratio, int from, int width)
{
    const int edge = std::min({x, y, device.width() - 1 - x, device.height() - 1 - y});
    return edge >= from * ratio && edge < (from + width) * ratio;
}

QScreen *ScreenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

QString RectText(const QRect &rect)
{
    return QStringLiteral("%1 x %2 at %3, %4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// Where child lies in ancestor's coordinates.
QRect RectIn(const QWidget *child, const QWidget *ancestor)
{
    return QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
}

} // namespace

enum class Opening { DoubleClick, Return, Enter };
Q_DECLARE_METATYPE(Opening)

enum class Leaving { Return, Enter, Tab, ClickOnASwatch, OtherWindow };
Q_DECLARE_METATYPE(Leaving)

class TestHueDetailsWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void selectSwatches_data();
    void selectSwatches();
    void editsLastWhileTheHueIsShown();
    void swatchMarks_data();
    void swatchMarks();
    void tabWalksTheSwatches();
    void colourDialog_data();
    void colourDialog();
    void colourTakenForTheHueShownWhenAccepted();
    void nameFieldOpens_data();
    void nameFieldOpens();
    void nameAppliedOnce_data();
    void nameAppliedOnce();
    void escapePutsTheNameBack();
    void closingAppliesTheName();
    void keysWhileTheNameIsEdited_data();
    void keysWhileTheNameIsEdited();
    void refusedName_data();
    void refusedName();
    void ramp_data();
    void ramp();
    void theOtherHueFitsALargeScreen();
    void wholeOnEveryScreen_data();
    void wholeOnEveryScreen();

private:
    TColorSwatch *Swatch(int k) const;
    // Types keys into the details window, to the control with the focus.
    void Press(QKeyCombination keys);
    // Binds keys on the details window as an action, or as a shortcut, that
    // reports "key NAME".
    void BindKey(QKeyCombination keys, const QString &name, bool asShortcut = false);
    // Clicks swatches and presses Space on them, as steps says: "click 3",
    // "ctrl+click 7", "space 6" or "ctrl+space 30", split by commas.
    void SelectBy(const QString &steps);
    void StartNameEdit();
    QString ErrorBoxAfter(const std::function<void()> &act);

    std::unique_ptr<QWidget> m_owner;
    THueDetails *m_details = nullptr;
    THueGroups m_table;
    QStringList m_reports;
    // What the name handler gives back: empty to take the name.
    QString m_refusal;
};

void TestHueDetailsWindow::initTestCase()
{
    BuildHueLabels();
}

void TestHueDetailsWindow::init()
{
    m_table = TestTable();
    m_reports.clear();
    m_refusal.clear();
    m_owner = std::make_unique<QWidget>();
    m_owner->show();
    m_details = new THueDetails(m_owner.get());
    m_details->OnSetColor = [this](int hue, int k, QRgb colour) {
        m_reports << QStringLiteral("colour %1 %2 %3").arg(hue).arg(k).arg(ColourText(colour));
    };
    // Takes the name as the application does: the table changes and the
    // window shows it again.
    m_details->OnSetName = [this](int hue, const QString &name) {
        m_reports << QStringLiteral("name %1 %2").arg(hue).arg(name);
        if (!m_refusal.isEmpty())
            return m_refusal;
        THueEntry &entry = m_table[hue / HuesPerGroup].Entries[hue % HuesPerGroup];
        std::memset(entry.Name, 0, HueNameLength);
        const QByteArray bytes = name.toLatin1();
        std::memcpy(entry.Name, bytes.constData(), std::min<qsizetype>(bytes.size(), HueNameLength));
        m_details->ShowHue(hue, m_table);
        return QString();
    };
    m_details->OnRamp = [this](int hue, int first, int last) {
        m_reports << QStringLiteral("ramp %1 %2 %3").arg(hue).arg(first).arg(last);
    };
    m_details->ShowHue(Hue, m_table);
    m_details->show();
    m_details->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_details));
}

void TestHueDetailsWindow::cleanup()
{
    m_owner.reset();
    m_details = nullptr;
}

TColorSwatch *TestHueDetailsWindow::Swatch(int k) const
{
    return m_details->findChild<TColorSwatch *>(QStringLiteral("Swatch%1").arg(k));
}

void TestHueDetailsWindow::Press(QKeyCombination keys)
{
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_details));
    QWidget *target = m_details->focusWidget() ? m_details->focusWidget() : m_details;
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

void TestHueDetailsWindow::BindKey(QKeyCombination keys, const QString &name, bool asShortcut)
{
    const auto report = [this, name] { m_reports << QStringLiteral("key ") + name; };
    if (asShortcut)
        AddShortcut(*m_details, QKeySequence(keys), report);
    else
        AddKeyAction(*m_details, name, {QKeySequence(keys)}, report);
}

void TestHueDetailsWindow::SelectBy(const QString &steps)
{
    for (const TStep &step : Steps(steps)) {
        const Qt::KeyboardModifiers modifiers = step.Ctrl ? Qt::ControlModifier : Qt::NoModifier;
        if (step.Key) {
            Swatch(step.K)->setFocus(Qt::TabFocusReason);
            Press(QKeyCombination(modifiers, Qt::Key_Space));
        } else {
            QTest::mouseClick(Swatch(step.K), Qt::LeftButton, modifiers);
        }
    }
}

void TestHueDetailsWindow::StartNameEdit()
{
    Press(Qt::Key_F2);
    QVERIFY(m_details->NameField->Editing());
    QTRY_VERIFY(m_details->NameField->Edit->hasFocus());
}

// The text of the error box that act raises, which it closes; "(no box)"
// when none shows within a few seconds.
QString TestHueDetailsWindow::ErrorBoxAfter(const std::function<void()> &act)
{
    QString text = QStringLiteral("(no box)");
    QWidget *over = nullptr;
    WhenShown<TErrorBox> box([&](TErrorBox *b) {
        text = b->text();
        over = b->parentWidget();
        b->accept();
    });
    act();
    if (!QTest::qWaitFor([&] { return box.Done(); }, 5000))
        return text;
    return over == m_details ? text : QStringLiteral("(a box over another window) ") + text;
}

void TestHueDetailsWindow::selectSwatches_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("selected");

    QTest::newRow("a click selects one") << "click 3" << "3";
    QTest::newRow("another click selects that one alone") << "click 3, click 20" << "20";
    QTest::newRow("Ctrl+click adds one") << "click 3, ctrl+click 7" << "3 7";
    QTest::newRow("Ctrl+click keeps the last two") << "click 3, ctrl+click 7, ctrl+click 1" << "7 1";
    QTest::newRow("Ctrl+click on a selected one makes it the last")
        << "click 3, ctrl+click 7, ctrl+click 3" << "7 3";
    QTest::newRow("Ctrl+click with nothing selected") << "ctrl+click 31" << "31";
    QTest::newRow("Space selects one alone") << "click 2, ctrl+click 4, space 6" << "6";
    QTest::newRow("Ctrl+Space adds, keeping the last two") << "space 6, ctrl+space 30, ctrl+space 0" << "30 0";
}

void TestHueDetailsWindow::selectSwatches()
{
    QFETCH(QString, steps);
    QFETCH(QString, selected);

    SelectBy(steps);
    const std::vector<int> expected = Numbers(selected);
    QCOMPARE(m_details->Selection(), expected);
    for (int k = 0; k < HueColorsPerEntry; ++k)
        QCOMPARE(Swatch(k)->Selected(), std::ranges::find(expected, k) != expected.end());
    QCOMPARE(m_reports, QStringList());
}

// An edit shows the same hue again and keeps the selection and a name
// being typed; another hue, or a table without the hue, drops them, and a
// hue the table lacks has nothing to select.
void TestHueDetailsWindow::editsLastWhileTheHueIsShown()
{
    QTest::mouseClick(Swatch(7), Qt::LeftButton);
    QTest::mouseClick(Swatch(3), Qt::LeftButton, Qt::ControlModifier);
    StartNameEdit();
    QTest::keyClicks(m_details->NameField->Edit, QStringLiteral("Typed"));
    m_table[Hue / HuesPerGroup].Entries[Hue % HuesPerGroup].Colors[5] = 0x7FFF;
    m_details->ShowHue(Hue, m_table);
    QCOMPARE(m_details->Selection(), (std::vector<int>{7, 3}));
    QVERIFY(Swatch(7)->Selected() && Swatch(3)->Selected());
    QVERIFY(m_details->NameField->Editing());
    QCOMPARE(m_details->NameField->Edit->text(), QStringLiteral("Typed"));
    QCOMPARE(Swatch(5)->Color(), QColor(0xF8, 0xF8, 0xF8));

    m_details->ShowHue(OtherHue, m_table);
    QCOMPARE(m_details->Selection(), std::vector<int>());
    QVERIFY(!Swatch(7)->Selected() && !Swatch(3)->Selected());
    QVERIFY(!m_details->NameField->Editing());
    QCOMPARE(m_details->NameLabel->text(), QStringLiteral("Hue 4/7"));
    m_details->ShowHue(Hue, m_table);
    QCOMPARE(m_details->Selection(), std::vector<int>());

    QTest::mouseClick(Swatch(7), Qt::LeftButton);
    const THueGroups shorter(m_table.begin(), m_table.begin() + 1);
    m_details->ShowHue(Hue, shorter);
    QCOMPARE(m_details->Selection(), std::vector<int>());
    QTest::mouseClick(Swatch(7), Qt::LeftButton);
    QCOMPARE(m_details->Selection(), std::vector<int>());
    QVERIFY(!Swatch(7)->Selected());
    QCOMPARE(m_reports, QStringList());
}

void TestHueDetailsWindow::swatchMarks_data()
{
    QTest::addColumn<int>("ratio");
    QTest::newRow("ratio 1") << 1;
    QTest::newRow("ratio 2") << 2;
}

// Each mark of a swatch takes its own band round the frame, in device
// pixels, and leaves every other pixel as it was: the selection a 2-pixel
// ring in the window-text colour, the nearest colour of a search a ring in
// the highlight colour outside it, the focus a dotted line outside both.
void TestHueDetailsWindow::swatchMarks()
{
    QFETCH(int, ratio);

    TColorSwatch *swatch = Swatch(5);
    const auto draw = [&](bool selected, bool marked, bool focused) {
        swatch->SetSelected(selected);
        swatch->SetMarked(marked);
        if (focused)
            swatch->setFocus(Qt::TabFocusReason);
        else
            m_details->CopyButton->setFocus(Qt::TabFocusReason);
        QImage image(swatch->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        swatch->render(&image);
        return image;
    };
    QTRY_VERIFY(m_details->isActiveWindow());
    const QImage plain = draw(false, false, false);
    const QImage selected = draw(true, false, false);
    const QImage marked = draw(false, true, false);
    const QImage focused = draw(false, false, true);
    const QImage all = draw(true, true, true);
    QCOMPARE(plain.size(), QSize(TColorSwatch::Side, TColorSwatch::Side) * ratio);

    const QColor text = swatch->palette().color(QPalette::WindowText);
    const QColor highlight = swatch->palette().color(QPalette::Active, QPalette::Highlight);
    QVERIFY(text != highlight);
    const QColor shown = swatch->Color();
    int focusDots = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QString at = QStringLiteral("at (%1, %2)").arg(x).arg(y);
            const bool ring = InBand(x, y, plain.size(), ratio, TColorSwatch::SelectionInset, TColorSwatch::SelectionWidth);
            const bool mark = InBand(x, y, plain.size(), ratio, TColorSwatch::MarkInset, TColorSwatch::MarkWidth);
            const bool focus = InBand(x, y, plain.size(), ratio, 0, TColorSwatch::FocusWidth);
            const QColor before = plain.pixelColor(x, y);
            QVERIFY2(selected.pixelColor(x, y) == (ring ? text : before), qPrintable(at));
            QVERIFY2(marked.pixelColor(x, y) == (mark ? highlight : before), qPrintable(at));
            if (!focus)
                QVERIFY2(focused.pixelColor(x, y) == before, qPrintable(at));
            else if (focused.pixelColor(x, y) == text)
                ++focusDots;
            else
                QVERIFY2(focused.pixelColor(x, y) == before, qPrintable(at));
            // All three together, each in its own band.
            const QColor together = ring ? text : mark ? highlight : focus ? focused.pixelColor(x, y) : before;
            QVERIFY2(all.pixelColor(x, y) == together, qPrintable(at));
            if (ring || mark)
                QVERIFY2(before != text && before != highlight, qPrintable(at));
        }
    }
    // The dotted line is drawn, about every other pixel of the band.
    const int band = 4 * (plain.width() - ratio) * ratio;
    QVERIFY2(focusDots > band / 4 && focusDots < band, qPrintable(QString::number(focusDots)));
    // The frame and the colour stay whole.
    const int inset = TColorSwatch::FrameInset * ratio;
    QCOMPARE(all.pixelColor(inset, inset), text);
    QCOMPARE(all.pixelColor(all.width() / 2, all.height() / 2), shown);
    QCOMPARE(all.pixelColor(inset + ratio, inset + ratio), shown);
}

// Tab walks the 32 swatches in order, and Shift+Tab back; a swatch shows
// that it has the focus.
void TestHueDetailsWindow::tabWalksTheSwatches()
{
    Swatch(0)->setFocus(Qt::TabFocusReason);
    for (int k = 1; k < HueColorsPerEntry; ++k) {
        Press(Qt::Key_Tab);
        QVERIFY2(Swatch(k)->hasFocus(), qPrintable(QString::number(k)));
    }
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_details->findChild<QWidget *>(QStringLiteral("CopyColor0")));
    for (int k = HueColorsPerEntry - 1; k >= 0; --k) {
        Press(Qt::SHIFT | Qt::Key_Backtab);
        QVERIFY2(Swatch(k)->hasFocus(), qPrintable(QString::number(k)));
    }
    QCOMPARE(m_details->Selection(), std::vector<int>());
}

void TestHueDetailsWindow::colourDialog_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("double click, OK") << Opening::DoubleClick << true;
    QTest::newRow("double click, Cancel") << Opening::DoubleClick << false;
    QTest::newRow("Return, OK") << Opening::Return << true;
    QTest::newRow("Return, Cancel") << Opening::Return << false;
    QTest::newRow("Enter, OK") << Opening::Enter << true;
}

// Qt's own colour dialog opens over the window at the colour shown, without
// an alpha channel; OK reports the colour chosen, opaque, for the hue and
// the colour, and Cancel nothing.
void TestHueDetailsWindow::colourDialog()
{
    QFETCH(Opening, opening);
    QFETCH(bool, accepted);

    constexpr int k = 17;
    const QColor shown = Swatch(k)->Color();
    QVERIFY(shown.isValid());
    QColor offered;
    bool ownDialog = false;
    bool alpha = true;
    QWidget *over = nullptr;
    WhenShown<QColorDialog> dialog([&](QColorDialog *d) {
        offered = d->currentColor();
        ownDialog = d->testOption(QColorDialog::DontUseNativeDialog);
        alpha = d->testOption(QColorDialog::ShowAlphaChannel);
        over = d->parentWidget();
        d->setCurrentColor(QColor(0x12, 0xAB, 0xEF, 0x40));
        if (accepted)
            d->accept();
        else
            d->reject();
    });
    switch (opening) {
    case Opening::DoubleClick:
        QTest::mouseDClick(Swatch(k), Qt::LeftButton);
        break;
    case Opening::Return:
        Swatch(k)->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Return);
        break;
    case Opening::Enter:
        Swatch(k)->setFocus(Qt::TabFocusReason);
        Press(Qt::KeypadModifier | Qt::Key_Enter);
        break;
    }
    QVERIFY(dialog.Done());
    QCOMPARE(offered, shown);
    QVERIFY(ownDialog);
    QVERIFY(!alpha);
    QCOMPARE(over, static_cast<QWidget *>(m_details));
    QCOMPARE(m_reports, accepted ? QStringList{QStringLiteral("colour 9 17 #ff12abef")} : QStringList());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_details));
}

// The hue is the one shown when the dialog is accepted, not when it opened.
void TestHueDetailsWindow::colourTakenForTheHueShownWhenAccepted()
{
    WhenShown<QColorDialog> dialog([&](QColorDialog *d) {
        m_details->ShowHue(OtherHue, m_table);
        d->setCurrentColor(QColor(0x08, 0x10, 0x18));
        d->accept();
    });
    QTest::mouseDClick(Swatch(2), Qt::LeftButton);
    QVERIFY(dialog.Done());
    QCOMPARE(m_reports, QStringList{QStringLiteral("colour 3 2 #ff081018")});
}

void TestHueDetailsWindow::nameFieldOpens_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("F2") << true;
    QTest::newRow("double click on the name") << false;
}

// The field opens on the name shown, all of it selected, with the focus; a
// hue the table lacks has no name to edit.
void TestHueDetailsWindow::nameFieldOpens()
{
    QFETCH(bool, byKey);

    const auto open = [&] {
        if (byKey)
            Press(Qt::Key_F2);
        else
            QTest::mouseDClick(m_details->NameLabel, Qt::LeftButton);
    };
    QVERIFY(!m_details->NameField->Edit->isVisible());
    QCOMPARE(m_details->NameLabel->text(), QStringLiteral("Sea green"));
    const QSize size = m_details->size();
    open();
    QLineEdit *edit = m_details->NameField->Edit;
    QVERIFY(m_details->NameField->Editing());
    QVERIFY(edit->isVisible());
    QVERIFY(!m_details->NameLabel->isVisible());
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(edit->text(), QStringLiteral("Sea green"));
    QCOMPARE(edit->selectedText(), QStringLiteral("Sea green"));
    QCOMPARE(edit->maxLength(), HueNameLength);
    QTRY_COMPARE(m_details->size(), size);

    Press(Qt::Key_Escape);
    const THueGroups shorter(m_table.begin(), m_table.begin() + 1);
    m_details->ShowHue(Hue, shorter);
    open();
    QVERIFY(!m_details->NameField->Editing());
    QVERIFY(!edit->isVisible());
    QCOMPARE(m_reports, QStringList());
}

void TestHueDetailsWindow::nameAppliedOnce_data()
{
    QTest::addColumn<Leaving>("leaving");
    QTest::newRow("Return") << Leaving::Return;
    QTest::newRow("Enter") << Leaving::Enter;
    QTest::newRow("Tab") << Leaving::Tab;
    QTest::newRow("a click on a swatch") << Leaving::ClickOnASwatch;
    QTest::newRow("another window made active") << Leaving::OtherWindow;
}

// Return, or leaving the field, applies the name once, by the hue's number,
// and closes the field on the name as the table now holds it.
void TestHueDetailsWindow::nameAppliedOnce()
{
    QFETCH(Leaving, leaving);

    Swatch(4)->setFocus(Qt::TabFocusReason);
    StartNameEdit();
    QTest::keyClicks(m_details->NameField->Edit, QStringLiteral("Deep sea"));
    switch (leaving) {
    case Leaving::Return:
        Press(Qt::Key_Return);
        break;
    case Leaving::Enter:
        Press(Qt::KeypadModifier | Qt::Key_Enter);
        break;
    case Leaving::Tab:
        Press(Qt::Key_Tab);
        break;
    case Leaving::ClickOnASwatch:
        QTest::mouseClick(Swatch(20), Qt::LeftButton);
        break;
    case Leaving::OtherWindow:
        m_owner->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), m_owner.get());
        break;
    }
    QCOMPARE(m_reports, QStringList{QStringLiteral("name 9 Deep sea")});
    QVERIFY(!m_details->NameField->Editing());
    QVERIFY(!m_details->NameField->Edit->isVisible());
    QCOMPARE(m_details->NameLabel->text(), QStringLiteral("Deep sea"));
    QCOMPARE(m_details->windowTitle(), QStringLiteral("10 (0xA) Deep sea"));
    // A key goes back where the focus was before the edit.
    if (leaving == Leaving::Return || leaving == Leaving::Enter)
        QVERIFY(Swatch(4)->hasFocus());
    if (leaving == Leaving::ClickOnASwatch)
        QCOMPARE(m_details->Selection(), std::vector<int>{20});

    // Nothing more is applied as the focus moves on.
    m_owner->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_owner.get());
    m_details->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_details));
    Press(Qt::Key_Tab);
    QCOMPARE(m_reports.size(), 1);
}

// Escape puts the name back and leaves the window open; the next Escape,
// outside the field, closes it.
void TestHueDetailsWindow::escapePutsTheNameBack()
{
    StartNameEdit();
    QTest::keyClicks(m_details->NameField->Edit, QStringLiteral("Open sea"));
    Press(Qt::Key_Escape);
    QVERIFY(m_details->isVisible());
    QVERIFY(!m_details->NameField->Editing());
    QCOMPARE(m_details->NameLabel->text(), QStringLiteral("Sea green"));
    Press(Qt::Key_Tab);
    QCOMPARE(m_reports, QStringList());

    // Opened again, the field starts from the name, not from what was typed.
    StartNameEdit();
    QCOMPARE(m_details->NameField->Edit->text(), QStringLiteral("Sea green"));
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    QVERIFY(!m_details->isVisible());
    QCOMPARE(m_reports, QStringList());
}

// Closing the window leaves the field, which applies the name; a window
// deleted with the field open applies nothing, as it is half gone.
void TestHueDetailsWindow::closingAppliesTheName()
{
    StartNameEdit();
    QTest::keyClicks(m_details->NameField->Edit, QStringLiteral("Closed"));
    m_details->close();
    QCOMPARE(m_reports, QStringList{QStringLiteral("name 9 Closed")});

    m_details->show();
    m_details->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_details));
    StartNameEdit();
    QTest::keyClicks(m_details->NameField->Edit, QStringLiteral("Deleted"));
    delete m_details;
    QCOMPARE(m_reports.size(), 1);
}

void TestHueDetailsWindow::keysWhileTheNameIsEdited_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("outside");

    const QString typed = QStringLiteral("Sea greenish");
    const QString applied = QStringLiteral("name 9 ") + typed;
    const auto row = [](const char *name, QKeyCombination keys) -> QTestData & {
        return QTest::newRow(name) << keys.toCombined();
    };
    // The field's own keys.
    row("Ctrl+Z undoes the typing", Qt::CTRL | Qt::Key_Z)
        << true << QStringLiteral("Sea green") << QStringList() << QStringList{QStringLiteral("key Ctrl+Z")};
    row("Ctrl+V pastes into the field", Qt::CTRL | Qt::Key_V)
        << true << typed + QStringLiteral("clip") << QStringList() << QStringList{QStringLiteral("key Ctrl+V")};
    row("Ctrl+C copies from the field", Qt::CTRL | Qt::Key_C)
        << true << typed << QStringList() << QStringList{QStringLiteral("key Ctrl+C")};
    // Claimed by the field ahead of the window.
    row("Ctrl+Shift+V does nothing", Qt::CTRL | Qt::SHIFT | Qt::Key_V)
        << true << typed << QStringList() << QStringList{QStringLiteral("key Ctrl+Shift+V")};
    row("Return applies", QKeyCombination(Qt::Key_Return))
        << false << typed << QStringList{applied} << QStringList{QStringLiteral("key Return")};
    row("Escape puts the name back", QKeyCombination(Qt::Key_Escape))
        << false << QStringLiteral("Sea green") << QStringList() << QStringList();
    // The window's own: the name first, then the key.
    row("an action of the window", Qt::CTRL | Qt::Key_Down)
        << false << typed << QStringList{applied, QStringLiteral("key Ctrl+Down")}
        << QStringList{QStringLiteral("key Ctrl+Down")};
    row("a shortcut of the window", QKeyCombination(Qt::Key_F3))
        << false << typed << QStringList{applied, QStringLiteral("key F3")} << QStringList{QStringLiteral("key F3")};
    row("Ctrl+R, the window's ramp", Qt::CTRL | Qt::Key_R)
        << false << typed << QStringList{applied, QStringLiteral("ramp 9 2 6")}
        << QStringList{QStringLiteral("ramp 9 2 6")};
    row("F2 applies and opens the field again", QKeyCombination(Qt::Key_F2))
        << true << typed << QStringList{applied} << QStringList();
}

// While the name is edited, the field keeps the keys a text field takes,
// and Escape, Return and Ctrl+Shift+V, from the window's actions and
// shortcuts on them; any other key of the window applies the name first.
// Outside the field, every one of those keys is the window's.
void TestHueDetailsWindow::keysWhileTheNameIsEdited()
{
    QFETCH(int, keys);
    QFETCH(bool, editing);
    QFETCH(QString, text);
    QFETCH(QStringList, reports);
    QFETCH(QStringList, outside);
    const QKeyCombination pressed = QKeyCombination::fromCombined(keys);

    for (const QKeyCombination bound : {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_C,
                                        Qt::CTRL | Qt::SHIFT | Qt::Key_V, QKeyCombination(Qt::Key_Return),
                                        Qt::CTRL | Qt::Key_Down})
        BindKey(bound, QKeySequence(bound).toString());
    BindKey(Qt::Key_F3, QStringLiteral("F3"), true);
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    SelectBy(QStringLiteral("click 6, ctrl+click 2"));

    StartNameEdit();
    QLineEdit *edit = m_details->NameField->Edit;
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, QStringLiteral("ish"));
    if (pressed == (Qt::CTRL | Qt::Key_C))
        edit->selectAll();
    Press(pressed);
    QCOMPARE(m_reports, reports);
    QCOMPARE(m_details->NameField->Editing(), editing);
    QVERIFY(m_details->isVisible());
    QCOMPARE(editing ? edit->text() : m_details->NameLabel->text(), text);
    if (pressed == (Qt::CTRL | Qt::Key_C))
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Sea greenish"));

    if (m_details->NameField->Editing())
        Press(Qt::Key_Escape);
    QVERIFY(!m_details->NameField->Editing());
    Swatch(0)->setFocus(Qt::TabFocusReason);
    m_reports.clear();
    Press(pressed);
    QCOMPARE(m_reports, outside);
    QCOMPARE(m_details->isVisible(), pressed != QKeyCombination(Qt::Key_Escape));
    QCOMPARE(m_details->NameField->Editing(), pressed == QKeyCombination(Qt::Key_F2));
}

void TestHueDetailsWindow::refusedName_data()
{
    QTest::addColumn<int>("keys");
    QTest::newRow("Return") << QKeyCombination(Qt::Key_Return).toCombined();
    QTest::newRow("Tab, leaving the field") << QKeyCombination(Qt::Key_Tab).toCombined();
    QTest::newRow("a key of the window") << (Qt::CTRL | Qt::Key_Down).toCombined();
}

// A refused name shows the handler's text in a box over the window; the
// field stays open with the text and the focus, the key goes no further,
// and the name can then be put right.
void TestHueDetailsWindow::refusedName()
{
    QFETCH(int, keys);
    const QKeyCombination pressed = QKeyCombination::fromCombined(keys);

    BindKey(Qt::CTRL | Qt::Key_Down, QStringLiteral("Ctrl+Down"));
    m_refusal = QStringLiteral("The name cannot hold \u20AC");
    StartNameEdit();
    QLineEdit *edit = m_details->NameField->Edit;
    QTest::keyClicks(edit, QStringLiteral("5 "));
    edit->insert(QStringLiteral("\u20AC"));
    QCOMPARE(ErrorBoxAfter([&] { Press(pressed); }), m_refusal);
    QCOMPARE(m_reports, QStringList{QStringLiteral("name 9 5 \u20AC")});
    QVERIFY(m_details->isVisible());
    QVERIFY(m_details->NameField->Editing());
    QCOMPARE(edit->text(), QStringLiteral("5 \u20AC"));
    QTRY_VERIFY(edit->hasFocus());
    QCOMPARE(m_details->NameLabel->text(), QStringLiteral("Sea green"));

    // The box took the focus and gave it back without asking again.
    QCOMPARE(m_reports.size(), 1);
    m_refusal.clear();
    edit->backspace();
    Press(pressed);
    QStringList applied{QStringLiteral("name 9 5 ")};
    if (pressed == (Qt::CTRL | Qt::Key_Down))
        applied << QStringLiteral("key Ctrl+Down");
    QCOMPARE(m_reports.mid(1), applied);
    QVERIFY(!m_details->NameField->Editing());
    QCOMPARE(m_details->NameLabel->text(), QStringLiteral("5"));
}

void TestHueDetailsWindow::ramp_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("report");

    const QString needsTwo = QStringLiteral("Select the first and the last colour of the ramp");
    QTest::newRow("none selected, Ramp") << "" << false << needsTwo;
    QTest::newRow("one selected, Ctrl+R") << "click 4" << true << needsTwo;
    QTest::newRow("two in order, Ramp") << "click 4, ctrl+click 20" << false << "ramp 9 4 20";
    QTest::newRow("two in reverse, Ctrl+R") << "click 20, ctrl+click 4" << true << "ramp 9 4 20";
    QTest::newRow("the last two of three") << "click 0, ctrl+click 31, ctrl+space 9" << true << "ramp 9 9 31";
}

// Ramp needs two colours selected, and reports them in index order.
void TestHueDetailsWindow::ramp()
{
    QFETCH(QString, steps);
    QFETCH(bool, byKey);
    QFETCH(QString, report);

    SelectBy(steps);
    const auto ask = [&] {
        if (byKey)
            Press(Qt::CTRL | Qt::Key_R);
        else
            QTest::mouseClick(m_details->RampButton, Qt::LeftButton);
    };
    if (report.startsWith(QStringLiteral("ramp"))) {
        ask();
        QCOMPARE(m_reports, QStringList{report});
    } else {
        QCOMPARE(ErrorBoxAfter(ask), report);
        QCOMPARE(m_reports, QStringList());
        QVERIFY(m_details->isVisible());
    }
}

// The other file's colours under the hue's own leave the window, with its
// frame, whole on a screen of 1920 x 1200, its buttons within reach.
void TestHueDetailsWindow::theOtherHueFitsALargeScreen()
{
    const int alone = m_details->sizeHint().height();
    const THueEntry other = m_table[Hue / HuesPerGroup].Entries[Hue % HuesPerGroup];
    m_details->ShowHue(Hue, m_table, std::nullopt, THueOtherHue{&other, QStringLiteral("/srv/hues/theirs.mul")});
    QTRY_VERIFY(m_details->OtherHue->isVisible());
    const int shown = m_details->sizeHint().height();
    QVERIFY(shown > alone);
    // Room for a title bar and a panel of the desktop.
    constexpr int ScreenHeight = 1200;
    constexpr int FrameAndPanel = 80;
    QVERIFY2(shown <= ScreenHeight - FrameAndPanel, qPrintable(QString::number(shown)));
}

void TestHueDetailsWindow::wholeOnEveryScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("1024 x 600") << QStringLiteral("small") << true;
    QTest::newRow("1024 x 600 at 2") << QStringLiteral("small at 2") << true;
    QTest::newRow("1366 x 768") << QStringLiteral("laptop") << true;
    QTest::newRow("1366 x 768 at 2") << QStringLiteral("laptop at 2") << true;
    QTest::newRow("1920 x 1200") << QStringLiteral("large") << false;
    QTest::newRow("1920 x 1200 at 2") << QStringLiteral("large at 2") << false;
    QTest::newRow("1920 x 1200 at 1.5") << QStringLiteral("large at 1.5") << false;
}

// With a comparison the window opens whole within its owner's screen, the
// buttons in view. Where the screen is too low, the colours scroll, and
// nothing is cut off at the side: scrolling to the end shows the other
// file's last colour, Shift+Tab from there brings the first colour back
// into view, and Tab goes on from the colours' Copy buttons to Ramp, Take
// and Copy. Where the screen is high enough, nothing scrolls.
void TestHueDetailsWindow::wholeOnEveryScreen()
{
    QFETCH(QString, screen);
    QFETCH(bool, scrolls);

    QScreen *target = ScreenNamed(screen);
    QVERIFY2(target, "run on the offscreen platform set up by table_screens.json");
    const QRect available = target->availableGeometry();
    m_owner = std::make_unique<QWidget>();
    m_owner->setScreen(target);
    m_owner->setGeometry(QRect(10, 10, 300, 200).translated(available.topLeft()));
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    m_details = new THueDetails(m_owner.get());
    THueEntry other = m_table[Hue / HuesPerGroup].Entries[Hue % HuesPerGroup];
    other.Colors[HueColorsPerEntry - 1] ^= 0x1F;
    m_details->ShowHue(Hue, m_table, std::nullopt, THueOtherHue{&other, QStringLiteral("/srv/hues/theirs.mul")});
    m_details->show();
    m_details->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_details));

    QCOMPARE(m_details->screen(), target);
    QTRY_VERIFY2(available.contains(m_details->frameGeometry()), qPrintable(RectText(m_details->frameGeometry())));
    for (QWidget *button : {static_cast<QWidget *>(m_details->RampButton), static_cast<QWidget *>(m_details->TakeButton),
                            static_cast<QWidget *>(m_details->CopyButton)}) {
        QVERIFY(button->isVisible());
        QVERIFY(m_details->rect().contains(RectIn(button, m_details)));
    }
    QScrollArea *scroll = m_details->ColoursScroll;
    QWidget *view = scroll->viewport();
    QCOMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
    QCOMPARE(scroll->widget()->height() > view->height(), scrolls);
    QVERIFY(view->width() >= scroll->widget()->width());

    QScrollBar *bar = scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
    const auto *last = m_details->findChild<QLabel *>(QStringLiteral("OtherShown%1").arg(HueColorsPerEntry - 1));
    QVERIFY(last->text().endsWith(QStringLiteral("\u2260")));
    QVERIFY(view->rect().contains(RectIn(last, view)));
    Swatch(1)->setFocus(Qt::TabFocusReason);
    Press(Qt::SHIFT | Qt::Key_Backtab);
    QVERIFY(Swatch(0)->hasFocus());
    QVERIFY(view->rect().contains(RectIn(Swatch(0), view)));
    m_details->findChild<QWidget *>(QStringLiteral("CopyColor%1").arg(HueColorsPerEntry - 1))->setFocus(Qt::TabFocusReason);
    for (QWidget *button : {static_cast<QWidget *>(m_details->RampButton), static_cast<QWidget *>(m_details->TakeButton),
                            static_cast<QWidget *>(m_details->CopyButton)}) {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button);
    }
}

HUE_TEST_MAIN(TestHueDetailsWindow)
#include "tst_hue_details_window.moc"
