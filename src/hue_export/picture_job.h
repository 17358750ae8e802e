#pragma once

#include "picture_answer.h"
#include "picture_decoder.h"
#include "picture_file.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <sys/types.h>

// One read of a picture: the file opened and checked, the decoder started on
// it, and its answer taken in as it comes, into a buffer of the job's own.
// The job owns the decoder: it stops it (by its process id) and reaps it
// when the answer is whole, when it fails, and when the job ends, whatever
// state it is in.
class TPictureJob {
public:
    // Opens fileName without blocking and, when it is a regular file of a
    // format read, starts the decoder on it; otherwise the job is done at
    // once with the reason.
    TPictureJob(const QString &fileName, const TPictureReadSetup &setup);
    ~TPictureJob();
    TPictureJob(const TPictureJob &) = delete;
    TPictureJob &operator=(const TPictureJob &) = delete;

    bool Done() const { return m_done; }
    // The pipe the answer comes on, which never blocks; -1 once done.
    int AnswerFd() const { return m_answerFd; }
    // The decoder's process id, or -1 once it is reaped.
    pid_t DecoderPid() const { return m_pid; }

    // Reads what the pipe holds, up to about maxBytes.
    void ReadAvailable(std::size_t maxBytes);
    // The wall time is up.
    void TimeUp();
    // The result, once done.
    TPictureRead TakeResult();

private:
    enum class TStage { Header, Pixels, Text, End };

    void Open();
    void Start(int fileFd, const char *format);
    void Took(std::size_t bytes);
    void HeaderTaken();
    void AnswerEnded();
    void Finish(TPictureRead result);
    void Fail(const QString &reason);
    QString FaultReason() const;
    void StopDecoder();

    QString m_name;
    TPictureReadSetup m_setup;
    pid_t m_pid = -1;
    int m_answerFd = -1;
    bool m_done = false;
    TPictureRead m_result;

    TStage m_stage = TStage::Header;
    char m_header[sizeof(TPictureAnswerHeader)] = {};
    char *m_to = nullptr;
    std::size_t m_left = 0;
    QImage m_picture;
    TPictureFault m_fault = TPictureFault::DecoderText;
    QByteArray m_text;
};
