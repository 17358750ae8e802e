// The manual page the package installs: it renders without a warning, names
// the options and the version that the program itself prints, and so can't
// drift from the command line.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString ManPage()
{
    return qEnvironmentVariable("HUE_MAN_PAGE");
}

// The page as plain text: no bold or underline, and a dash for a minus.
QString RenderedPage()
{
    return RunProgram(QStringLiteral("groff"), {"-man", "-Tascii", "-P-cbou", ManPage()}).out;
}

// The names of the items of a list in which each item's tag stands at the
// indent given, ended by two spaces or the end of its line: "-h, --help" is
// the names -h and --help.
QStringList ItemNames(const QString &text, int indent)
{
    QStringList names;
    const QRegularExpression item(QStringLiteral("^ {%1}(\\S.*?)(?:  |$)").arg(indent));
    for (const QString &line : text.split(u'\n')) {
        const QRegularExpressionMatch match = item.match(line);
        if (match.hasMatch())
            names += match.captured(1).split(QStringLiteral(", "));
    }
    names.sort();
    return names;
}

// The lines of a section of the rendered page: from its heading at the left
// edge to the next heading there.
QString Section(const QString &page, const QString &heading)
{
    const QRegularExpression section(u'^' + heading + QStringLiteral("\n(.*?)\n(?=\\S)"),
                                     QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    return section.match(page).captured(1);
}

} // namespace

class TestManPage : public QObject {
    Q_OBJECT

private slots:
    void rendersWithoutWarnings_data();
    void rendersWithoutWarnings();
    void listsTheOptionsOfHelp();
    void namesTheVersionOfTheProgram();
};

void TestManPage::rendersWithoutWarnings_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("groff with every warning") << "groff" << QStringList {"-man", "-ww", "-Tutf8", ManPage()};
    // As Debian's package checker reads it.
    QTest::newRow("man with its warnings") << "man"
                                           << QStringList {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", ManPage()};
}

void TestManPage::rendersWithoutWarnings()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    const Run run = RunProgram(program, arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY(run.out.contains(QStringLiteral("hueviewer")));
}

// The options and the argument, as --help lists them, are the items of the
// page's OPTIONS.
void TestManPage::listsTheOptionsOfHelp()
{
    const Run help = RunProgram(qEnvironmentVariable("HUE_VIEWER"), {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    const QStringList helpNames = ItemNames(help.out, 2);
    QVERIFY2(helpNames.contains(QStringLiteral("--help")), qPrintable(help.out));
    QVERIFY2(helpNames.contains(QStringLiteral("FILE")), qPrintable(help.out));

    const QString options = Section(RenderedPage(), QStringLiteral("OPTIONS"));
    QVERIFY2(!options.isEmpty(), qPrintable(RenderedPage()));
    QCOMPARE(ItemNames(options, 7), helpNames);
}

// The page's footer names the version the program prints.
void TestManPage::namesTheVersionOfTheProgram()
{
    const Run version = RunProgram(qEnvironmentVariable("HUE_VIEWER"), {QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    const QStringList lines = RenderedPage().trimmed().split(u'\n');
    QVERIFY(!lines.isEmpty());
    QVERIFY2(version.out.startsWith(QStringLiteral("hueviewer ")), qPrintable(version.out));
    QVERIFY2(lines.constLast().startsWith(version.out.trimmed() + QStringLiteral("  ")), qPrintable(lines.constLast()));
}

QTEST_GUILESS_MAIN(TestManPage)
#include "tst_man_page.moc"
