// The file type the viewer opens: its MIME package builds a database of its
// own, in which files named hues.mul in any case are of that type, and the
// desktop entry and the metainfo name the same type. And the words a user
// types into a launcher's search to find the viewer.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The first capture of pattern in the text, or an empty text.
QString Find(const QString &text, const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).captured(1);
}

} // namespace

class TestFileType : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void desktopEntryAndMetainfoNameTheType();
    void namesMatchTheType_data();
    void namesMatchTheType();
    void keywordsFindTheViewer_data();
    void keywordsFindTheViewer();

private:
    QTemporaryDir m_data;
    QString m_type;
};

// The package goes where an installation puts it, under a data folder of
// its own that is the only one searched besides Qt's built-in types.
void TestFileType::initTestCase()
{
    QVERIFY(m_data.isValid());
    const QString package = qEnvironmentVariable("HUE_MIME_PACKAGE");
    m_type = Find(ReadText(package), QStringLiteral("<mime-type type=\"([^\"]+)\""));
    QVERIFY2(m_type.startsWith(QStringLiteral("application/")), qPrintable(m_type));

    const QString mime = m_data.filePath(QStringLiteral("mime"));
    QVERIFY(QDir().mkpath(mime + QStringLiteral("/packages")));
    QVERIFY(QFile::copy(package, mime + QStringLiteral("/packages/") + QFileInfo(package).fileName()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_data.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.filePath(QStringLiteral("home"))));

    QProcess update;
    update.start(QStringLiteral("update-mime-database"), {mime});
    QVERIFY(update.waitForFinished(30000));
    QCOMPARE(update.exitStatus(), QProcess::NormalExit);
    QCOMPARE(update.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(update.readAllStandardError()), QString());
    QVERIFY(QFile::exists(mime + QStringLiteral("/mime.cache")));
}

void TestFileType::desktopEntryAndMetainfoNameTheType()
{
    const QString entry = ReadText(qEnvironmentVariable("HUE_DESKTOP_ENTRY"));
    QCOMPARE(Find(entry, QStringLiteral("^MimeType=(.*)$")), m_type + u';');
    QCOMPARE(Find(entry, QStringLiteral("^Exec=(.*)$")), QStringLiteral("hueviewer %f"));
    const QString metainfo = ReadText(qEnvironmentVariable("HUE_METAINFO"));
    QCOMPARE(Find(metainfo, QStringLiteral("<mediatype>([^<]*)</mediatype>")), m_type);
}

void TestFileType::namesMatchTheType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matched");

    QTest::newRow("hues.mul") << "hues.mul" << true;
    QTest::newRow("HUES.MUL") << "HUES.MUL" << true;
    QTest::newRow("Hues.Mul") << "Hues.Mul" << true;
    QTest::newRow("in a folder") << "/home/user/hues.mul" << true;
    QTest::newRow("another .mul file") << "art.mul" << false;
    QTest::newRow("a longer name") << "old-hues.mul" << false;
    QTest::newRow("a backup") << "hues.mul.bak" << false;
}

void TestFileType::namesMatchTheType()
{
    QFETCH(QString, name);
    QFETCH(bool, matched);

    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QCOMPARE(type.name() == m_type, matched);
    if (matched)
        QVERIFY(!type.comment().isEmpty());
}

void TestFileType::keywordsFindTheViewer_data()
{
    QTest::addColumn<QString>("word");

    for (const char *word : {"hue", "colour", "color", "palette", "ramp", "swatch"})
        QTest::newRow(word) << QString::fromLatin1(word);
}

// A launcher matches what is typed against the entry's keywords.
void TestFileType::keywordsFindTheViewer()
{
    QFETCH(QString, word);

    const QString entry = ReadText(qEnvironmentVariable("HUE_DESKTOP_ENTRY"));
    const QStringList keywords = Find(entry, QStringLiteral("^Keywords=(.*)$")).split(u';', Qt::SkipEmptyParts);
    QVERIFY2(keywords.contains(word), qPrintable(keywords.join(u';')));
}

QTEST_GUILESS_MAIN(TestFileType)
#include "tst_file_type.moc"
