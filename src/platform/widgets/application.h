#pragma once

#include "form_window.h"

#include <QApplication>
#include <QPointer>

#include <vector>

// The application object: creates the program's forms, runs the message
// loop, and shows every exception that leaves an event handler in the
// default error box, after which the loop goes on.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    void Initialize() { }

    // Creates a form, runs its OnCreate handler and keeps it until the
    // application ends. The first form created is the main form.
    template <typename TFormClass>
    void CreateForm(TFormClass *&reference)
    {
        reference = new TFormClass();
        m_forms.emplace_back(reference);
        if (!m_mainForm)
            SetMainForm(reference);
        reference->DoCreate();
    }

    // Shows the main form and runs the message loop until it is closed.
    int Run();

    TForm *MainForm() const { return m_mainForm; }

    // The title the error box carries: see ApplicationTitle.
    QString Title() const;

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void SetMainForm(TForm *form);

    std::vector<QPointer<TForm>> m_forms;
    QPointer<TForm> m_mainForm;
};

// The one application object, set while it exists.
extern TApplication *Application;
