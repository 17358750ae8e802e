#include "viewer.h"

#include "application.h"
#include "unit1.h"

int RunViewer(int argc, char *argv[], const std::function<void()> &started)
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    if (started)
        started();
    return Application->Run();
}
