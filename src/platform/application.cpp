#include "platform/application.h"

#include "platform/error_box.h"

#include <stdexcept>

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

// The box belongs to the active window or, while none is active (as just
// after another modal window closed), to the main form.
QWidget *TApplication::ErrorBoxOwner() const
{
    if (QWidget *active = activeWindow())
        return active;
    if (m_mainForm && m_mainForm->isVisible())
        return m_mainForm;
    return nullptr;
}

void TApplication::HandleException(const std::exception &error)
{
    ShowErrorBox(m_title, error.what(), ErrorBoxOwner());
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

namespace {

void ShowException(const std::exception &error)
{
    if (Application)
        Application->HandleException(error);
    else
        ShowErrorBox(ApplicationTitle(QCoreApplication::applicationFilePath()), error.what(),
                     QApplication::activeWindow());
}

} // namespace

void HandleCurrentException() noexcept
{
    try {
        throw;
    } catch (const std::exception &error) {
        ShowException(error);
    } catch (...) {
        // Only the program's own exceptions are thrown; this keeps the loop
        // alive should anything else ever arrive.
        ShowException(std::runtime_error("Unknown exception"));
    }
}
