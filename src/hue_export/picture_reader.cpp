#include "picture_reader.h"

#include "picture_job.h"

#include <QSocketNotifier>
#include <QTimer>

namespace {

// What one readiness of the pipe takes in at most, so that other events
// come between the parts of a large picture.
constexpr std::size_t BytesAtATime = std::size_t(4) << 20;

} // namespace

TPictureReader::TPictureReader(QObject *parent)
    : QObject(parent)
    , Setup(PictureReadDefaults())
{
}

TPictureReader::~TPictureReader()
{
    Stop();
}

void TPictureReader::Start(const QString &fileName)
{
    Stop();
    m_job = std::make_unique<TPictureJob>(fileName, Setup);
    if (m_job->Done())
        return EndIfDone();
    m_notifier = new QSocketNotifier(m_job->AnswerFd(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TPictureReader::AnswerReady);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TPictureReader::TimeUp);
    m_timer->start(Setup.Limits.WallMilliseconds);
}

// The notifier and the timer may be the senders of the call under way, so
// they go once it is over; neither fires again.
void TPictureReader::Stop()
{
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_job.reset(); // stops and reaps the decoder
}

bool TPictureReader::Reading() const
{
    return m_job != nullptr;
}

pid_t TPictureReader::DecoderPid() const
{
    return m_job ? m_job->DecoderPid() : -1;
}

void TPictureReader::AnswerReady()
{
    m_job->ReadAvailable(BytesAtATime);
    EndIfDone();
}

void TPictureReader::TimeUp()
{
    m_job->TimeUp();
    EndIfDone();
}

void TPictureReader::EndIfDone()
{
    if (!m_job->Done())
        return;
    TPictureRead read = m_job->TakeResult();
    Stop();
    if (OnRead)
        OnRead(std::move(read));
}
