// The Preview's candidates in the running viewer: the hues its tiles show,
// chosen from the mark and the walked search, and the tiles used to mark.
#include "hue_fixture.h"
#include "hue_preview.h"
#include "hue_texts.h"
#include "hue_view.h"
#include "main_window_driver.h"
#include "newest_work.h"
#include "preview_view.h"
#include "sample_picture.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

namespace {

THuePreview *Preview()
{
    return Form1->HueActions->Windows().Preview();
}

std::vector<int> Hues()
{
    std::vector<int> hues;
    for (const TPreviewCandidate &candidate : Preview()->ShownCandidates())
        hues.push_back(candidate.Hue);
    return hues;
}

// The middle of tile index's picture, in the view's logical pixels.
QPoint TileMiddle(int index)
{
    const TPreviewView *view = Preview()->View;
    const QRect shown = view->PartZoom(index).ShownRect().translated(view->PartPlace(index));
    return shown.center() / view->devicePixelRatioF();
}

} // namespace

class TestPreviewCandidates : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void huesWithoutAWalk_data();
    void huesWithoutAWalk();
    void huesOfTheWalkedSearch();
    void tilesShowTheirHues();
    void aClickMarksALongPressDoesNot();
    void tilesFollowTheMark();
    void aClosedPreviewAsksForNone();

private:
    // Loads a file of five groups, hues 3, 7 and 20 named "pick".
    void Load();
    // Opens the Preview with its candidates shown.
    void OpenCandidates();

    QTemporaryDir m_dir;
};

void TestPreviewCandidates::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(OpenMainWindow());
}

void TestPreviewCandidates::cleanup()
{
    CloseMainWindow();
}

void TestPreviewCandidates::Load()
{
    HueFileBuilder file(5, 10);
    file.name(0, 3, "pick").name(0, 7, "pick").name(2, 4, "pick");
    LoadThroughDialog(file.writeTo(m_dir.path(), QStringLiteral("hues.mul")));
}

void TestPreviewCandidates::OpenCandidates()
{
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QVERIFY(Preview() && Preview()->isVisible());
    Preview()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Preview()));
    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    QVERIFY(Preview()->CandidatesBox->isChecked());
}

void TestPreviewCandidates::huesWithoutAWalk_data()
{
    QTest::addColumn<std::optional<int>>("marked");
    QTest::addColumn<std::vector<int>>("hues");

    QTest::newRow("the hues after the marked one") << std::optional<int>(12) << std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19};
    QTest::newRow("round the end of the table") << std::optional<int>(37) << std::vector<int>{37, 38, 39, 0, 1, 2, 3, 4};
    QTest::newRow("nothing marked: from hue 1") << std::optional<int>() << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7};
}

void TestPreviewCandidates::huesWithoutAWalk()
{
    QFETCH(std::optional<int>, marked);
    QFETCH(std::vector<int>, hues);

    Load();
    if (marked)
        Form1->HueMark->GoTo(*marked);
    OpenCandidates();
    QCOMPARE(Hues(), hues);
    QCOMPARE(Preview()->View->TileCount(), int(hues.size()));
    QCOMPARE(Preview()->View->Captions().front(), HueLabelAndName(hues.front(), Preview()->ShownCandidates().front().Entry));
    QVERIFY(Preview()->View->Captions().front().startsWith(QString::number(hues.front() + 1)));
}

// With a name search to walk, the tiles are its hues from the mark, in
// turn, round the end; with nothing marked, from its first. Fewer hues
// remain than tiles, so fewer show.
void TestPreviewCandidates::huesOfTheWalkedSearch()
{
    Load();
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_G, QStringLiteral("pick"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(3));
    Form1->HueMark->GoTo(20);
    OpenCandidates();
    QCOMPARE(Hues(), (std::vector<int>{20, 3, 7}));
    QCOMPARE(Preview()->View->TileCount(), 3);

    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    PressKeys(QKeyCombination(Qt::Key_Escape));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::nullopt);
    QCOMPARE(Hues(), (std::vector<int>{3, 7, 20}));
}

// Each tile shows the picture through its own hue: the picture's black
// step takes the hue's colour 0.
void TestPreviewCandidates::tilesShowTheirHues()
{
    Load();
    Form1->HueMark->GoTo(9);
    OpenCandidates();
    QTRY_VERIFY2_WITH_TIMEOUT(!Preview()->Busy(), "the tiles' recolouring to end", 5000);
    TPreviewView *view = Preview()->View;
    const QImage shown = view->viewport()->grab().toImage();
    QCOMPARE(shown.size(), view->DeviceSize());
    const QPointF black = QRectF(SampleStepRect(0)).center();
    for (int k = 0; k < view->TileCount(); ++k) {
        const int hue = Hues()[std::size_t(k)];
        const QPoint at = (view->PartZoom(k).ViewAt(black) + view->PartPlace(k)).toPoint();
        QCOMPARE(QString::number(shown.pixel(at), 16),
                 QString::number(ShownRgb(HueFileBuilder::fixtureColor(hue / 8, hue % 8, 0, 10)), 16));
    }
}

// A click on a tile marks its hue, and the tiles follow; a press held past
// the double-click interval shows the original and marks nothing.
void TestPreviewCandidates::aClickMarksALongPressDoesNot()
{
    Load();
    Form1->HueMark->GoTo(9);
    OpenCandidates();
    QWidget *viewport = Preview()->View->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, TileMiddle(2));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(11));
    QCOMPARE(Hues().front(), 11);

    QTest::mousePress(viewport, Qt::LeftButton, {}, TileMiddle(3));
    QTRY_VERIFY2_WITH_TIMEOUT(Preview()->View->Held(), "the press to be held past the double-click interval",
                              QApplication::doubleClickInterval() + 2000);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, TileMiddle(3));
    QVERIFY(!Preview()->View->Held());
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(11));
}

void TestPreviewCandidates::tilesFollowTheMark()
{
    Load();
    Form1->HueMark->GoTo(9);
    OpenCandidates();
    PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(10));
    QCOMPARE(Hues(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
    PressKeys(Qt::CTRL | Qt::Key_Up);
    QCOMPARE(Hues().front(), 9);
}

// Closed, the Preview asks for no candidates as the mark moves, and
// recolours nothing; opened again, its tiles are those of the mark then.
void TestPreviewCandidates::aClosedPreviewAsksForNone()
{
    Load();
    Form1->HueMark->GoTo(9);
    OpenCandidates();
    QTRY_VERIFY2_WITH_TIMEOUT(!Preview()->Busy(), "the tiles' recolouring to end", 5000);
    int asked = 0;
    Preview()->Candidates = [&asked, inner = Preview()->Candidates] {
        ++asked;
        return inner();
    };
    const int runs = Preview()->RecolourWork().RunCount();
    Preview()->close();
    Form1->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(Form1));
    for (int step = 0; step < 3; ++step)
        PressKeys(Qt::CTRL | Qt::Key_Down);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(12));
    QCOMPARE(asked, 0);
    QCOMPARE(Preview()->RecolourWork().RunCount(), runs);

    PressKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QVERIFY(Preview()->isVisible());
    QCOMPARE(asked, 1);
    QCOMPARE(Hues().front(), 12);
    QTRY_VERIFY2_WITH_TIMEOUT(!Preview()->Busy(), "the tiles' recolouring on opening to end", 5000);
    QCOMPARE(Preview()->RecolourWork().RunCount(), runs + 1);
}

HUE_TEST_MAIN(TestPreviewCandidates)
#include "tst_preview_candidates.moc"
