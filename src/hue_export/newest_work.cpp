/*
 * Runs work on one worker thread and hands back only the newest result. Ask puts a piece in a
 * single slot guarded by m_mutex; Work takes it, runs it unlocked and posts the image to the
 * object's own thread, where Delivered drops it if outdated. m_asked and m_settled have no lock,
 * so Ask, Cancel and Busy belong on that same thread.
 */
#include "newest_work.h"

#include <QMetaObject>

TNewestWork::TNewestWork(QObject *parent)
    : QObject(parent)
{
}

TNewestWork::~TNewestWork()
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.reset();
        // Set under the mutex, so the worker cannot miss it between testing the condition and
        // going to sleep.
        m_ending = true;
    }
    m_wake.notify_one();
    if (m_worker.joinable())
        m_worker.join();
    // A result posted meanwhile is dropped with the object.
}

std::uint64_t TNewestWork::Ask(TWork work)
{
    const std::uint64_t request = ++m_asked;
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = std::move(work);
        m_waitingRequest = request;
    }
    if (!m_worker.joinable())
        m_worker = std::thread([this] { Work(); });
    m_wake.notify_one();
    return request;
}

void TNewestWork::Cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.reset();
    }
    m_settled = m_asked;
}

bool TNewestWork::Busy() const
{
    return m_settled != m_asked;
}

void TNewestWork::Work()
{
    for (;;) {
        TWork work;
        std::uint64_t request = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_ending || m_waiting; });
            if (m_ending)
                return;
            work = std::move(*m_waiting);
            m_waiting.reset();
            request = m_waitingRequest;
        }
        const int run = ++m_runs;
        if (BeforeRun)
            BeforeRun(run);
        QImage result = work();
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result), request]() mutable { Delivered(std::move(result), request); },
            Qt::QueuedConnection);
    }
}

void TNewestWork::Delivered(QImage result, std::uint64_t request)
{
    // The second test catches a cancelled request, whose number may still be the newest.
    if (request != m_asked || m_settled == m_asked)
        return;
    m_settled = request;
    if (OnDone)
        OnDone(std::move(result), request);
}
