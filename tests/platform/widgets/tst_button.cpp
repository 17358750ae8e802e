#include "button.h"

#include "widget_driver.h"

#include <QKeyEvent>
#include <QTest>

class TestButton : public QObject {
    Q_OBJECT

private slots:
    void heldKeyClicksOnce_data();
    void heldKeyClicksOnce();
};

void TestButton::heldKeyClicksOnce_data()
{
    AddButtonKeyRows();
}

// A key held down on the button presses it once, however long the keyboard
// repeats the key: each press may open a modal dialog, and a repeat must not
// open another once it is closed.
void TestButton::heldKeyClicksOnce()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const auto keyModifiers = Qt::KeyboardModifiers(modifiers);

    TButton button;
    int clicks = 0;
    button.OnClick = [&](TObject *sender) {
        QCOMPARE(sender, &button);
        ++clicks;
    };
    button.show();
    button.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&button));

    QTest::keyPress(&button, Qt::Key(key), keyModifiers);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, key, keyModifiers, QString(), true);
        QApplication::sendEvent(&button, &held);
    }
    QTest::keyRelease(&button, Qt::Key(key), keyModifiers);
    QCOMPARE(clicks, 1);
}

HUE_TEST_MAIN(TestButton)
#include "tst_button.moc"
