#include "hue_labels.h"

#include <QTest>

#include <climits>
#include <stdexcept>

class TestHueLabels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BuildHueLabels(); }
    void labelText_data();
    void labelText();
    void tables();
    void indexOutsideTables_data();
    void indexOutsideTables();
};

void TestHueLabels::labelText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");

    QTest::newRow("first") << 0 << "1 (0x1)";
    QTest::newRow("first letter digit") << 9 << "10 (0xA)";
    QTest::newRow("two hex digits") << 15 << "16 (0x10)";
    QTest::newRow("three hex digits") << 255 << "256 (0x100)";
    QTest::newRow("first of the last view") << 2984 << "2985 (0xBA9)";
    QTest::newRow("last") << 3007 << "3008 (0xBC0)";
}

void TestHueLabels::labelText()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    QCOMPARE(QString::fromStdString(HueLabelText(index)), label);
}

void TestHueLabels::tables()
{
    for (int n = 0; n < HueLabelCount; ++n) {
        QCOMPARE(HueNumbers[n], n + 1);
        QCOMPARE(QString::fromStdString(HueHexTexts[n]), QString::number(n + 1, 16).toUpper());
    }
}

void TestHueLabels::indexOutsideTables_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("3008") << 3008;
    QTest::newRow("INT_MIN") << INT_MIN;
    QTest::newRow("INT_MAX") << INT_MAX;
}

void TestHueLabels::indexOutsideTables()
{
    QFETCH(int, index);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, HueLabelText(index));
}

QTEST_APPLESS_MAIN(TestHueLabels)
#include "tst_hue_labels.moc"
