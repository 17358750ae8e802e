/*
 * Keepers raise a shared count when built; destruction reactivates a window still visible, then
 * lowers the count.
 */
#include "modal.h"

TActiveWindowKeeper::TActiveWindowKeeper(QWidget *owner)
    : m_window(owner ? owner->window() : nullptr)
{
    ++TModalWindows::Instance().m_running;
}

TActiveWindowKeeper::~TActiveWindowKeeper()
{
    if (m_window && m_window->isVisible())
        m_window->activateWindow();
    TModalWindows &windows = TModalWindows::Instance();
    // With nested keepers, going from 2 to 1 emits nothing.
    if (--windows.m_running == 0)
        emit windows.AllClosed();
}

TModalWindows &TModalWindows::Instance()
{
    static TModalWindows windows;
    return windows;
}
