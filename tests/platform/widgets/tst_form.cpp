#include "form_window.h"

#include "widget_driver.h"

#include <QMimeData>
#include <QTest>
#include <QUrl>

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void dropIsHandledOnceTheDropIsOver();
};

// The drag source waits for the drop event to return, and the handler may
// open a modal box: run inside the event, it would hold the drag until the
// box is closed.
void TestForm::dropIsHandledOnceTheDropIsOver()
{
    TForm form;
    QStringList dropped;
    form.OnDropFile = [&](TObject *sender, const std::string &fileName) {
        QCOMPARE(sender, &form);
        dropped.append(QString::fromStdString(fileName));
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QString path = QStringLiteral("/no/such/dir/hues.mul");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QVERIFY(DropOnto(&form, data, QPoint(10, 10)));
    QCOMPARE(dropped, QStringList());
    QTRY_COMPARE(dropped, QStringList{path});
}

HUE_TEST_MAIN(TestForm)
#include "tst_form.moc"
