#include "picture_job.h"

#include "picture_formats.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// GCC and clang tell of AddressSanitizer in different ways.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

// A larger pipe takes a picture in fewer reads; a system that refuses keeps
// its own size.
constexpr int AnswerPipeBytes = 1 << 20;

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A descriptor clear of the standard ones, which become the decoder's input
// and output: dup2 onto the same number would keep its close-on-exec flag.
int AboveStandard(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    ::close(fd);
    return moved;
}

void CloseFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The decoder's environment: the viewer's, and under AddressSanitizer no
// leak check, since the decoder ends without freeing what Qt holds.
std::vector<std::string> DecoderEnvironment()
{
    std::vector<std::string> environment;
    std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0";
    for (char **entry = environ; *entry; ++entry) {
        if (AddressSanitizer && std::strncmp(*entry, "ASAN_OPTIONS=", 13) == 0)
            sanitizer = std::string(*entry) + ":detect_leaks=0";
        else
            environment.emplace_back(*entry);
    }
    if (AddressSanitizer)
        environment.push_back(sanitizer);
    return environment;
}

std::vector<char *> Pointers(std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    for (std::string &string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// How a process whose output has just closed ended, when it ends within a
// second, as it does at once once it has closed its output by ending; a
// process that closed its output and goes on is left to StopDecoder. Once
// reaped, pid is -1: the number may soon be another process's.
std::optional<int> EndStatus(pid_t &pid)
{
    constexpr int tries = 1000;
    for (int tried = 0; tried < tries; ++tried) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            pid = -1;
            return status;
        }
        if (ended < 0 && errno == ECHILD) {
            pid = -1;
            return std::nullopt;
        }
        if (ended == 0)
            ::usleep(1000);
    }
    return std::nullopt;
}

} // namespace

TPictureJob::TPictureJob(const QString &fileName, const TPictureReadSetup &setup)
    : m_name(fileName)
    , m_setup(setup)
{
    Open();
}

// Checks the file, and starts the decoder on it when it is one to read.
void TPictureJob::Open()
{
    const QByteArray path = QFile::encodeName(m_name);
    // Without blocking: a FIFO or a device would otherwise hold the open
    // until a writer comes.
    int fd = AboveStandard(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd < 0)
        return Fail(SystemReason(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return Fail(SystemReason(error));
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return Fail(PictureNotRegularReason);
    }
    QByteArray first(PictureSignatureBytes, '\0');
    const ssize_t got = ::pread(fd, first.data(), std::size_t(first.size()), 0);
    if (got < 0) {
        const int error = errno;
        ::close(fd);
        return Fail(SystemReason(error));
    }
    first.truncate(got);
    const TPictureFormat *format = PictureFormatOf(first);
    if (!format) {
        ::close(fd);
        return Fail(PictureNotAPictureReason);
    }
    Start(fd, format->Reader);
    ::close(fd);
}

TPictureJob::~TPictureJob()
{
    StopDecoder();
}

// The decoder gets the file as its input and the pipe's end as its output,
// and no other descriptor of the viewer's.
void TPictureJob::Start(int fileFd, const char *format)
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return Fail(SystemReason(errno));
    int readEnd = AboveStandard(pipeFds[0]);
    int writeEnd = AboveStandard(pipeFds[1]);
    if (readEnd < 0 || writeEnd < 0) {
        const int error = errno;
        CloseFd(readEnd);
        CloseFd(writeEnd);
        return Fail(SystemReason(error));
    }
    ::fcntl(writeEnd, F_SETPIPE_SZ, AnswerPipeBytes);
    ::fcntl(readEnd, F_SETFL, O_NONBLOCK);

    const TPictureLimits &limits = m_setup.Limits;
    const std::int64_t addressSpace = AddressSanitizer ? 0 : limits.AddressSpaceBytes;
    std::vector<std::string> arguments = {QFile::encodeName(m_setup.Program).toStdString(), PictureDecoderArgument,
                                          format, std::to_string(addressSpace), std::to_string(limits.CpuSeconds),
                                          std::to_string(limits.DecodeLimitMiB)};
    std::vector<std::string> environment = DecoderEnvironment();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // The signals the limits send act as they do by default, whatever the
    // viewer does with them, and none is blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGXCPU, SIGPIPE, SIGSEGV, SIGABRT})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, arguments[0].c_str(), &actions, &attributes, Pointers(arguments).data(),
                                  Pointers(environment).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(writeEnd);
    if (error != 0) {
        ::close(readEnd);
        return Fail(SystemReason(error));
    }
    m_pid = pid;
    m_answerFd = readEnd;
    m_to = m_header;
    m_left = sizeof m_header;
}

void TPictureJob::ReadAvailable(std::size_t maxBytes)
{
    std::size_t taken = 0;
    while (!m_done && taken < maxBytes) {
        // Past the answer one byte is asked for, which should be the end.
        char beyond = 0;
        char *to = m_stage == TStage::End ? &beyond : m_to;
        const std::size_t size = m_stage == TStage::End ? 1 : m_left;
        const ssize_t got = ::read(m_answerFd, to, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got < 0)
            return Fail(SystemReason(errno));
        if (got == 0)
            return AnswerEnded();
        if (m_stage == TStage::End)
            return Fail(PictureDecoderFailedReason);
        taken += std::size_t(got);
        Took(std::size_t(got));
    }
}

void TPictureJob::Took(std::size_t bytes)
{
    m_to += bytes;
    m_left -= bytes;
    if (m_left > 0)
        return;
    switch (m_stage) {
    case TStage::Header:
        return HeaderTaken();
    case TStage::Pixels:
        m_result = {std::move(m_picture), {}};
        m_stage = TStage::End;
        return;
    case TStage::Text:
        m_stage = TStage::End;
        return;
    case TStage::End:
        return;
    }
}

// Every size is checked before anything is allocated for it.
void TPictureJob::HeaderTaken()
{
    TPictureAnswerHeader header;
    std::memcpy(&header, m_header, sizeof header);
    const QSize size(int(std::min<std::uint32_t>(header.First, INT32_MAX)),
                     int(std::min<std::uint32_t>(header.Second, INT32_MAX)));
    switch (header.Kind) {
    case TPictureAnswerKind::Picture:
        if (size.isEmpty())
            return Fail(PictureDecoderFailedReason);
        if (PictureTooLarge(size))
            return Finish({{}, PictureTooLargeText(size)});
        m_picture = QImage(size, QImage::Format_ARGB32);
        if (m_picture.isNull())
            return Fail(PictureTooLargeToDecodeReason);
        m_stage = TStage::Pixels;
        m_to = reinterpret_cast<char *>(m_picture.bits());
        m_left = std::size_t(m_picture.sizeInBytes());
        return;
    case TPictureAnswerKind::TooLarge:
        if (!PictureTooLarge(size))
            return Fail(PictureDecoderFailedReason);
        return Finish({{}, PictureTooLargeText(size)});
    case TPictureAnswerKind::Failed: {
        const TPictureFault fault = TPictureFault(header.First);
        const bool known = fault == TPictureFault::DecoderText || fault == TPictureFault::NotAPicture
                        || fault == TPictureFault::TooLargeToDecode;
        // The decoder's own reason is never empty; the others are the viewer's.
        if (!known || header.Second > MaxPictureAnswerText || (fault == TPictureFault::DecoderText && header.Second == 0))
            return Fail(PictureDecoderFailedReason);
        m_fault = fault;
        m_text = QByteArray(qsizetype(header.Second), '\0');
        m_stage = header.Second > 0 ? TStage::Text : TStage::End;
        m_to = m_text.data();
        m_left = header.Second;
        return;
    }
    }
    Fail(PictureDecoderFailedReason);
}

// The output closed: a whole answer is the result; anything short of one
// is told by how the decoder ended.
void TPictureJob::AnswerEnded()
{
    if (m_stage == TStage::End && !m_result.Picture.isNull())
        return Finish(std::move(m_result));
    if (m_stage == TStage::End)
        return Fail(FaultReason());
    const std::optional<int> status = EndStatus(m_pid);
    const bool outOfTime = status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGXCPU;
    Fail(outOfTime ? PictureTookTooLongReason : PictureDecoderFailedReason);
}

void TPictureJob::TimeUp()
{
    if (!m_done)
        Fail(PictureTookTooLongReason);
}

QString TPictureJob::FaultReason() const
{
    switch (m_fault) {
    case TPictureFault::NotAPicture:
        return PictureNotAPictureReason;
    case TPictureFault::TooLargeToDecode:
        return PictureTooLargeToDecodeReason;
    case TPictureFault::DecoderText:
        break;
    }
    return QString::fromUtf8(m_text);
}

TPictureRead TPictureJob::TakeResult()
{
    return std::move(m_result);
}

void TPictureJob::Finish(TPictureRead result)
{
    StopDecoder();
    m_picture = QImage();
    m_text.clear();
    m_result = std::move(result);
    m_done = true;
}

void TPictureJob::Fail(const QString &reason)
{
    Finish({{}, PictureReadErrorText(m_name, reason)});
}

// By its process id, which stays the decoder's until it is reaped here,
// whether it has ended or not.
void TPictureJob::StopDecoder()
{
    CloseFd(m_answerFd);
    if (m_pid < 0)
        return;
    ::kill(m_pid, SIGKILL);
    while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}
