#pragma once

#include "picture_file.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

class QSocketNotifier;
class QTimer;
class TPictureJob;

// Reads one picture at a time without waiting for it: the decoder's answer
// is taken in as it comes, between the events of the thread the reader lives
// in, so a window that reads a picture stays responsive.
class TPictureReader : public QObject {
    Q_OBJECT

public:
    explicit TPictureReader(QObject *parent = nullptr);
    ~TPictureReader() override;

    // Taken from PictureReadDefaults when the reader is made.
    TPictureReadSetup Setup;
    // Called with the result of each read that ends by itself, not by Stop.
    std::function<void(TPictureRead)> OnRead;

    // Stops any read under way, then reads fileName. A file refused before
    // any decoder starts (not a regular file, not a picture) is told to
    // OnRead before Start returns.
    void Start(const QString &fileName);
    // Stops the read under way, if any, and its decoder; OnRead is not called.
    void Stop();
    bool Reading() const;
    // The decoder's process id, or -1 when none runs.
    pid_t DecoderPid() const;

private:
    void AnswerReady();
    void TimeUp();
    void EndIfDone();

    std::unique_ptr<TPictureJob> m_job;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_timer = nullptr;
};
