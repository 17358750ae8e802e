#include "platform/application.h"

#include "platform/error_box.h"

TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_title(ApplicationTitle(applicationFilePath()))
{
    Application = this;
}

TApplication::~TApplication()
{
    // The forms go while the application they belong to still exists.
    for (const QPointer<TForm> &form : m_forms)
        delete form.data();
    Application = nullptr;
}

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->show();
    return exec();
}

void TApplication::HandleException(const std::exception &error)
{
    ShowErrorBox(m_title, error.what());
}

// The last line of defence: event handlers are called through
// CallEventHandler, which catches on our side of Qt. Anything that still
// arrives here must not reach the event loop, which can't carry exceptions.
bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
        return false;
    }
}

void HandleCurrentException() noexcept
{
    const QString title = Application ? Application->Title()
                                      : ApplicationTitle(QCoreApplication::applicationFilePath());
    try {
        throw;
    } catch (const std::exception &error) {
        ShowErrorBox(title, error.what());
    } catch (...) {
        // Only the program's own exceptions are thrown; this keeps the loop
        // alive should anything else ever arrive.
        ShowErrorBox(title, "Unknown exception");
    }
}
