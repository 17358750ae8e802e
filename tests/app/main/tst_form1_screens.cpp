// The window on a desktop of four screens of device pixel ratios 1, 2, 1
// and 1.5 (Qt's offscreen platform set up by four_screens.json), each of
// which Qt scales as a desktop scaled to 100 %, 200 % or 150 % would be.
#include "error_box.h"
#include "hue_fixture.h"
#include "hue_sheet_images.h"
#include "image_checks.h"
#include "image_control.h"
#include "main_window_driver.h"
#include "scroll_bar.h"
#include "sheet_images.h"
#include "unit1.h"
#include "widget_driver.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

enum Screen { RatioOne, RatioTwo, AlsoRatioOne, RatioOneAndAHalf };

// The screens by their names in four_screens.json: Qt lists them in no
// order of their own.
QScreen *ScreenOf(Screen screen)
{
    static const char *const names[] = {"one", "two", "three", "four"};
    for (QScreen *candidate : QGuiApplication::screens()) {
        if (candidate->name() == QLatin1String(names[screen]))
            return candidate;
    }
    return nullptr;
}

// What the window's images should show: the sheet drawn at first with
// blanking on white bitmaps made for screen, as the same images of a window
// on that screen get them.
QString DifferenceFromAFreshDrawing(const TForm1 &form, Screen screen, int first, int blanking)
{
    THueSheetImages fresh(ScreenOf(screen));
    fresh.Draw(first, std::string(static_cast<std::size_t>(blanking), ' '));
    QString difference;
    const QList<std::pair<const TImage *, const TImage *>> pairs = {
        {form.Image2, &fresh.Scratch}, {form.Image3, &fresh.Sheet}, {form.Image1, &fresh.Labels}};
    for (const auto &[shown, expected] : pairs) {
        if (shown->Bitmap().devicePixelRatio() != expected->Bitmap().devicePixelRatio())
            return shown->objectName() + QStringLiteral(": ratios differ");
        if (const QString fault = FirstDifference(shown->Bitmap(), expected->Bitmap()); !fault.isEmpty())
            return shown->objectName() + QStringLiteral(": ") + fault;
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Screen)

class TestForm1Screens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drawnAgainAtTheNewRatio_data();
    void drawnAgainAtTheNewRatio();
    void drawnAgainWhenMovedUnseen();
    void sameRatioDrawsNothingAgain();
    void nothingDrawnBeforeALoad_data();
    void nothingDrawnBeforeALoad();
    void drawnAtTheRatioOfTheScreenFirstShownOn();

private:
    void MoveTo(TForm1 &form, Screen screen);
    QString WriteFixture(int groups, int salt);

    QTemporaryDir m_dir;
};

void TestForm1Screens::initTestCase()
{
    for (Screen screen : {RatioOne, RatioTwo, AlsoRatioOne, RatioOneAndAHalf})
        QVERIFY2(ScreenOf(screen), "run on the offscreen platform set up by four_screens.json");
    QCOMPARE(ScreenOf(RatioOne)->devicePixelRatio(), 1.0);
    QCOMPARE(ScreenOf(RatioTwo)->devicePixelRatio(), 2.0);
    QCOMPARE(ScreenOf(AlsoRatioOne)->devicePixelRatio(), 1.0);
    QCOMPARE(ScreenOf(RatioOneAndAHalf)->devicePixelRatio(), 1.5);
    QVERIFY(m_dir.isValid());
}

void TestForm1Screens::init()
{
    QVERIFY(OpenMainWindow());
    QCOMPARE(Form1->screen(), ScreenOf(RatioOne));
}

void TestForm1Screens::cleanup()
{
    CloseMainWindow();
}

QString TestForm1Screens::WriteFixture(int groups, int salt)
{
    return HueFileBuilder(groups, salt).writeTo(m_dir.path());
}

// As a window manager moves a window to another screen.
void TestForm1Screens::MoveTo(TForm1 &form, Screen screen)
{
    form.windowHandle()->setScreen(ScreenOf(screen));
    QTRY_COMPARE(form.screen(), ScreenOf(screen));
    QTRY_COMPARE(form.devicePixelRatioF(), ScreenOf(screen)->devicePixelRatio());
}

void TestForm1Screens::drawnAgainAtTheNewRatio_data()
{
    QTest::addColumn<int>("downKeys");
    QTest::addColumn<int>("blanking");
    QTest::addColumn<QList<Screen>>("moves");

    QTest::newRow("after a load, to 2 and back") << 0 << 24 << QList<Screen>{RatioTwo, RatioOne};
    QTest::newRow("after a scroll, to 2, 1.5 and 1") << 3 << 22 << QList<Screen>{RatioTwo, RatioOneAndAHalf, RatioOne};
    QTest::newRow("at the last view, to 1.5") << 400 << 22 << QList<Screen>{RatioOneAndAHalf};
}

// The last drawing, with its first group and blanking, is done again on
// white bitmaps at the ratio of each screen the window moves to.
void TestForm1Screens::drawnAgainAtTheNewRatio()
{
    QFETCH(int, downKeys);
    QFETCH(int, blanking);
    QFETCH(QList<Screen>, moves);

    Form1->FormDropFile(Form1, WriteFixture(376, 5).toStdString());
    Form1->ScrollBar1->setFocus();
    for (int i = 0; i < downKeys; ++i)
        QTest::keyClick(Form1->ScrollBar1, Qt::Key_Down);
    const int first = Form1->ScrollBar1->Position();
    QCOMPARE(first, std::min(downKeys, 373));
    QCOMPARE(DifferenceFromAFreshDrawing(*Form1, RatioOne, first, blanking), QString());

    for (Screen screen : moves) {
        MoveTo(*Form1, screen);
        QTRY_COMPARE(Form1->Image3->Bitmap().devicePixelRatio(), ScreenOf(screen)->devicePixelRatio());
        QCOMPARE(DifferenceFromAFreshDrawing(*Form1, screen, first, blanking), QString());
        QVERIFY(SheetShows(*Form1->Image3, first, 5));
    }
}

// A window that is not shown gets no paint; it is drawn again on the move
// itself, so it shows the new ratio's picture as soon as it shows again.
void TestForm1Screens::drawnAgainWhenMovedUnseen()
{
    Form1->FormDropFile(Form1, WriteFixture(3, 6).toStdString());
    Form1->hide();
    MoveTo(*Form1, RatioTwo);
    QVERIFY(!Form1->isVisible());
    QCOMPARE(Form1->Image3->Bitmap().devicePixelRatio(), 2.0);
    QCOMPARE(DifferenceFromAFreshDrawing(*Form1, RatioTwo, 0, 24), QString());
}

// A move to a screen of the same ratio leaves the bitmaps as they are.
void TestForm1Screens::sameRatioDrawsNothingAgain()
{
    Form1->FormDropFile(Form1, WriteFixture(3, 1).toStdString());
    const qint64 before = Form1->Image3->Bitmap().cacheKey();
    MoveTo(*Form1, AlsoRatioOne);
    QTest::qWait(50);
    QCOMPARE(Form1->Image3->Bitmap().cacheKey(), before);
}

void TestForm1Screens::nothingDrawnBeforeALoad_data()
{
    QTest::addColumn<bool>("failedLoad");
    QTest::newRow("no file chosen yet") << false;
    QTest::newRow("the first load failed") << true;
}

void TestForm1Screens::nothingDrawnBeforeALoad()
{
    QFETCH(bool, failedLoad);
    if (failedLoad) {
        WhenShown<TErrorBox> box([](TErrorBox *b) { QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space); });
        const std::string missing = QDir(m_dir.path()).filePath(QStringLiteral("missing.mul")).toStdString();
        CallEventHandler(Form1->OnDropFile, Form1, missing);
        QVERIFY(box.Done());
    }
    for (Screen screen : {RatioTwo, RatioOneAndAHalf, RatioOne}) {
        MoveTo(*Form1, screen);
        QTest::qWait(20);
        for (const TImage *image : {Form1->Image2, Form1->Image3, Form1->Image1})
            QVERIFY2(!image->HasBitmap(), qPrintable(image->objectName()));
    }
}

// Drawn before the window is first shown, and so at the ratio of the screen
// it was made on, the sheet is drawn again when the window first shows on a
// screen of another ratio.
void TestForm1Screens::drawnAtTheRatioOfTheScreenFirstShownOn()
{
    TForm1 *form = nullptr;
    Application->CreateForm(form);
    form->FormDropFile(form, WriteFixture(4, 2).toStdString());
    QCOMPARE(form->Image3->Bitmap().devicePixelRatio(), 1.0);

    form->setScreen(ScreenOf(RatioTwo));
    form->move(ScreenOf(RatioTwo)->geometry().topLeft() + QPoint(20, 20));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->screen(), ScreenOf(RatioTwo));
    QTRY_COMPARE(form->Image3->Bitmap().devicePixelRatio(), 2.0);
    QCOMPARE(DifferenceFromAFreshDrawing(*form, RatioTwo, 0, 24), QString());
    delete form;
}

HUE_TEST_MAIN(TestForm1Screens)
#include "tst_form1_screens.moc"
