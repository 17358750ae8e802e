// Starts the built viewer on an X server (run under xvfb-run), loads a file
// through its open dialog with real key events, and checks the swatches in a
// screenshot of its window. This process stands where the user and, since
// the server has none, the window manager would.
#include "hue_fixture.h"
#include "hue_sheet_geometry.h"
#include "hue_texts.h"
#include "sheet_images.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// After Qt's headers, whose names Xlib's macros (KeyPress, None) would clash with.
#include "x_window.h"

#include <functional>
#include <optional>

namespace {

constexpr int Groups = 8;

// How long the viewer, started on the virtual X server (in the sanitizer
// build too), may take to show its window or to end.
constexpr int StartTime = 10000;

// Each hue a ramp from dark to light around its own tone, so the file makes
// a fair picture as well as a test.
std::uint16_t RampColor(int group, int hue, int k)
{
    const int index = 8 * group + hue;
    const QColor color = QColor::fromHslF(std::fmod(index * 0.1180339887, 1.0), 0.7, 0.12 + 0.76 * k / 31.0);
    return static_cast<std::uint16_t>((color.red() >> 3) << 10 | (color.green() >> 3) << 5 | (color.blue() >> 3));
}

HueFileBuilder RampFile()
{
    HueFileBuilder file(Groups);
    for (int g = 0; g < Groups; ++g)
        for (int j = 0; j < HuesPerGroup; ++j) {
            for (int k = 0; k < HueColorsPerEntry; ++k)
                file.color(g, j, k, RampColor(g, j, k));
            file.name(g, j, QStringLiteral("Ramp %1").arg(8 * g + j + 1, 4, 10, QLatin1Char('0')).toStdString());
        }
    return file;
}

// Where the sheet's top left lies in the window's client area: ScrollBox1 at
// 8, 64, its 2-pixel edge, and Image3 inside it.
constexpr QPoint SheetOrigin(8 + 2 + SheetLeftOfLabels, 64 + 2);

bool WindowShowsGroups(const QImage &shot, int first)
{
    return ImageShowsGroups(shot, SheetOrigin, first, [](int group, int hue, int k) {
        return QColor::fromRgb(ShownRgb(RampColor(group, hue, k)));
    });
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowBelongsToItsLauncher();
    void loadsThroughTheDialogScrollsAndFails();

private:
    QString Title(Window window) const;
    std::optional<Window> FindTopLevelWhere(
        const std::function<bool(Window, const XWindowAttributes &)> &matches) const;
    std::optional<Window> FindTopLevel(const QString &title) const;
    std::optional<Window> FindOtherTopLevel(Window besides) const;
    Window FocusWindow() const;
    void Focus(Window window);
    void Key(KeySym key);
    void Type(const char *text);
    QImage Shot(Window window) const;

    Display *m_display = nullptr;
    QTemporaryDir m_dir;
    QProcess m_viewer;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under xvfb-run, on the xcb platform");
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);
    int event, error, major, minor;
    QVERIFY2(XTestQueryExtension(m_display, &event, &error, &major, &minor), "the X server lacks XTEST");

    const QString viewer = qEnvironmentVariable("HUE_VIEWER");
    QVERIFY2(QFile::exists(viewer), "HUE_VIEWER names the built viewer");
    QVERIFY(m_dir.isValid());
    RampFile().writeTo(m_dir.path());

    // Started as a user starts it: no arguments, in the folder that holds the file.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_viewer.setProcessEnvironment(environment);
    m_viewer.setWorkingDirectory(m_dir.path());
    m_viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    m_viewer.start(viewer, {});
    QVERIFY(m_viewer.waitForStarted());
}

void TestEndToEnd::cleanupTestCase()
{
    if (m_viewer.state() != QProcess::NotRunning) {
        m_viewer.kill();
        m_viewer.waitForFinished();
    }
    if (m_display)
        XCloseDisplay(m_display);
}

QString TestEndToEnd::Title(Window window) const
{
    return XWindowTitle(m_display, window);
}

// The first viewable top-level window that matches.
std::optional<Window> TestEndToEnd::FindTopLevelWhere(
    const std::function<bool(Window, const XWindowAttributes &)> &matches) const
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable
            && matches(children[i], attributes))
            found = children[i];
    }
    XFree(children);
    return found;
}

std::optional<Window> TestEndToEnd::FindTopLevel(const QString &title) const
{
    return FindTopLevelWhere([&](Window window, const XWindowAttributes &) { return Title(window) == title; });
}

std::optional<Window> TestEndToEnd::FindOtherTopLevel(Window besides) const
{
    return FindTopLevelWhere([&](Window window, const XWindowAttributes &attributes) {
        return window != besides && attributes.override_redirect == False;
    });
}

Window TestEndToEnd::FocusWindow() const
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return focus;
}

// What a window manager does for a window that should take the keyboard.
void TestEndToEnd::Focus(Window window)
{
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

void TestEndToEnd::Key(KeySym key)
{
    const KeyCode code = XKeysymToKeycode(m_display, key);
    QVERIFY(code != 0);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
}

void TestEndToEnd::Type(const char *text)
{
    for (const char *c = text; *c; ++c) {
        const char name[2] = {*c, 0};
        const KeySym key = *c == '.' ? XK_period : XStringToKeysym(name);
        QVERIFY2(key != NoSymbol, name);
        Key(key);
    }
}

QImage TestEndToEnd::Shot(Window window) const
{
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage();
}

// Docks match the window to its desktop entry by its window class, and show
// the icon the window exports.
void TestEndToEnd::windowBelongsToItsLauncher()
{
    std::optional<Window> main;
    QTRY_VERIFY_WITH_TIMEOUT((main = FindTopLevel(QStringLiteral("Hue viewer by Wexolind"))).has_value(), StartTime);

    QFile entry(qEnvironmentVariable("HUE_DESKTOP_ENTRY"));
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString startupClass = QRegularExpression(QStringLiteral("^StartupWMClass=(.*)$"),
                                                    QRegularExpression::MultilineOption)
                                     .match(QString::fromUtf8(entry.readAll())).captured(1);
    XClassHint hint {};
    QVERIFY(XGetClassHint(m_display, *main, &hint));
    const QString windowClass = QString::fromLocal8Bit(hint.res_class);
    XFree(hint.res_name);
    XFree(hint.res_class);
    QVERIFY(!startupClass.isEmpty());
    QCOMPARE(windowClass, startupClass);

    Atom type;
    int format;
    unsigned long words, after;
    unsigned char *icon = nullptr;
    QCOMPARE(XGetWindowProperty(m_display, *main, XInternAtom(m_display, "_NET_WM_ICON", False), 0, 2, False,
                                XA_CARDINAL, &type, &format, &words, &after, &icon), Success);
    QVERIFY(icon);
    // Each image of the icon starts with its width and height.
    const auto *size = reinterpret_cast<const unsigned long *>(icon);
    QVERIFY(words == 2 && size[0] > 0 && size[1] > 0 && after >= size[0] * size[1] * 4);
    XFree(icon);
}

void TestEndToEnd::loadsThroughTheDialogScrollsAndFails()
{
    std::optional<Window> main;
    QTRY_VERIFY_WITH_TIMEOUT((main = FindTopLevel(QStringLiteral("Hue viewer by Wexolind"))).has_value(), StartTime);
    QTRY_COMPARE(Shot(*main).size(), QSize(784, 655));
    Focus(*main);

    // Return presses Load, which has the focus; the dialog opens in the
    // viewer's folder and takes the keyboard.
    Key(XK_Return);
    std::optional<Window> dialog;
    QTRY_VERIFY((dialog = FindOtherTopLevel(*main)).has_value());
    QTRY_COMPARE(FocusWindow(), *dialog);
    Type("hues.mul");
    Key(XK_Return);
    QTRY_VERIFY(!FindOtherTopLevel(*main).has_value());

    QTRY_VERIFY(WindowShowsGroups(Shot(*main), 0));
    if (const QString keep = qEnvironmentVariable("HUE_E2E_SCREENSHOT"); !keep.isEmpty())
        QVERIFY(Shot(*main).save(keep));

    // Back in the window, Tab goes to the scroll bar and Down shows the next group.
    QTRY_COMPARE(FocusWindow(), *main);
    Key(XK_Tab);
    Key(XK_Down);
    QTRY_VERIFY(WindowShowsGroups(Shot(*main), 1));

    // Tab goes back to Load; a name that does not exist brings the error
    // box, and once it is closed the sheet still shows the same groups.
    Key(XK_Tab);
    Key(XK_Return);
    QTRY_VERIFY((dialog = FindOtherTopLevel(*main)).has_value());
    QTRY_COMPARE(FocusWindow(), *dialog);
    Type("missing.mul");
    Key(XK_Return);
    std::optional<Window> box;
    QTRY_VERIFY((box = FindOtherTopLevel(*main)).has_value() && *box != *dialog);
    QTRY_COMPARE(FocusWindow(), *box);
    Key(XK_Return);
    QTRY_VERIFY(!FindOtherTopLevel(*main).has_value());
    // Where the box was, the window repaints once the box is gone.
    QTRY_VERIFY(WindowShowsGroups(Shot(*main), 1));

    // Closed as a window manager closes it; the viewer ends cleanly.
    XEvent close {};
    close.xclient.type = ClientMessage;
    close.xclient.window = *main;
    close.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, *main, False, NoEventMask, &close);
    XSync(m_display, False);
    QVERIFY(m_viewer.waitForFinished(StartTime));
    QCOMPARE(m_viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_viewer.exitCode(), 0);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_end_to_end.moc"
