#include "file_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestFilePath : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tidy_data();
    void tidy();

private:
    QTemporaryDir m_dir;
    // The temporary folder as the file system resolves it.
    QString m_real;
};

// base/a/b/ with base/a/hues.mul; base/link is a link to a/b, and
// base/a/named.mul a link to hues.mul.
void TestFilePath::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("a/b")));
    QFile file(m_dir.filePath(QStringLiteral("a/hues.mul")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(::symlink("a/b", QFile::encodeName(m_dir.filePath(QStringLiteral("link"))).constData()) == 0);
    QVERIFY(::symlink("hues.mul", QFile::encodeName(m_dir.filePath(QStringLiteral("a/named.mul"))).constData()) == 0);
    m_real = QDir(m_dir.path()).canonicalPath();
}

void TestFilePath::tidy_data()
{
    // Paths start with the placeholder @ for the temporary folder as given,
    // and what is expected with R for it as the file system resolves it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("tidy");

    QTest::newRow("already tidy") << "@/a/hues.mul" << "/" << "R/a/hues.mul";
    QTest::newRow("a dot among the folders") << "@/a/./hues.mul" << "/" << "R/a/hues.mul";
    QTest::newRow("a folder and back") << "@/a/b/../hues.mul" << "/" << "R/a/hues.mul";
    QTest::newRow("doubled slashes") << "@//a///hues.mul" << "/" << "R/a/hues.mul";
    QTest::newRow("relative to the start folder") << "./a/b/../hues.mul" << "@" << "R/a/hues.mul";
    QTest::newRow("relative, a bare name") << "hues.mul" << "@/a" << "R/a/hues.mul";
    // The link leads to a/b, whose parent is a, as the system goes.
    QTest::newRow(".. after a linked folder") << "@/link/../x.mul" << "/" << "R/a/x.mul";
    QTest::newRow("a linked folder, resolved") << "@/link/y.mul" << "/" << "R/a/b/y.mul";
    QTest::newRow("the last name kept, though a link") << "@/a/./named.mul" << "/" << "R/a/named.mul";
    QTest::newRow("a missing folder, by text") << "@/nope/./x/../y.mul" << "/" << "R/nope/y.mul";
    QTest::newRow("out of a missing folder, by text") << "@/nope/../a/x.mul" << "/" << "R/a/x.mul";
    // Once a folder is missing the rest goes by text: a link after it is
    // a name, which .. takes away again.
    QTest::newRow("a link after a missing folder, by text") << "@/nope/../link/../x.mul" << "/" << "R/x.mul";
    QTest::newRow("a file among the folders is no folder") << "@/a/hues.mul/../z.mul" << "/" << "R/a/z.mul";
    QTest::newRow("past the root") << "/../../hues.mul" << "/" << "/hues.mul";
    QTest::newRow("in the root") << "/hues.mul" << "/" << "/hues.mul";
    QTest::newRow("a missing root folder") << "/no-such-folder-here/./x/../hues.mul" << "/"
                                           << "/no-such-folder-here/hues.mul";
}

void TestFilePath::tidy()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QFETCH(QString, tidy);

    const auto given = [this](QString path) { return path.replace(u'@', m_dir.path()); };
    const QString expected = tidy.startsWith(u'R') ? m_real + tidy.mid(1) : tidy;
    const std::string result = TidyPath(QFile::encodeName(given(name)).toStdString(),
                                        QFile::encodeName(given(base)).toStdString());
    QCOMPARE(QFile::decodeName(QByteArray::fromStdString(result)), expected);
}

QTEST_GUILESS_MAIN(TestFilePath)
#include "tst_file_path.moc"
