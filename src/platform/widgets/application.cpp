#include "application.h"

#include "error_box.h"

TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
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

void TApplication::SetMainForm(TForm *form)
{
    m_mainForm = form;
    SetErrorBoxFallbackOwner(form);
}

QString TApplication::Title() const
{
    return ApplicationTitle(applicationFilePath());
}

int TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->show();
    return exec();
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
