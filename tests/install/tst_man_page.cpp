// The manual page the package installs: it renders without a warning, names
// the options and the version that the program itself prints, and so can't
// drift from the command line, and sets each key under its windows.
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

const QStringList WindowNames{"main", "details", "table", "preview"};

// A key's text without its markup: Markdown's in the keys table, roff's in
// the page's source. The page spells an ellipsis as three dots.
QString PlainKey(QString text)
{
    static const QRegularExpression roffFont(QStringLiteral(R"(\\f[BIR])"));
    text.remove(roffFont);
    text.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    text.remove(QStringLiteral("\\&")).remove(u'*').remove(u'`');
    text.replace(QChar(0x2026), QStringLiteral("..."));
    return text;
}

// The windows a heading of the page names: "In every window", or those
// whose names it holds.
QString WindowsOfHeading(const QString &heading)
{
    if (heading == QLatin1String("In every window"))
        return WindowNames.join(u' ');
    QStringList named;
    for (const QString &window : WindowNames) {
        if (heading.contains(QRegularExpression(QStringLiteral("\\b") + window + QStringLiteral("\\b"))))
            named << window;
    }
    return named.join(u' ');
}

// Each key of the page's KEYS AND MOUSE as "windows: key", with the windows
// its heading names, from the page's source.
QStringList KeysOfPage(const QString &source)
{
    const qsizetype start = source.indexOf(QStringLiteral("\n.SH KEYS AND MOUSE\n"));
    const qsizetype end = source.indexOf(QStringLiteral("\n.SH "), start + 1);
    const QStringList lines = source.mid(start, end - start).split(u'\n');
    QStringList keys;
    QString windows;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String(".SS ")))
            windows = WindowsOfHeading(lines[i].mid(4).remove(u'"'));
        else if (lines[i] == QLatin1String(".TP") && i + 1 < lines.size())
            keys << windows + QStringLiteral(": ") + PlainKey(lines[i + 1]);
    }
    keys.sort();
    return keys;
}

// Each row of the keys table as "windows: key", its windows in the order of
// WindowNames.
QStringList KeysOfTable(const QString &table)
{
    QStringList keys;
    for (const QString &line : table.split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (line.startsWith(u'#') || fields.size() < 2)
            continue;
        QStringList windows;
        for (const QString &window : WindowNames) {
            if (fields[1] == QLatin1String("all") || fields[1].split(u' ').contains(window))
                windows << window;
        }
        keys << windows.join(u' ') + QStringLiteral(": ") + PlainKey(fields[0]);
    }
    keys.sort();
    return keys;
}

QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestManPage : public QObject {
    Q_OBJECT

private slots:
    void rendersWithoutWarnings_data();
    void rendersWithoutWarnings();
    void listsTheOptionsOfHelp();
    void namesTheVersionOfTheProgram();
    void keysStandUnderTheirWindows();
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

// A key for one window stands under that window's heading, and a key for
// several under the heading that names them all.
void TestManPage::keysStandUnderTheirWindows()
{
    const QStringList table = KeysOfTable(ReadText(qEnvironmentVariable("HUE_KEYS_TSV")));
    const QStringList page = KeysOfPage(ReadText(ManPage()));
    QVERIFY(table.size() > 30);
    QCOMPARE(page, table);
}

QTEST_GUILESS_MAIN(TestManPage)
#include "tst_man_page.moc"
