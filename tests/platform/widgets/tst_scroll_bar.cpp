/*
 * Checks which notifications a scroll bar sends, in what order, and what its position is at each.
 * init builds a bar and has RecordScrollNotes append to m_notes; a test then puts the bar at a
 * start position, drives it by key, mouse, wheel, menu or call, and compares the whole list of
 * notes. A note holds the scroll code, the proposed position and the position the bar has at that
 * moment. An action is thus seen before it is applied, and scEndScroll closes it once the new
 * position stands. Setting the position directly leaves no note, which lets tests choose their
 * start freely.
 */
#include "scroll_bar.h"

#include "scroll_notes.h"
#include "widget_driver.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include <vector>

using Note = ScrollNote;

using enum TScrollCode;

// How a row drives the bar.
enum class Gesture {
    KeyDown,
    KeyDownHeld,
    KeyDownHeldFocusLeaves,
    KeyUpAtTop,
    KeyRight,
    KeyPageDown,
    KeyPageUp,
    KeyHome,
    KeyEnd,
    ArrowClick,
    TroughClickBelow,
    ThumbClick,
    WheelDown,
    WheelUp,
    // Calls triggerAction directly, with no input event behind it.
    ContextFreeAction,
};
Q_DECLARE_METATYPE(Gesture)

class TestScrollBar : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void notifiesBeforeApplyingAndEndsAfter_data();
    void notifiesBeforeApplyingAndEndsAfter();
    void arrowHeldDownRepeatsThenEnds();
    void handlerMayChangeThePosition();
    void settingThePositionNotifiesNothing();
    void scrollToIsAnActionOfItsOwn_data();
    void scrollToIsAnActionOfItsOwn();
    void thumbDragTrailsThenEnds();
    void contextMenuOffersQtsEntries();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void scrollHereBringsTheThumbToTheClick_data();
    void scrollHereBringsTheThumbToTheClick();

private:

    TScrollBar *m_bar = nullptr;
    // Filled by the recorder that init installs. It isn't cleared between the steps of a test, so
    // a comparison covers all that happened since init.
    std::vector<Note> m_notes;
};

void TestScrollBar::init()
{
    // Set up like the viewer's bar: 0 to 373, steps of 1.
    m_bar = new TScrollBar(Qt::Vertical);
    m_bar->setRange(0, 373);
    m_bar->setSingleStep(1);
    // A page is as long as a line here, so the two move the bar equally far and are told apart by
    // their codes alone.
    m_bar->setPageStep(1);
    // The height sets how far a pixel of thumb travel moves the position; the drag offsets and the
    // menu point used further down have to lie within this size.
    m_bar->setGeometry(100, 100, 24, 521);
    m_bar->OnScroll = [this](TObject *sender, TScrollCode, int &) { QCOMPARE(sender, m_bar); };
    // Comes after OnScroll is set, as in handlerMayChangeThePosition; assigning OnScroll
    // afterwards would replace what is installed here.
    RecordScrollNotes(m_bar, m_notes);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar));
    // Drops whatever was noted while the bar was set up and shown, so each test starts with an
    // empty list.
    m_notes.clear();
}

void TestScrollBar::cleanup()
{
    delete m_bar;
    m_bar = nullptr;
}

void TestScrollBar::notifiesBeforeApplyingAndEndsAfter_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("start");
    // Notes in the order they must arrive. In the first row {scLineDown, 11, 10} is sent while the
    // bar still stands at 10 and is about to go to 11; {scEndScroll, 11, 11} follows once it is
    // there.
    QTest::addColumn<std::vector<Note>>("expected");
    QTest::addColumn<int>("final");

    QTest::newRow("Down key") << Gesture::KeyDown << 10
                              << std::vector<Note> {{scLineDown, 11, 10}, {scEndScroll, 11, 11}} << 11;
    // One press and two repeats make three steps, 10 to 13, but a single end, sent when the key is
    // released.
    QTest::newRow("Down key held, repeating")
        << Gesture::KeyDownHeld << 10
        << std::vector<Note> {{scLineDown, 11, 10}, {scLineDown, 12, 11}, {scLineDown, 13, 12}, {scEndScroll, 13, 13}}
        << 13;
    // The release goes to the window that has the focus then, not to the bar.
    QTest::newRow("Down key held while the focus leaves")
        << Gesture::KeyDownHeldFocusLeaves << 10 << std::vector<Note> {{scLineDown, 11, 10}, {scEndScroll, 11, 11}}
        << 11;
    // The step is notified even though the bar can't move: the proposal is held at 0, the lower
    // end of the range.
    QTest::newRow("Up key at the top") << Gesture::KeyUpAtTop << 0
                                       << std::vector<Note> {{scLineUp, 0, 0}, {scEndScroll, 0, 0}} << 0;
    // On this vertical bar Right counts as a step down, with the same code as the Down key.
    QTest::newRow("Right key steps down") << Gesture::KeyRight << 10
                                          << std::vector<Note> {{scLineDown, 11, 10}, {scEndScroll, 11, 11}} << 11;
    QTest::newRow("Page Down") << Gesture::KeyPageDown << 10
                               << std::vector<Note> {{scPageDown, 11, 10}, {scEndScroll, 11, 11}} << 11;
    QTest::newRow("Page Up") << Gesture::KeyPageUp << 10
                             << std::vector<Note> {{scPageUp, 9, 10}, {scEndScroll, 9, 9}} << 9;
    QTest::newRow("Home") << Gesture::KeyHome << 200 << std::vector<Note> {{scTop, 0, 200}, {scEndScroll, 0, 0}}
                          << 0;
    QTest::newRow("End") << Gesture::KeyEnd << 200 << std::vector<Note> {{scBottom, 373, 200}, {scEndScroll, 373, 373}}
                         << 373;
    QTest::newRow("click on the down arrow")
        << Gesture::ArrowClick << 10 << std::vector<Note> {{scLineDown, 11, 10}, {scEndScroll, 11, 11}} << 11;
    QTest::newRow("click in the trough below the thumb")
        << Gesture::TroughClickBelow << 10 << std::vector<Note> {{scPageDown, 11, 10}, {scEndScroll, 11, 11}} << 11;
    // Pressing and releasing the thumb is an action of its own: scPosition with the unchanged
    // value, and no scTrack since nothing was dragged.
    QTest::newRow("thumb clicked without moving")
        << Gesture::ThumbClick << 50 << std::vector<Note> {{scPosition, 50, 50}, {scEndScroll, 50, 50}} << 50;
    // A wheel step moves at most a page, which is one position here.
    QTest::newRow("wheel towards the user")
        << Gesture::WheelDown << 10 << std::vector<Note> {{scLineDown, 11, 10}, {scEndScroll, 11, 11}} << 11;
    QTest::newRow("wheel away from the user")
        << Gesture::WheelUp << 10 << std::vector<Note> {{scLineUp, 9, 10}, {scEndScroll, 9, 9}} << 9;
    QTest::newRow("action triggered by code")
        << Gesture::ContextFreeAction << 10 << std::vector<Note> {{scPageDown, 11, 10}, {scEndScroll, 11, 11}} << 11;
}

void TestScrollBar::notifiesBeforeApplyingAndEndsAfter()
{
    QFETCH(Gesture, gesture);
    QFETCH(int, start);
    QFETCH(std::vector<Note>, expected);
    QFETCH(int, final);

    // Sends no notification, so the notes compared below come from the gesture alone.
    m_bar->SetPosition(start);
    m_bar->setFocus();
    const auto key = [this](Qt::Key k) { QTest::keyClick(m_bar, k); };
    switch (gesture) {
    case Gesture::KeyDown:
        key(Qt::Key_Down);
        break;
    case Gesture::KeyDownHeld:
        QTest::keyPress(m_bar, Qt::Key_Down);
        for (int i = 0; i < 2; ++i) {
            // Built by hand because the last argument marks the event as an auto-repeat, which a
            // plain keyPress would not. No release comes in between, so the bar must treat all
            // three presses as one action.
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(m_bar, &repeat);
        }
        QTest::keyRelease(m_bar, Qt::Key_Down);
        break;
    case Gesture::KeyDownHeldFocusLeaves: {
        // The bar's window has to be active first, or there would be no focus to lose when the
        // other window takes over.
        m_bar->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_bar));
        QTest::keyPress(m_bar, Qt::Key_Down);
        // No key release is sent in this case; the expected scEndScroll has to come from the loss
        // of focus.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!m_bar->hasFocus());
        break;
    }
    case Gesture::KeyUpAtTop:
        key(Qt::Key_Up);
        break;
    case Gesture::KeyRight:
        key(Qt::Key_Right);
        break;
    case Gesture::KeyPageDown:
        key(Qt::Key_PageDown);
        break;
    case Gesture::KeyPageUp:
        key(Qt::Key_PageUp);
        break;
    case Gesture::KeyHome:
        key(Qt::Key_Home);
        break;
    case Gesture::KeyEnd:
        key(Qt::Key_End);
        break;
    case Gesture::ArrowClick:
        // The click point is asked of the style, so the test doesn't depend on how large the
        // arrows are or where they sit.
        QTest::mouseClick(m_bar, Qt::LeftButton, {}, ScrollBarPart(m_bar, QStyle::SC_ScrollBarAddLine).center());
        break;
    case Gesture::TroughClickBelow:
        QTest::mouseClick(m_bar, Qt::LeftButton, {}, ScrollBarPart(m_bar, QStyle::SC_ScrollBarAddPage).center());
        break;
    case Gesture::ThumbClick:
        QTest::mouseClick(m_bar, Qt::LeftButton, {}, ScrollBarPart(m_bar, QStyle::SC_ScrollBarSlider).center());
        break;
    case Gesture::WheelDown:
    case Gesture::WheelUp: {
        const QPointF at = m_bar->rect().center();
        // 120 is one notch of an ordinary wheel; a negative value turns it towards the user, which
        // scrolls down.
        const int delta = gesture == Gesture::WheelDown ? -120 : 120;
        QWheelEvent wheel(at, m_bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_bar, &wheel);
        break;
    }
    case Gesture::ContextFreeAction:
        m_bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    default:
        QFAIL("unknown gesture");
    }
    // Polls, because the end note may arrive only when the event loop runs again after the input.
    QTRY_COMPARE(m_notes, expected);
    QCOMPARE(m_bar->Position(), final);
}

void TestScrollBar::arrowHeldDownRepeatsThenEnds()
{
    m_bar->SetPosition(10);
    const QPoint arrow = ScrollBarPart(m_bar, QStyle::SC_ScrollBarAddLine).center();
    QTest::mousePress(m_bar, Qt::LeftButton, {}, arrow);
    // The bar's own repeat timer adds the steps while the button stays down, so the test waits for
    // three notes rather than for a fixed time.
    QTRY_VERIFY(m_notes.size() >= 3);
    QTest::mouseRelease(m_bar, Qt::LeftButton, {}, arrow);

    // All notes but the last are steps. With four notes, steps is 3: they propose 11, 12 and 13
    // from 10, 11 and 12, and the end reports 13. If the release had added no end, three notes
    // would give 2 and fail the next check.
    const int steps = static_cast<int>(m_notes.size()) - 1;
    QVERIFY(steps >= 3);
    for (int i = 0; i < steps; ++i)
        QCOMPARE(m_notes[static_cast<size_t>(i)], (Note {scLineDown, 11 + i, 10 + i}));
    QCOMPARE(m_notes.back(), (Note {scEndScroll, 10 + steps, 10 + steps}));
    QCOMPARE(m_bar->Position(), 10 + steps);
}

void TestScrollBar::handlerMayChangeThePosition()
{
    // Changes the proposal through the reference, for the line step alone, so that the end
    // notification passes through untouched.
    m_bar->OnScroll = [](TObject *, TScrollCode code, int &pos) {
        if (code == scLineDown)
            pos = 300;
    };
    RecordScrollNotes(m_bar, m_notes);
    m_bar->SetPosition(10);
    m_bar->setFocus();
    QTest::keyClick(m_bar, Qt::Key_Down);
    // The first note still has the bar's own proposal, 11, taken before the handler made it 300.
    // The bar then goes to 300, and the end reports that value.
    QCOMPARE(m_notes, (std::vector<Note> {{scLineDown, 11, 10}, {scEndScroll, 300, 300}}));
    QCOMPARE(m_bar->Position(), 300);
}

void TestScrollBar::settingThePositionNotifiesNothing()
{
    m_bar->SetPosition(100);
    QCOMPARE(m_bar->Position(), 100);
    // Gives a notification that was merely queued the chance to arrive before the list is checked
    // for being empty.
    QCoreApplication::processEvents();
    QVERIFY(m_notes.empty());
}

void TestScrollBar::scrollToIsAnActionOfItsOwn_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<std::vector<Note>>("expected");
    QTest::addColumn<int>("final");

    QTest::newRow("down") << 250 << std::vector<Note> {{scPosition, 250, 100}, {scEndScroll, 250, 250}} << 250;
    QTest::newRow("up to the top") << 0 << std::vector<Note> {{scPosition, 0, 100}, {scEndScroll, 0, 0}} << 0;
    // The target is clamped before anyone is notified: 900 is proposed as 373, the end of the
    // range.
    QTest::newRow("past the end, clamped")
        << 900 << std::vector<Note> {{scPosition, 373, 100}, {scEndScroll, 373, 373}} << 373;
    // A target equal to the position is no action at all, unlike the Up key at the top, which
    // notifies although nothing moves.
    QTest::newRow("already there") << 100 << std::vector<Note> {} << 100;
}

// Raised at once, not from an event of the bar's own: the end comes before
// the call returns.
void TestScrollBar::scrollToIsAnActionOfItsOwn()
{
    QFETCH(int, target);
    QFETCH(std::vector<Note>, expected);
    QFETCH(int, final);

    m_bar->SetPosition(100);
    m_bar->ScrollTo(target);
    QCOMPARE(m_notes, expected);
    QCOMPARE(m_bar->Position(), final);
    QCoreApplication::processEvents();
    // Compared a second time after the queue has run, so that a late or doubled end would show.
    QCOMPARE(m_notes, expected);
}

void TestScrollBar::thumbDragTrailsThenEnds()
{
    m_bar->SetPosition(50);
    const QPoint thumb = ScrollBarPart(m_bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(m_bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(m_bar, thumb + QPoint(0, 40));
    QTest::mouseMove(m_bar, thumb + QPoint(0, 120));
    QTest::mouseRelease(m_bar, Qt::LeftButton, {}, thumb + QPoint(0, 120));

    QCOMPARE(m_notes.size(), size_t(4));
    // How far 40 and 120 pixels move the bar depends on the style's thumb and trough, so the
    // positions are taken from the notes and just their order is checked.
    const int first = m_notes[0].proposed;
    const int final = m_notes[1].proposed;
    QVERIFY(50 < first && first < final);
    QCOMPARE(m_notes[0], (Note {scTrack, first, 50}));
    // Each move is applied before the next is notified: the current position here is what the note
    // before proposed.
    QCOMPARE(m_notes[1], (Note {scTrack, final, first}));
    QCOMPARE(m_notes[2], (Note {scPosition, final, final}));
    QCOMPARE(m_notes[3], (Note {scEndScroll, final, final}));
    QCOMPARE(m_bar->Position(), final);
}

void TestScrollBar::contextMenuOffersQtsEntries()
{
    const QStringList entries = ChooseFromContextMenu(m_bar, m_bar->rect().center(), QString());
    // Order counts in this comparison. contextMenuEntries picks its entries by these same texts.
    QCOMPARE(entries, (QStringList {"Scroll here", "Top", "Bottom", "Page up", "Page down", "Scroll up",
                                    "Scroll down"}));
    QVERIFY(m_notes.empty());
}

void TestScrollBar::contextMenuEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<std::vector<Note>>("expected");
    QTest::addColumn<int>("final");

    QTest::newRow("Top") << "Top" << std::vector<Note> {{scTop, 0, 100}, {scEndScroll, 0, 0}} << 0;
    QTest::newRow("Bottom") << "Bottom" << std::vector<Note> {{scBottom, 373, 100}, {scEndScroll, 373, 373}} << 373;
    QTest::newRow("Page up") << "Page up" << std::vector<Note> {{scPageUp, 99, 100}, {scEndScroll, 99, 99}} << 99;
    QTest::newRow("Page down") << "Page down" << std::vector<Note> {{scPageDown, 101, 100}, {scEndScroll, 101, 101}}
                               << 101;
    QTest::newRow("Scroll up") << "Scroll up" << std::vector<Note> {{scLineUp, 99, 100}, {scEndScroll, 99, 99}} << 99;
    QTest::newRow("Scroll down") << "Scroll down"
                                 << std::vector<Note> {{scLineDown, 101, 100}, {scEndScroll, 101, 101}} << 101;
    QTest::newRow("no entry chosen") << QString() << std::vector<Note> {} << 100;
}

// Every entry is a scroll action: notified before its position is applied,
// and ended once it is.
void TestScrollBar::contextMenuEntries()
{
    QFETCH(QString, entry);
    QFETCH(std::vector<Note>, expected);
    QFETCH(int, final);

    m_bar->SetPosition(100);
    // The point matters to "Scroll here" alone; the entries in these rows move from the current
    // position or to an end of the range, wherever the menu was opened.
    ChooseFromContextMenu(m_bar, QPoint(12, 400), entry);
    QCOMPARE(m_notes, expected);
    QCOMPARE(m_bar->Position(), final);
}

void TestScrollBar::scrollHereBringsTheThumbToTheClick_data()
{
    QTest::addColumn<qreal>("along"); // how far down the trough the menu was opened
    QTest::newRow("top of the trough") << 0.0;
    QTest::newRow("a third down") << 1.0 / 3;
    QTest::newRow("bottom of the trough") << 1.0;
}

// "Scroll here" moves the thumb's top to the point the menu was opened at,
// or as near as the trough allows, as one scroll action.
void TestScrollBar::scrollHereBringsTheThumbToTheClick()
{
    QFETCH(qreal, along);
    const QRect trough = ScrollBarPart(m_bar, QStyle::SC_ScrollBarGroove);
    // One is taken off the height so that 1.0 falls on the trough's last pixel and not just past
    // it. In a trough 300 high, a third down is qRound(99.67), 100 pixels below its top.
    const QPoint at(trough.center().x(), trough.top() + qRound(along * (trough.height() - 1)));
    m_bar->SetPosition(100);
    ChooseFromContextMenu(m_bar, at, QStringLiteral("Scroll here"));

    const int reached = m_bar->Position();
    QCOMPARE(m_notes, (std::vector<Note> {{scPosition, reached, 100}, {scEndScroll, reached, reached}}));
    const QRect thumb = ScrollBarPart(m_bar, QStyle::SC_ScrollBarSlider);
    // At the bottom the thumb's own height keeps its top from reaching the click, so the two ends
    // are checked by position. In between, the thumb can stop just at whole positions, hence the
    // pixel of tolerance.
    if (along == 0)
        QCOMPARE(reached, 0);
    else if (along == 1)
        QCOMPARE(reached, 373);
    else
        QVERIFY2(std::abs(thumb.top() - at.y()) <= 1,
                 qPrintable(QStringLiteral("thumb from %1, menu at %2").arg(thumb.top()).arg(at.y())));
}

HUE_TEST_MAIN(TestScrollBar)
#include "tst_scroll_bar.moc"
