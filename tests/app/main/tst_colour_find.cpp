// Finding a hue by its colour in the viewer: the first-ranked hue found and
// marked, F3 and Shift+F3 walking the ranking, and the details telling how
// near the marked hue comes.
#include "colour_swatch.h"
#include "hue_details.h"
#include "hue_fixture.h"
#include "hue_results.h"
#include "hue_table_window.h"
#include "main_window_driver.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

constexpr int None = -1;

// 32 hues, every colour black, but for hue 5 (colour 7 exactly #F80000),
// hue 20 (colour 30 #F00000, near it) and hue 26 (colour 2 #F80000, named
// "Ember"). The ranking against #F80000: 5, 26, 20, then the black hues by
// number.
HueFileBuilder RedFile(int salt = 0)
{
    HueFileBuilder file(4, salt);
    for (int hue = 0; hue < 32; ++hue) {
        for (int k = 0; k < 32; ++k)
            file.color(hue / 8, hue % 8, k, 0x0000);
    }
    file.color(0, 5, 7, 0x7C00).color(2, 4, 30, 0x7800).color(3, 2, 2, 0x7C00);
    file.name(3, 2, "Ember");
    return file;
}

// The ranking of RedFile against #F80000, place by place.
const std::vector<int> RedRanking = [] {
    std::vector<int> hues{5, 26, 20};
    for (int hue = 0; hue < 32; ++hue) {
        if (hue != 5 && hue != 26 && hue != 20)
            hues.push_back(hue);
    }
    return hues;
}();

THueDetails *Details()
{
    return Form1->HueActions->Windows().Details();
}

// The index of the swatch the details frame, or None.
int FramedSwatch()
{
    int framed = None;
    for (int k = 0; k < 32; ++k) {
        auto *swatch = Details()->findChild<QWidget *>(QStringLiteral("Swatch%1").arg(k));
        // The ring lies outside the frame, by the swatch's corner.
        const QImage shot = swatch->grab().toImage();
        const int corner = qRound(TColorSwatch::MarkInset * shot.devicePixelRatio());
        if (shot.pixelColor(corner, corner) == MarkColour())
            framed = framed == None ? k : -2;
    }
    return framed;
}

THueTableWindow *TableWindow()
{
    return Form1->HueActions->Windows().Table();
}

// The hues the list beside the table holds, row by row.
std::vector<int> ListedHues()
{
    const QAbstractItemModel &model = *TableWindow()->Results()->ResultsList->model();
    std::vector<int> hues;
    for (int row = 0; row < model.rowCount(); ++row)
        hues.push_back(model.index(row, 0).data(THueResultsModel::HueRole).toInt());
    return hues;
}

// The row the list selects, or None.
int SelectedRow()
{
    const QModelIndexList rows = TableWindow()->Results()->ResultsList->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : None;
}

QString ShownDistance()
{
    return Details()->MatchLabel->text();
}

} // namespace

class TestColourFind : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colourGoesToTheNearestHue_data();
    void colourGoesToTheNearestHue();
    void findAgainWalksTheRanking_data();
    void findAgainWalksTheRanking();
    void aLaterSearchTakesTheWalkOver();
    void aLoadRanksAgain();
    void detailsShowHowNear();
    void theListShowsTheWalk();

private:
    QString Write(const HueFileBuilder &file, const QString &name = QStringLiteral("hues.mul"))
    {
        return file.writeTo(m_dir.path(), name);
    }

    QTemporaryDir m_dir;
};

void TestColourFind::init()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(OpenMainWindow());
}

void TestColourFind::cleanup()
{
    CloseMainWindow();
}

void TestColourFind::colourGoesToTheNearestHue_data()
{
    QTest::addColumn<int>("groups"); // 0: no file loaded; -1: a file of no groups
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("hue");
    QTest::addColumn<QString>("message");

    QTest::newRow("the very colour") << 4 << "#F80000" << 5 << "";
    QTest::newRow("in lower case") << 4 << "#f80000" << 5 << "";
    QTest::newRow("#RGB doubled: #FF0000 is nearest hue 5") << 4 << "#F00" << 5 << "";
    QTest::newRow("black: ties go to the lowest number") << 4 << "#000000" << 0 << "";
    QTest::newRow("five digits are a name, and no hue has it") << 4 << "#F8000" << None << "No hue named #F8000";
    QTest::newRow("no file loaded") << 0 << "#F80000" << None << "No file loaded";
    QTest::newRow("a file of no groups") << -1 << "#F80000" << None << "This file has no hues";
}

void TestColourFind::colourGoesToTheNearestHue()
{
    QFETCH(int, groups);
    QFETCH(QString, typed);
    QFETCH(int, hue);
    QFETCH(QString, message);

    if (groups > 0)
        LoadThroughDialog(Write(RedFile()));
    else if (groups < 0)
        LoadThroughDialog(Write(HueFileBuilder(0).trailing(100)));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, typed, outcome);
    QCOMPARE(outcome.stayedOpen, hue == None);
    QCOMPARE(outcome.message, message);
    QCOMPARE(Form1->HueMark->MarkedHue(), hue == None ? std::nullopt : std::optional<int>(hue));
}

void TestColourFind::findAgainWalksTheRanking_data()
{
    QTest::addColumn<int>("start");  // the hue marked before the keys, or None
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QList<int>>("hues");

    const QKeyCombination next(Qt::Key_F3), back(Qt::SHIFT | Qt::Key_F3);
    QTest::newRow("on from the first") << 5 << QList<QKeyCombination>{next, next, next} << QList<int>{26, 20, 0};
    QTest::newRow("back round the start to the last") << 5 << QList<QKeyCombination>{back, back}
                                                      << QList<int>{31, 30};
    QTest::newRow("on round the end to the first") << 31 << QList<QKeyCombination>{next, next}
                                                   << QList<int>{5, 26};
    QTest::newRow("from a hue marked by a click, its own place") << 12 << QList<QKeyCombination>{next, back, back}
                                                                 << QList<int>{13, 12, 11};
    QTest::newRow("from a hue in the middle of the ranking") << 20 << QList<QKeyCombination>{back, next, next}
                                                            << QList<int>{26, 20, 0};
    QTest::newRow("nothing marked: F3 the first") << None << QList<QKeyCombination>{next} << QList<int>{5};
    QTest::newRow("nothing marked: Shift+F3 the last") << None << QList<QKeyCombination>{back} << QList<int>{31};
}

void TestColourFind::findAgainWalksTheRanking()
{
    QFETCH(int, start);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QList<int>, hues);

    LoadThroughDialog(Write(RedFile()));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#F80000"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(RedRanking[0]));
    if (start == None) {
        PressKeys(QKeyCombination(Qt::Key_Escape));
    } else {
        // The view of groups 1 to 3 shows the last group's hues.
        const int first = start / 8 == 3 ? 1 : 0;
        Form1->ScrollBar1->ScrollTo(first);
        ClickInBox(QPoint(10, RowTopOf(start, first) + 5));
    }
    QCOMPARE(Form1->HueMark->MarkedHue(), start == None ? std::nullopt : std::optional<int>(start));

    WhenShown<TFindDialog> dialog([](TFindDialog *) {});
    for (qsizetype i = 0; i < keys.size(); ++i) {
        PressKeys(keys[i]);
        QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(hues[i]));
    }
    QVERIFY(!dialog.Done());
}

// A name search that finds something walks names from then on; a colour
// search after it walks colours again.
void TestColourFind::aLaterSearchTakesTheWalkOver()
{
    LoadThroughDialog(Write(RedFile()));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#F80000"), outcome);
    // From hue 5, the next name that holds "hue 1" is "Hue 10/0".
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("hue 1"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(9));
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(10));
    // A search that finds nothing leaves the name walk alone.
    outcome = {};
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#12345"), outcome);
    QVERIFY(outcome.stayedOpen);
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(11));

    // Every hue holds black: all are as near, and go by number.
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#000"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(0));
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(1));
}

// After a load the ranking is made anew from the new table, and a table of
// no hues refuses with the walked colour in the dialog.
void TestColourFind::aLoadRanksAgain()
{
    LoadThroughDialog(Write(RedFile()));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#F80000"), outcome);

    // The same name, now with only hue 26 red: it comes first.
    Write(RedFile().color(0, 5, 7, 0x0000));
    PressKeys(QKeyCombination(Qt::Key_F5));
    PressKeys(QKeyCombination(Qt::Key_Escape));
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(26));

    LoadThroughDialog(Write(HueFileBuilder(0).trailing(10), QStringLiteral("empty.mul")));
    outcome = {};
    FindWith(Qt::Key_F3, QString(), outcome);
    QVERIFY(outcome.shown);
    QCOMPARE(outcome.initialText, QStringLiteral("#F80000"));
    QCOMPARE(outcome.initialMessage, QStringLiteral("This file has no hues"));
}

// While the walk is a colour search, the details frame the marked hue's
// nearest colour and show its distance; a name search takes both away.
void TestColourFind::detailsShowHowNear()
{
    LoadThroughDialog(Write(RedFile()));
    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#F80000"), outcome);
    PressKeys(Qt::CTRL | Qt::Key_I);
    QTRY_VERIFY(Details() && Details()->isVisible());
    QCOMPARE(ShownDistance(), QStringLiteral("\u0394E 0.0"));
    QCOMPARE(FramedSwatch(), 7);

    PressKeys(QKeyCombination(Qt::Key_F3));
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(20));
    QCOMPARE(FramedSwatch(), 30);
    const QString near = ShownDistance();
    QVERIFY2(near.startsWith(QStringLiteral("\u0394E ")) && near != QStringLiteral("\u0394E 0.0"), qPrintable(near));

    // Black hues: every colour is as near; the first is framed.
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(FramedSwatch(), 0);

    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("ember"), outcome);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(26));
    QCOMPARE(ShownDistance(), QString());
    QCOMPARE(FramedSwatch(), None);
}

// The Hue table lists the walked search once there is one: the colour
// search's ranking, the marked hue's row selected as F3 walks it, a click on
// a row or a key going to its hue; a name search's hues, in number order,
// take its place.
void TestColourFind::theListShowsTheWalk()
{
    LoadThroughDialog(Write(RedFile()));
    PressKeys(Qt::CTRL | Qt::Key_T);
    QTRY_VERIFY(TableWindow() && TableWindow()->isActiveWindow());
    QVERIFY(!TableWindow()->Results());

    FindOutcome outcome;
    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("#F80000"), outcome);
    QVERIFY(TableWindow()->Results());
    QCOMPARE(ListedHues(), RedRanking);
    QCOMPARE(TableWindow()->Results()->ResultsHeading->text(), QStringLiteral("#F80000: 32 hues"));
    QCOMPARE(SelectedRow(), 0);
    PressKeys(QKeyCombination(Qt::Key_F3));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(26));
    QCOMPARE(SelectedRow(), 1);
    PressKeys(QKeyCombination(Qt::SHIFT | Qt::Key_F3));
    PressKeys(QKeyCombination(Qt::SHIFT | Qt::Key_F3));
    QCOMPARE(SelectedRow(), 31);

    QListView *list = TableWindow()->Results()->ResultsList;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(20));
    QCOMPARE(SelectedRow(), 2);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(0));

    FindWith(Qt::CTRL | Qt::Key_F, QStringLiteral("hue 2"), outcome);
    QCOMPARE(ListedHues(), (std::vector<int>{1, 19, 20, 21, 22, 23, 24, 25, 27, 28}));
    QCOMPARE(Form1->HueMark->MarkedHue(), std::optional<int>(1));
    QCOMPARE(SelectedRow(), 0);
}

HUE_TEST_MAIN(TestColourFind)
#include "tst_colour_find.moc"
