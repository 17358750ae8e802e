#include "newest_work.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

// A picture of one pixel that says which request made it.
QImage Made(int request)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(request, 0, 0, 255));
    return image;
}

struct TDone {
    std::uint64_t Request;
    int Made;
};

} // namespace

class TestNewestWork : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newestOnlyRunsAndIsHandedBack();
    void cancelledResultIsDropped();
    void workRunsOffTheAskingThread();
    void endingWaitsForTheWorkUnderWay();

private:
    // Holds the first piece at its gate until Open.
    void HoldFirst();
    void Open() { m_gate.release(); }

    std::unique_ptr<TNewestWork> m_work;
    std::vector<TDone> m_done;
    QSemaphore m_held;
    QSemaphore m_gate;
};

void TestNewestWork::init()
{
    m_work = std::make_unique<TNewestWork>();
    m_done.clear();
    m_work->OnDone = [this](QImage image, std::uint64_t request) { m_done.push_back({request, qRed(image.pixel(0, 0))}); };
}

void TestNewestWork::cleanup()
{
    Open();
    m_work.reset();
    m_held.acquire(m_held.available());
    m_gate.acquire(m_gate.available());
}

void TestNewestWork::HoldFirst()
{
    m_work->BeforeRun = [this](int run) {
        if (run == 1) {
            m_held.release();
            m_gate.acquire();
        }
    };
}

// Asked for four times while the first is at work: the second and third
// never run, the fourth does, and only its result comes back.
void TestNewestWork::newestOnlyRunsAndIsHandedBack()
{
    HoldFirst();
    QCOMPARE(m_work->Ask([] { return Made(1); }), 1u);
    QVERIFY2(m_held.tryAcquire(1, 5000), "the first piece to reach its gate");
    for (int request = 2; request <= 4; ++request)
        QCOMPARE(m_work->Ask([request] { return Made(request); }), std::uint64_t(request));
    QVERIFY(m_work->Busy());
    Open();
    QTRY_VERIFY2(!m_work->Busy(), "the newest result to come back");
    QCOMPARE(m_work->RunCount(), 2);
    QCOMPARE(m_done.size(), 1u);
    QCOMPARE(m_done[0].Request, 4u);
    QCOMPARE(m_done[0].Made, 4);
}

// A cancelled request's result is dropped, and the next one comes back.
void TestNewestWork::cancelledResultIsDropped()
{
    HoldFirst();
    m_work->Ask([] { return Made(1); });
    QVERIFY2(m_held.tryAcquire(1, 5000), "the first piece to reach its gate");
    m_work->Ask([] { return Made(2); });
    m_work->Cancel();
    QVERIFY(!m_work->Busy());
    Open();
    m_work->Ask([] { return Made(3); });
    QTRY_VERIFY2(!m_work->Busy(), "the last result to come back");
    QCOMPARE(m_work->RunCount(), 2);
    QCOMPARE(m_done.size(), 1u);
    QCOMPARE(m_done[0].Made, 3);
}

void TestNewestWork::workRunsOffTheAskingThread()
{
    const std::thread::id asking = std::this_thread::get_id();
    std::atomic<bool> apart = false;
    m_work->Ask([&] {
        apart = std::this_thread::get_id() != asking;
        return Made(1);
    });
    QTRY_VERIFY2(!m_work->Busy(), "the result to come back");
    QVERIFY(apart);
}

// The scheduler ends only once the piece at work is done: what it reads
// stays valid until then.
void TestNewestWork::endingWaitsForTheWorkUnderWay()
{
    HoldFirst();
    std::atomic<bool> finished = false;
    m_work->Ask([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
        return Made(1);
    });
    QVERIFY2(m_held.tryAcquire(1, 5000), "the piece to reach its gate");
    Open();
    m_work.reset();
    QVERIFY(finished);
    QVERIFY(m_done.empty());
}

QTEST_GUILESS_MAIN(TestNewestWork)
#include "tst_newest_work.moc"
