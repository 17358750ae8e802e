#include "viewer.h"

#include "application.h"
#include "command_line.h"
#include "picture_decoder.h"
#include "unit1.h"
#include "window_icon.h"

#include <QGuiApplication>
#include <QMetaObject>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The application name is also the window class that X11 docks match to the
// desktop entry's StartupWMClass, whatever the program file is called.
constexpr char ApplicationName[] = "hueviewer";

// Docks and task switchers find the window's launcher by the desktop file
// name (on Wayland) or the window class (on X11) and show its icon. The
// windows carry that icon too.
void SetDesktopIdentity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(HUE_APP_ID));
    QGuiApplication::setWindowIcon(WindowIcon());
}

// The file opens once the window shows, as if it had been chosen in the
// dialog, so an error comes in the usual box over the window.
void OpenOnceShown(const std::string &fileName)
{
    QMetaObject::invokeMethod(
        Form1, [fileName] { CallEventHandler([&] { Form1->OpenFile(fileName); }); }, Qt::QueuedConnection);
}

} // namespace

int RunViewer(int argc, char *argv[], const std::function<void()> &started)
{
    // The viewer's program started as a picture's decoder makes no window.
    if (argc > 1 && std::strcmp(argv[1], PictureDecoderArgument) == 0)
        return RunPictureDecoder(argc, argv);
    // A write past the file-size limit then fails with EFBIG, which the
    // writer reports, where the signal would end the program unasked.
    std::signal(SIGXFSZ, SIG_IGN);
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(HUE_VERSION));
    const TCommandLine command = ParseCommandLine(argc, argv);
    if (command.ExitStatus) {
        std::fputs(command.Output.c_str(), *command.ExitStatus == 0 ? stdout : stderr);
        return *command.ExitStatus;
    }

    // Qt is given none of the arguments: its own options were refused above,
    // and a file named like one of them must stay a file.
    int qtArgc = argc > 0 ? 1 : 0;
    char *qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    TApplication application(qtArgc, qtArgv);
    SetDesktopIdentity();
    Application->Initialize();
    Application->CreateForm(Form1);
    if (!command.FileName.empty())
        OpenOnceShown(command.FileName);
    if (started)
        started();
    return Application->Run();
}
