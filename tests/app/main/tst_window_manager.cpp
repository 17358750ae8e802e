// The built viewer under a real window manager: Openbox, from Debian's
// packages, started by this test on an X server larger than the window may
// grow (run under xvfb-run). The Hue table opens whole on the screen, clear
// of the main window, once the window manager has framed it. The window is
// maximised as a user's tools do it (wmctrl); its outer size, frame and
// title bar included, must stay within 800 x 800, and its client area must
// show the designed layout.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <optional>

// After Qt's headers, whose names Xlib's macros (KeyPress, None) would clash with.
#include "x_window.h"

namespace {

const QString Caption = QStringLiteral("Hue viewer by Wexolind");
const QString TableTitle = QStringLiteral("Hue table");
constexpr QSize DesignedClientSize(784, 655);
constexpr QSize MaxOuterSize(800, 800);

// Whether the window shows a picture at all: a window not yet painted is
// one flat colour.
bool ShowsAPicture(const QImage &shot)
{
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) != shot.pixel(0, 0))
                return true;
        }
    }
    return false;
}

// How long a program started on the virtual X server, in the sanitizer
// build too, may take to answer or to show its window; and how long a
// window already shown may take to settle after a change.
constexpr int StartTime = 10000;
constexpr int SettleTime = 5000;
// The time between two shots of a settling window.
constexpr int ShotGap = 100;

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tableOpensWholeBesideTheMainWindow();
    void maximisedWithin800AndLaidOutAsDesigned();

private:
    // The main window once the window manager has framed it.
    std::optional<Window> FramedMainWindow() const;
    // Where window, a child of the root window, lies on the screen, its
    // border included.
    QRect RectOf(Window window) const;
    // The rectangle of client's frame once it has held still a while.
    QRect SettledFrame(Window client) const;
    bool WindowManagerAnswers() const;
    std::optional<Window> ManagedWindow(const QString &title) const;
    // The window manager's frame around client: the ancestor of client that
    // is a child of the root window.
    Window FrameOf(Window client) const;
    QSize SizeOf(Window window) const;
    bool Maximised(Window client) const;
    QImage Shot(Window window) const;
    // A shot taken once the window shows the same picture twice running,
    // ShotGap apart; a null picture if it never did within SettleTime.
    QImage SettledShot(Window window) const;
    bool Wmctrl(const QStringList &arguments) const;

    Display *m_display = nullptr;
    QTemporaryDir m_dir;
    QProcess m_windowManager;
    QProcess m_viewer;
};

void TestWindowManager::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run under xvfb-run, on the xcb platform");
    m_display = XOpenDisplay(nullptr);
    QVERIFY(m_display);
    const QSize screen(DisplayWidth(m_display, DefaultScreen(m_display)),
                       DisplayHeight(m_display, DefaultScreen(m_display)));
    QVERIFY2(screen.width() > MaxOuterSize.width() && screen.height() > MaxOuterSize.height(),
             "the screen must be larger than the window may grow");

    const QString openbox = qEnvironmentVariable("HUE_OPENBOX");
    QVERIFY2(QFile::exists(openbox), "HUE_OPENBOX names the window manager");
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(openbox, {QStringLiteral("--sm-disable")});
    QVERIFY(m_windowManager.waitForStarted());
    // Ready once it has taken over the screen and answers as a window manager.
    QTRY_VERIFY_WITH_TIMEOUT(WindowManagerAnswers(), StartTime);

    const QString viewer = qEnvironmentVariable("HUE_VIEWER");
    QVERIFY2(QFile::exists(viewer), "HUE_VIEWER names the built viewer");
    QVERIFY(m_dir.isValid());
    m_viewer.setWorkingDirectory(m_dir.path());
    m_viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    m_viewer.start(viewer, {});
    QVERIFY(m_viewer.waitForStarted());
}

void TestWindowManager::cleanupTestCase()
{
    for (QProcess *process : {&m_viewer, &m_windowManager}) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
    if (m_display)
        XCloseDisplay(m_display);
}

bool TestWindowManager::WindowManagerAnswers() const
{
    return Wmctrl({QStringLiteral("-m")});
}

bool TestWindowManager::Wmctrl(const QStringList &arguments) const
{
    QProcess wmctrl;
    wmctrl.start(qEnvironmentVariable("HUE_WMCTRL"), arguments);
    return wmctrl.waitForFinished(SettleTime) && wmctrl.exitStatus() == QProcess::NormalExit && wmctrl.exitCode() == 0;
}

// A window the window manager manages, by its title, once it shows.
std::optional<Window> TestWindowManager::ManagedWindow(const QString &title) const
{
    for (unsigned long window : XProperty32(m_display, DefaultRootWindow(m_display), "_NET_CLIENT_LIST")) {
        XWindowAttributes attributes;
        if (XWindowTitle(m_display, window) == title && XGetWindowAttributes(m_display, window, &attributes)
            && attributes.map_state == IsViewable)
            return window;
    }
    return std::nullopt;
}

Window TestWindowManager::FrameOf(Window client) const
{
    Window window = client;
    for (;;) {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return window;
        XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
}

QSize TestWindowManager::SizeOf(Window window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    return QSize(attributes.width + 2 * attributes.border_width, attributes.height + 2 * attributes.border_width);
}

bool TestWindowManager::Maximised(Window client) const
{
    const std::vector<unsigned long> state = XProperty32(m_display, client, "_NET_WM_STATE");
    const auto has = [&](const char *name) {
        return std::find(state.begin(), state.end(), XInternAtom(m_display, name, False)) != state.end();
    };
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

std::optional<Window> TestWindowManager::FramedMainWindow() const
{
    std::optional<Window> client;
    if (!QTest::qWaitFor([&] { return (client = ManagedWindow(Caption)).has_value(); }, StartTime))
        return std::nullopt;
    // Framed: the window manager has reparented it and said how thick the frame is.
    if (!QTest::qWaitFor([&] {
            return FrameOf(*client) != *client && XProperty32(m_display, *client, "_NET_FRAME_EXTENTS").size() == 4;
        }, SettleTime))
        return std::nullopt;
    return client;
}

QRect TestWindowManager::RectOf(Window window) const
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    return QRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                 attributes.height + 2 * attributes.border_width);
}

QRect TestWindowManager::SettledFrame(Window client) const
{
    QRect last;
    int stillFor = 0;
    const bool settled = QTest::qWaitFor([&] {
        const QRect now = RectOf(FrameOf(client));
        stillFor = now == last ? stillFor + 1 : 0;
        last = now;
        return stillFor >= 5;
    }, 20000);
    return settled ? last : QRect();
}

// Ctrl+T in the main window opens the table; sized and placed before the
// window manager framed it, it places itself again once framed: whole on
// the screen, title bar and all, and clear of the main window's frame, as
// the screen has room beside it. It is closed again for the next test.
void TestWindowManager::tableOpensWholeBesideTheMainWindow()
{
    const std::optional<Window> main = FramedMainWindow();
    QVERIFY2(main, "the main window shows, framed");
    QVERIFY(Wmctrl({QStringLiteral("-i"), QStringLiteral("-a"), QString::number(*main)}));
    QTRY_COMPARE_WITH_TIMEOUT(XProperty32(m_display, DefaultRootWindow(m_display), "_NET_ACTIVE_WINDOW"),
                              std::vector<unsigned long>{*main}, 10000);
    const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
    const KeyCode t = XKeysymToKeycode(m_display, XK_t);
    XTestFakeKeyEvent(m_display, control, True, CurrentTime);
    XTestFakeKeyEvent(m_display, t, True, CurrentTime);
    XTestFakeKeyEvent(m_display, t, False, CurrentTime);
    XTestFakeKeyEvent(m_display, control, False, CurrentTime);
    XFlush(m_display);

    std::optional<Window> table;
    QTRY_VERIFY_WITH_TIMEOUT((table = ManagedWindow(TableTitle)).has_value(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(FrameOf(*table) != *table
                                 && XProperty32(m_display, *table, "_NET_FRAME_EXTENTS").size() == 4,
                             10000);
    const QRect frame = SettledFrame(*table);
    QVERIFY2(!frame.isEmpty(), "the table's frame holds still");
    const QRect mainFrame = RectOf(FrameOf(*main));
    const QRect screen(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                       DisplayHeight(m_display, DefaultScreen(m_display)));
    const QString where = QStringLiteral("table %1,%2 %3 x %4, main window %5,%6 %7 x %8")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(mainFrame.x())
                              .arg(mainFrame.y())
                              .arg(mainFrame.width())
                              .arg(mainFrame.height());
    qInfo("%s", qPrintable(where));
    QVERIFY2(screen.contains(frame), qPrintable(where));
    QVERIFY2(!frame.intersects(mainFrame), qPrintable(where));

    QVERIFY(Wmctrl({QStringLiteral("-i"), QStringLiteral("-c"), QString::number(*table)}));
    QTRY_VERIFY_WITH_TIMEOUT(!ManagedWindow(TableTitle), 10000);
}

QImage TestWindowManager::Shot(Window window) const
{
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage TestWindowManager::SettledShot(Window window) const
{
    QImage previous = Shot(window);
    for (int tries = 0; tries < SettleTime / ShotGap; ++tries) {
        QTest::qWait(ShotGap);
        QImage shot = Shot(window);
        if (shot == previous && ShowsAPicture(shot))
            return shot;
        previous = shot;
    }
    return {};
}

void TestWindowManager::maximisedWithin800AndLaidOutAsDesigned()
{
    const std::optional<Window> client = FramedMainWindow();
    QVERIFY2(client, "the main window shows, framed");
    QTRY_COMPARE(SizeOf(*client), DesignedClientSize);
    const QImage designed = SettledShot(*client);
    QVERIFY2(!designed.isNull(), "waited in vain for the window's picture to hold still");
    QCOMPARE(designed.size(), DesignedClientSize);

    QVERIFY(Wmctrl({QStringLiteral("-i"), QStringLiteral("-r"), QString::number(*client),
                    QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}));
    // The frame may change as the window is maximised, and the window takes
    // its new limit from it; it must keep within 800 x 800 all along, and has
    // settled once its size holds still.
    QSize largestOuter;
    QSize lastClient;
    int stillFor = 0;
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        const QSize outer = SizeOf(FrameOf(*client));
        largestOuter = largestOuter.expandedTo(outer);
        const QSize now = SizeOf(*client);
        stillFor = now == lastClient ? stillFor + 1 : 0;
        lastClient = now;
        return Maximised(*client) && stillFor >= 5;
    }(), SettleTime);
    QVERIFY2(largestOuter.width() <= MaxOuterSize.width() && largestOuter.height() <= MaxOuterSize.height(),
             qPrintable(QStringLiteral("the frame grew to %1 x %2").arg(largestOuter.width()).arg(largestOuter.height())));

    // The frame is the client area and the extents the window manager gives.
    const std::vector<unsigned long> extents = XProperty32(m_display, *client, "_NET_FRAME_EXTENTS");
    QCOMPARE(extents.size(), std::size_t(4));
    const QSize clientSize = SizeOf(*client);
    const QSize outer = SizeOf(FrameOf(*client));
    QCOMPARE(outer, clientSize + QSize(int(extents[0] + extents[1]), int(extents[2] + extents[3])));
    qInfo("maximised: client area %d x %d in a frame of %d x %d", clientSize.width(), clientSize.height(),
          outer.width(), outer.height());
    QVERIFY(outer.width() <= MaxOuterSize.width() && outer.height() <= MaxOuterSize.height());

    // As large as the limit lets it be, which is more than the designed size;
    // the controls stay where they were designed, no window scroll bar shows
    // (the client area is more than 700 x 400), and the rest is the window's
    // own colour.
    QVERIFY(clientSize.width() >= DesignedClientSize.width() && clientSize.height() >= DesignedClientSize.height());
    const QImage maximised = SettledShot(*client);
    QVERIFY2(!maximised.isNull(), "waited in vain for the maximised window's picture to hold still");
    QCOMPARE(maximised.size(), clientSize);
    QCOMPARE(maximised.copy(QRect(QPoint(0, 0), DesignedClientSize)), designed);
    const QRgb windowColour = designed.pixel(1, 1);
    for (int y = 0; y < maximised.height(); ++y) {
        for (int x = 0; x < maximised.width(); ++x) {
            if (x >= DesignedClientSize.width() || y >= DesignedClientSize.height())
                QVERIFY2(maximised.pixel(x, y) == windowColour, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }

    // Closed through the window manager, the viewer ends cleanly.
    QVERIFY(Wmctrl({QStringLiteral("-i"), QStringLiteral("-c"), QString::number(*client)}));
    QVERIFY(m_viewer.waitForFinished(StartTime));
    QCOMPARE(m_viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_viewer.exitCode(), 0);
}

QTEST_MAIN(TestWindowManager)
#include "tst_window_manager.moc"
