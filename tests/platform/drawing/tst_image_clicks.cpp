#include "image_control.h"

#include <QMouseEvent>
#include <QTest>

#include <vector>

namespace {

// A parent that notes the mouse presses its children leave to it.
class PressNotingParent : public QWidget {
public:
    int Presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++Presses; }
};

enum class Gesture { Click, DoubleClick, RightClick, ReleasedOutside };

} // namespace

Q_DECLARE_METATYPE(Gesture)

class TestImageClicks : public QObject {
    Q_OBJECT

private slots:
    void gestures_data();
    void gestures();
    void withoutHandlersThePressGoesToTheParent();
};

void TestImageClicks::gestures_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<QStringList>("raised");

    QTest::newRow("click") << Gesture::Click << QStringList{"click 7,9"};
    QTest::newRow("double click: a click, then the double click") << Gesture::DoubleClick
                                                                   << QStringList{"click 7,9", "double 7,9"};
    QTest::newRow("right button") << Gesture::RightClick << QStringList{};
    QTest::newRow("released outside the control") << Gesture::ReleasedOutside << QStringList{};
}

void TestImageClicks::gestures()
{
    QFETCH(Gesture, gesture);
    QFETCH(QStringList, raised);

    QWidget window;
    window.resize(100, 100);
    auto *image = new TImage(&window);
    image->setGeometry(10, 10, 40, 30);
    QStringList seen;
    const auto note = [&seen](const char *what, QPoint at) {
        seen << QStringLiteral("%1 %2,%3").arg(QLatin1String(what)).arg(at.x()).arg(at.y());
    };
    image->OnClick = [&](QPoint at) { note("click", at); };
    image->OnDblClick = [&](QPoint at) { note("double", at); };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPoint at(7, 9);
    switch (gesture) {
    case Gesture::Click:
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
        break;
    case Gesture::DoubleClick:
        // What the window system delivers: a click, then the second press as
        // a double click, and its release.
        QTest::mouseClick(image, Qt::LeftButton, {}, at);
        QTest::mouseDClick(image, Qt::LeftButton, {}, at);
        QTest::mouseRelease(image, Qt::LeftButton, {}, at);
        break;
    case Gesture::RightClick:
        QTest::mouseClick(image, Qt::RightButton, {}, at);
        break;
    case Gesture::ReleasedOutside:
        QTest::mousePress(image, Qt::LeftButton, {}, at);
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(45, 9));
        break;
    }
    QCOMPARE(seen, raised);
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);
}

void TestImageClicks::withoutHandlersThePressGoesToTheParent()
{
    PressNotingParent window;
    window.resize(100, 100);
    auto *image = new TImage(&window);
    image->setGeometry(10, 10, 40, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window.Presses, 1);
    image->OnClick = [](QPoint) {};
    QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window.Presses, 1);
}

QTEST_MAIN(TestImageClicks)
#include "tst_image_clicks.moc"
