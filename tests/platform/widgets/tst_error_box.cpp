/*
 * Checks how an exception that escapes an event handler becomes a message box, and what that box
 * shows, who owns it and what it copies to the clipboard. Two table-driven tests cover the text
 * and caption rules without a window. The others install a WhenShown hook first and then cause the
 * box, because the call that opens it returns only once the box is closed; the hook reads the box,
 * closes it, and Done() afterwards tells that it ran. Values are copied out inside the hook, while
 * the box still exists.
 */
#include "application.h"
#include "button.h"
#include "error_box.h"
#include "errors.h"
#include "widget_driver.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

namespace {

// What the error box showed, read off the box itself.
struct BoxSeen {
    QString caption;
    QString text;
    // Starts as NoIcon so that a box that was never read can't pass for one with the critical
    // icon.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextInteractionFlags interaction;
};

// Reads the next error box and closes it with Return, as a user would.
class BoxReader : public WhenShown<TErrorBox> {
public:
    // The callback captures this and writes to seen, so a reader has to stay where it was built
    // until the box has closed. It must also exist before the action that raises the box.
    BoxReader()
        : WhenShown<TErrorBox>([this](TErrorBox *box) {
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.interaction = box->textInteractionFlags();
            // Comes last because it ends the box; without it the modal loop would keep the test
            // waiting.
            QTest::keyClick(box, Qt::Key_Return);
        })
    {
    }
    BoxSeen seen;
};

// Throws from its own event handler, outside any control's handler.
class ThrowingObject : public QObject {
protected:
    bool event(QEvent *event) override
    {
        // Only QEvent::User throws, so other events that Qt may send to the object are handled
        // normally.
        if (event->type() == QEvent::User)
            throw EReadError();
        return QObject::event(event);
    }
};

} // namespace

class TestErrorBox : public QObject {
    Q_OBJECT

private slots:
    void addsAFullStopAfterLetters_data();
    void addsAFullStopAfterLetters();
    void captionIsTheProgramTitle_data();
    void captionIsTheProgramTitle();

    void showsAnExceptionFromAHandler();
    void theLoopGoesOnAfterTheBox();
    void catchesAtTheApplicationsDispatch();
    void belongsToTheActiveWindow();
    void ctrlCCopiesCaptionAndText();
    void ctrlCInTheTextCopiesTheSelection();
};

void TestErrorBox::addsAFullStopAfterLetters_data()
{
    // The rule the rows describe compares the last byte with '.': a greater one gets a full stop,
    // an equal or smaller one does not. So '/' (0x2F) gets one, while '-' (0x2D) and space (0x20)
    // do not.
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("file name") << QByteArray("Cannot open file /tmp/hues.mul")
                               << QByteArray("Cannot open file /tmp/hues.mul.");
    QTest::newRow("ends in a space") << QByteArray("Cannot open file ") << QByteArray("Cannot open file ");
    QTest::newRow("ends in a full stop") << QByteArray("Done.") << QByteArray("Done.");
    QTest::newRow("ends in '-', below '.'") << QByteArray("a-") << QByteArray("a-");
    QTest::newRow("ends in '/', above '.'") << QByteArray("dir/") << QByteArray("dir/.");
    QTest::newRow("ends in a digit") << QByteArray("file 7") << QByteArray("file 7.");
    // The last byte is 0xA9. Compared as a signed char it would be negative and lose its full
    // stop, so the comparison has to be unsigned.
    QTest::newRow("ends in a byte above 127") << QByteArray("caf\xc3\xa9") << QByteArray("caf\xc3\xa9.");
    // An empty message has no last byte to look at and stays empty.
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestErrorBox::addsAFullStopAfterLetters()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(ErrorBoxText(message.toStdString())), shown);
}

void TestErrorBox::captionIsTheProgramTitle_data()
{
    // The title is the file name without directories, cut at its first dot, with every letter
    // after the first in lower case. The first letter stays as it is: "hueviewer" is not
    // capitalised.
    QTest::addColumn<QString>("programFile");
    QTest::addColumn<QString>("caption");

    QTest::newRow("plain name") << "hueviewer" << "hueviewer";
    QTest::newRow("cut at the first dot") << "Hue.Viewer.bin" << "Hue";
    QTest::newRow("upper case") << "HUEVIEWER" << "Hueviewer";
    // The directory contains a dot as well, so it has to be removed before the cut; otherwise the
    // title would come from "/opt/Hue".
    QTest::newRow("directory dropped") << "/opt/Hue.Tools/bin/HueViewer" << "Hueviewer";
    QTest::newRow("non-ASCII letters") << QString::fromUtf8("ÄBC.x") << QString::fromUtf8("Äbc");
    // The cut falls at position 0, so nothing is left and there is no first letter to keep.
    QTest::newRow("starts with a dot") << ".hidden" << "";
}

void TestErrorBox::captionIsTheProgramTitle()
{
    QFETCH(QString, programFile);
    QFETCH(QString, caption);
    QCOMPARE(ApplicationTitle(programFile), caption);
}

void TestErrorBox::showsAnExceptionFromAHandler()
{
    TButton button;
    button.OnClick = [](TObject *) { throw EFOpenError("/no/such/dir/hues.mul"); };
    button.show();

    // Has to be in place before the click, which doesn't return until the box is closed.
    BoxReader reader;
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(reader.Done());
    QCOMPARE(reader.seen.text, QStringLiteral("Cannot open file /no/such/dir/hues.mul."));
    // The caption comes from the test program's own file name, so renaming the executable breaks
    // this line.
    QCOMPARE(reader.seen.caption, QStringLiteral("tst_error_box"));
    QCOMPARE(reader.seen.caption, Application->Title());
    QCOMPARE(reader.seen.icon, QMessageBox::Critical);
    QCOMPARE(reader.seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(reader.seen.interaction.testFlag(Qt::TextSelectableByMouse));
}

void TestErrorBox::theLoopGoesOnAfterTheBox()
{
    int clicks = 0;
    TButton button;
    button.OnClick = [&clicks](TObject *) {
        ++clicks;
        // The empty name leaves a message ending in a space, which is why no full stop is expected
        // below.
        throw EFOpenError("");
    };
    button.show();

    // The second round shows that events are still delivered after a caught exception and that a
    // new box can open.
    for (int round = 1; round <= 2; ++round) {
        BoxReader reader;
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(reader.Done());
        QCOMPARE(reader.seen.text, QStringLiteral("Cannot open file "));
        QCOMPARE(clicks, round);
    }
    // The exception leaves the click half-way through; the button must not stay pressed because of
    // it.
    QVERIFY(!button.isDown());
}

void TestErrorBox::catchesAtTheApplicationsDispatch()
{
    ThrowingObject target;
    BoxReader reader;
    QEvent event(QEvent::User);
    // No control stands between the throw and the application here, so the catch must happen in
    // the application's own event dispatch. The event then counts as not handled, hence false.
    QCOMPARE(QCoreApplication::sendEvent(&target, &event), false);
    QVERIFY(reader.Done());
    QCOMPARE(reader.seen.text, QStringLiteral("Stream read error."));
}

// The box stands over the window the user works in, not over the main
// window, which takes it only while no window is active.
void TestErrorBox::belongsToTheActiveWindow()
{
    QWidget mainWindow;
    mainWindow.show();
    // Gives the box a wrong window to choose: if the active window were ignored, the owner would
    // be mainWindow.
    SetErrorBoxFallbackOwner(&mainWindow);
    QWidget active;
    auto *button = new TButton(&active);
    button->OnClick = [](TObject *) { throw EReadError(); };
    active.show();
    active.activateWindow();
    // The owner depends on which window is active, and activation is asynchronous on many
    // platforms, so the click has to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&active));

    const QWidget *owner = nullptr;
    WhenShown<TErrorBox> reader([&owner](TErrorBox *box) {
        owner = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Cleared ahead of the checks, since a failing one returns at once and mainWindow is a local
    // that ends with the function.
    SetErrorBoxFallbackOwner(nullptr);
    QVERIFY(reader.Done());
    QCOMPARE(owner, &active);
}

void TestErrorBox::ctrlCCopiesCaptionAndText()
{
    QString copied;
    WhenShown<TErrorBox> copier([&copied](TErrorBox *box) {
        // The keys go where the user's would: to the OK button, the focused default.
        QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        box->accept();
    });
    // Emptied first so that text left from earlier can't satisfy the comparison.
    QGuiApplication::clipboard()->clear();
    ShowErrorBox(QStringLiteral("Hueviewer"), "Cannot open file /tmp/x");
    QVERIFY(copier.Done());
    // The copy holds the text as displayed, with the added full stop, and the button label
    // followed by three spaces.
    QCOMPARE(copied, QStringLiteral("---------------------------\n"
                                    "Hueviewer\n"
                                    "---------------------------\n"
                                    "Cannot open file /tmp/x.\n"
                                    "---------------------------\n"
                                    "OK   \n"
                                    "---------------------------\n"));
}

void TestErrorBox::ctrlCInTheTextCopiesTheSelection()
{
    QString copied;
    WhenShown<TErrorBox> copier([&copied](TErrorBox *box) {
        // Found by the object name that QMessageBox gives its text label, as the class offers no
        // accessor for it.
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        label->setFocus();
        // Selects the first six characters, "Cannot"; Ctrl+C must then copy these alone and not
        // the whole box.
        label->setSelection(0, 6);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
        // With the selection gone, the same key in the same label must copy the whole box. Section
        // 1 of that text is its second line, the caption, so the two results join to
        // "Cannot|Caption".
        label->setSelection(0, 0);
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        copied += u'|' + QGuiApplication::clipboard()->text().section(u'\n', 1, 1);
        box->accept();
    });
    ShowErrorBox(QStringLiteral("Caption"), "Cannot open file ");
    QVERIFY(copier.Done());
    QCOMPARE(copied, QStringLiteral("Cannot|Caption"));
}

HUE_TEST_MAIN(TestErrorBox)
#include "tst_error_box.moc"
