#pragma once

#include <QImage>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Work asked for again and again, of which only the newest result matters,
// such as a recolouring for each step of the mark: it runs on a thread of
// its own, so the thread that asks goes on with its events meanwhile. At most
// one piece is at work and at most one waits; a newer request takes the
// waiting one's place, and the pieces in between never run. A result is
// handed back, on the thread the scheduler lives in, only when no newer
// request has come since, so only the newest is ever shown.
//
// A piece of work runs apart from every Qt object: it must own what it reads
// (values, or pictures that no thread writes into) and touches nothing else.
class TNewestWork : public QObject {
    Q_OBJECT

public:
    using TWork = std::function<QImage()>;

    explicit TNewestWork(QObject *parent = nullptr);
    // Drops the waiting piece and waits for the one at work.
    ~TNewestWork() override;

    // The newest result, and the number Ask gave its request.
    std::function<void(QImage, std::uint64_t)> OnDone;
    // Called on the worker before each piece runs, with its count from 1:
    // a gate for tests, that holds a piece at work.
    std::function<void(int)> BeforeRun;

    // Asks for work; returns the request's number, rising from 1.
    std::uint64_t Ask(TWork work);
    // Drops the waiting piece and the result of the one at work.
    void Cancel();
    // Whether a result asked for has not been handed back nor cancelled.
    bool Busy() const;
    // How many pieces have started.
    int RunCount() const { return m_runs; }

private:
    void Work();
    void Delivered(QImage result, std::uint64_t request);

    // The asking thread's own.
    std::uint64_t m_asked = 0;
    std::uint64_t m_settled = 0;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<TWork> m_waiting;
    std::uint64_t m_waitingRequest = 0;
    bool m_ending = false;
    std::atomic<int> m_runs = 0;
    std::thread m_worker; // started on the first request
};
