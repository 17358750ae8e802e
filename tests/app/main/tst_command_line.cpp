// The viewer's command line. Those that end before any window are run as the
// built program with no display at all, so a window it tried to open would
// make it fail; those that open the window are run through the program entry
// in this process, which reads what the window shows and then closes it as a
// user does.
#include "error_box.h"
#include "hue_fixture.h"
#include "image_control.h"
#include "open_dialog.h"
#include "picture_answer.h"
#include "picture_decoder.h"
#include "sheet_images.h"
#include "unit1.h"
#include "viewer.h"
#include "widget_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString Usage = QStringLiteral("Usage: hueviewer [options] [FILE]\n");

// What the window showed once the command line's file, if any, was opened,
// and how the program ended after the window was closed.
struct WindowSeen {
    int exitStatus = -1;
    bool shown = false;
    bool boxShown = false;
    bool boxOverTheWindow = false;
    QString boxText;
    std::string dialogFileName;
    bool sheetDrawn = false;
    int sheetSalt = -1;
    QString desktopFileName;
    QString applicationName;
    QImage icon;
    // The icon the desktop entry names, drawn from the project's own file.
    QImage iconDrawing;
    bool fileSizeSignalIgnored = false;
};

// How long the window may take to show with no box over it; after that the
// test closes whatever is open and fails.
constexpr int ShowTime = 5000;

// The salts of the fixture files the window may show.
constexpr int HuesSalt = 1;
constexpr int DashSalt = 2;

QString DesktopEntry()
{
    return qEnvironmentVariable("HUE_DESKTOP_ENTRY");
}

QString DesktopEntryValue(const QString &key)
{
    QFile entry(DesktopEntry());
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}

bool WholeMatch(const QString &pattern, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern), QRegularExpression::DotMatchesEverythingOption)
        .match(text)
        .hasMatch();
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void endsBeforeAnyWindow_data();
    void endsBeforeAnyWindow();
    void opensTheWindow_data();
    void opensTheWindow();
    void windowBelongsToItsLauncher();
    void ignoresTheFileSizeSignal();
    void decodesAPictureWithNoDisplay();

private:
    WindowSeen Run(const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_startFolder;
};

void TestCommandLine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    HueFileBuilder(3, HuesSalt).writeTo(m_dir.path());
    HueFileBuilder(3, DashSalt).writeTo(m_dir.path(), QStringLiteral("-x"));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    // Relative names on the command line are taken from the start folder.
    m_startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestCommandLine::cleanupTestCase()
{
    QDir::setCurrent(m_startFolder);
}

void TestCommandLine::endsBeforeAnyWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString help = QRegularExpression::escape(Usage)
        + QStringLiteral(".*\n  -h, --help +Displays this help\\.\n  -v, --version +Displays version information\\.\n"
                         ".*\n  FILE +.*\n");
    // The version the build gives the viewer, which CTest passes on.
    const QString version = QStringLiteral("hueviewer ") + qEnvironmentVariable("HUE_VERSION") + u'\n';
    QVERIFY2(qEnvironmentVariableIsSet("HUE_VERSION"), "run by CTest, which sets HUE_VERSION");
    const auto refused = [](const QString &fault) {
        return QRegularExpression::escape(QStringLiteral("hueviewer: ") + fault + u'\n' + Usage);
    };

    QTest::newRow("--help") << QStringList {"--help"} << 0 << help << QString();
    QTest::newRow("-h") << QStringList {"-h"} << 0 << help << QString();
    QTest::newRow("--version") << QStringList {"--version"} << 0 << QRegularExpression::escape(version) << QString();
    QTest::newRow("two files") << QStringList {"hues.mul", "other.mul"} << 2 << QString()
                               << refused("Only one FILE can be opened.");
    QTest::newRow("an unknown option") << QStringList {"--colour"} << 2 << QString()
                                       << refused("Unknown option 'colour'.");
    QTest::newRow("an option named like a file") << QStringList {"-x"} << 2 << QString()
                                                  << refused("Unknown option 'x'.");
    QTest::newRow("Qt's -reverse") << QStringList {"-reverse"} << 2 << QString()
                                   << refused("Unknown option 'reverse'.");
    QTest::newRow("Qt's -qwindowtitle") << QStringList {"-qwindowtitle", "Other", "hues.mul"} << 2 << QString()
                                        << refused("Unknown option 'qwindowtitle'.");
    QTest::newRow("Qt's -qwindowgeometry") << QStringList {"-qwindowgeometry", "100x100+0+0"} << 2 << QString()
                                           << refused("Unknown option 'qwindowgeometry'.");
    QTest::newRow("Qt's --platform") << QStringList {"--platform", "offscreen"} << 2 << QString()
                                     << refused("Unknown option 'platform'.");
    QTest::newRow("an empty file name") << QStringList {""} << 2 << QString()
                                        << refused("FILE is an empty name.");
}

void TestCommandLine::endsBeforeAnyWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess viewer;
    viewer.setProcessEnvironment(environment);
    viewer.start(qEnvironmentVariable("HUE_VIEWER"), arguments);
    QVERIFY(viewer.waitForFinished(10000));
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), status);
    const QString printed = QString::fromUtf8(viewer.readAllStandardOutput());
    const QString errors = QString::fromUtf8(viewer.readAllStandardError());
    QVERIFY2(WholeMatch(out, printed), qPrintable(printed));
    QVERIFY2(WholeMatch(err, errors), qPrintable(errors));
}

// Runs the program entry with these arguments and, once the window shows and
// no box is open, reads what it shows and closes it; gives up after
// ShowTime, closing what is open, with nothing seen.
WindowSeen TestCommandLine::Run(const QStringList &arguments)
{
    QByteArrayList bytes {"hueviewer"};
    for (const QString &argument : arguments)
        bytes.append(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    WindowSeen seen;
    std::unique_ptr<WhenShown<TErrorBox>> box;
    seen.exitStatus = RunViewer(int(bytes.size()), argv.data(), [&] {
        struct sigaction fileSize {};
        seen.fileSizeSignalIgnored = ::sigaction(SIGXFSZ, nullptr, &fileSize) == 0 && fileSize.sa_handler == SIG_IGN;
        box = std::make_unique<WhenShown<TErrorBox>>([&](TErrorBox *b) {
            seen.boxShown = true;
            seen.boxOverTheWindow = b->parentWidget() == Form1 && Form1->isVisible();
            seen.boxText = b->text();
            QTest::keyClick(b->button(QMessageBox::Ok), Qt::Key_Space);
        });
        auto *look = new QTimer(Form1);
        look->setInterval(20);
        QObject::connect(look, &QTimer::timeout, Form1, [&seen, look] {
            if (!Form1->isVisible() || QApplication::activeModalWidget())
                return;
            look->stop();
            seen.shown = true;
            seen.dialogFileName = Form1->OpenDialog1->FileName();
            seen.sheetDrawn = Form1->Image3->HasBitmap();
            for (int salt : {HuesSalt, DashSalt})
                if (seen.sheetDrawn && SheetShows(*Form1->Image3, 0, salt))
                    seen.sheetSalt = salt;
            seen.desktopFileName = QGuiApplication::desktopFileName();
            seen.applicationName = QCoreApplication::applicationName();
            seen.icon = Form1->windowIcon().pixmap(64, 64).toImage();
            const QString drawing = QFileInfo(DesktopEntry()).dir().filePath(
                DesktopEntryValue(QStringLiteral("Icon")) + QStringLiteral(".svg"));
            seen.iconDrawing = QIcon(drawing).pixmap(64, 64).toImage();
            Form1->close();
        });
        look->start();
        QTimer::singleShot(ShowTime, Form1, [&seen] {
            if (seen.shown)
                return;
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            Form1->close();
        });
    });
    return seen;
}

void TestCommandLine::opensTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The dialog's file name after the start, relative to the start folder.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("boxShown");
    // The fixture the sheet shows at position 0, or -1 for nothing drawn.
    QTest::addColumn<int>("salt");

    QTest::newRow("no file") << QStringList {} << QString() << false << -1;
    QTest::newRow("one file, by a relative name") << QStringList {"hues.mul"} << "hues.mul" << false << HuesSalt;
    QTest::newRow("one file, by a name with a folder, tidied") << QStringList {"./folder/../hues.mul"}
                                                               << "hues.mul" << false << HuesSalt;
    QTest::newRow("a missing folder, tidied by its text") << QStringList {"gone/./x/../missing.mul"}
                                                          << "gone/missing.mul" << true << -1;
    QTest::newRow("a missing file") << QStringList {"missing.mul"} << "missing.mul" << true << -1;
    QTest::newRow("a directory") << QStringList {"folder"} << "folder" << true << -1;
    QTest::newRow("a file named -x after --") << QStringList {"--", "-x"} << "-x" << false << DashSalt;
}

void TestCommandLine::opensTheWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, fileName);
    QFETCH(bool, boxShown);
    QFETCH(int, salt);

    const WindowSeen seen = Run(arguments);
    const QString path = fileName.isEmpty() ? QString() : QDir(QDir::currentPath()).canonicalPath() + u'/' + fileName;
    QCOMPARE(seen.exitStatus, 0);
    QVERIFY2(seen.shown, "waited in vain for the window to show with no box over it");
    QCOMPARE(seen.dialogFileName, QFile::encodeName(path).toStdString());
    QCOMPARE(seen.boxShown, boxShown);
    if (boxShown) {
        QVERIFY(seen.boxOverTheWindow);
        QCOMPARE(seen.boxText, QStringLiteral("Cannot open file ") + path + u'.');
    }
    QCOMPARE(seen.sheetDrawn, salt >= 0);
    QCOMPARE(seen.sheetSalt, salt);
}

// Docks match the window to its desktop entry, by the desktop file name or
// by the window class (the application name), and show the viewer's icon,
// which the window carries even where it is not installed.
void TestCommandLine::windowBelongsToItsLauncher()
{
    const WindowSeen seen = Run({});
    QVERIFY2(seen.shown, "waited in vain for the window to show with no box over it");
    QCOMPARE(seen.desktopFileName + QStringLiteral(".desktop"), QFileInfo(DesktopEntry()).fileName());
    QCOMPARE(seen.applicationName, DesktopEntryValue(QStringLiteral("StartupWMClass")));
    QVERIFY(!seen.icon.isNull());
    QCOMPARE(seen.icon, seen.iconDrawing);
    QCOMPARE(qAlpha(seen.icon.pixel(seen.icon.rect().center())), 255);
}

// A write past the file-size limit fails and is reported, where the signal
// would end the program.
void TestCommandLine::ignoresTheFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_DFL);
    QVERIFY(Run({}).fileSizeSignalIgnored);
}

int main(int argc, char *argv[])
{
    // Each test makes the application object itself, through the program entry.
    TestCommandLine test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

// The program started as a picture's decoder makes no window, so it needs
// no display: the picture comes from its input and the answer goes to its
// output. Its help does not name the argument.
void TestCommandLine::decodesAPictureWithNoDisplay()
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 20, 30, 40));
    const QString path = m_dir.filePath(QStringLiteral("small.png"));
    QVERIFY(picture.save(path));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess decoder;
    decoder.setProcessEnvironment(environment);
    decoder.setStandardInputFile(path);
    decoder.start(qEnvironmentVariable("HUE_VIEWER"),
                  {QString::fromLatin1(PictureDecoderArgument), QStringLiteral("png"), QStringLiteral("0"),
                   QStringLiteral("20"), QStringLiteral("1024")});
    QVERIFY(decoder.waitForFinished(10000));
    QCOMPARE(decoder.exitStatus(), QProcess::NormalExit);
    QCOMPARE(decoder.exitCode(), 0);
    QCOMPARE(decoder.readAllStandardError(), QByteArray());
    const QByteArray answer = decoder.readAllStandardOutput();
    QCOMPARE(answer.size(), qsizetype(sizeof(TPictureAnswerHeader) + 4 * 2 * 4));
    TPictureAnswerHeader header;
    std::memcpy(&header, answer.constData(), sizeof header);
    QCOMPARE(header.Kind, TPictureAnswerKind::Picture);
    QCOMPARE(header.First, 4u);
    QCOMPARE(header.Second, 2u);

    QProcess help;
    help.start(qEnvironmentVariable("HUE_VIEWER"), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(10000));
    QVERIFY(!help.readAllStandardOutput().contains("decode"));
}

#include "tst_command_line.moc"
