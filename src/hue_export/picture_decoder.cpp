#include "picture_decoder.h"

#include "picture_answer.h"
#include "picture_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int AnswerFd = STDOUT_FILENO;
constexpr int UsageStatus = 2;
constexpr int OutOfMemoryStatus = 3;

// Set when Qt says that it refused or failed to allocate a picture: the
// reader then gives only a general reason.
bool OutOfMemory = false;

bool WriteAll(const void *data, std::size_t size)
{
    const char *at = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(AnswerFd, at, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        size -= std::size_t(written);
    }
    return true;
}

bool Answer(TPictureAnswerKind kind, std::uint32_t first, std::uint32_t second)
{
    const TPictureAnswerHeader header{kind, first, second};
    return WriteAll(&header, sizeof header);
}

int Fail(TPictureFault fault, const QString &text = {})
{
    QByteArray bytes = text.toUtf8();
    bytes.truncate(MaxPictureAnswerText);
    const bool sent = Answer(TPictureAnswerKind::Failed, std::uint32_t(fault), std::uint32_t(bytes.size()))
                   && WriteAll(bytes.constData(), std::size_t(bytes.size()));
    return sent ? EXIT_SUCCESS : EXIT_FAILURE;
}

// An allocation that fails inside the decoder ends the process with the
// reason, with nothing but system calls: the heap is out.
void AnswerOutOfMemory()
{
    const TPictureAnswerHeader header{TPictureAnswerKind::Failed, std::uint32_t(TPictureFault::TooLargeToDecode), 0};
    WriteAll(&header, sizeof header);
    ::_exit(OutOfMemoryStatus);
}

// Qt's warnings go nowhere, but the two that tell of memory are noted.
void NoteMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("allocation limit")) || message.contains(QLatin1String("out of memory")))
        OutOfMemory = true;
}

bool ParseNumber(const char *text, long long &value)
{
    char *end = nullptr;
    errno = 0;
    value = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= 0;
}

void Limit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

// The soft CPU limit sends SIGXCPU, which ends the process and tells the
// reader why; the hard one, a second on, kills a process that ignores it.
void SetLimits(long long addressSpace, long long cpuSeconds)
{
    Limit(RLIMIT_CORE, 0);
    const rlimit cpu{rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (addressSpace > 0)
        Limit(RLIMIT_AS, rlim_t(addressSpace));
}

// The bytes the reader would take for the picture as it decodes it, when
// the file gives its size and form.
qint64 DecodedBytes(const QImageReader &reader)
{
    const QSize size = reader.size();
    if (size.isEmpty() || reader.imageFormat() == QImage::Format_Invalid)
        return 0;
    const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    return qint64(size.width()) * size.height() * bits / 8;
}

// Whether bytes can be had now. A decoder that fails to allocate its
// picture, when the address space is short, may give only a general reason:
// this tells that case apart.
bool CanAllocate(qint64 bytes)
{
    static void *volatile probe = nullptr;
    probe = std::malloc(std::size_t(bytes));
    const bool allocated = probe != nullptr;
    std::free(probe);
    probe = nullptr;
    return allocated;
}

int Decode(const QByteArray &format, int decodeLimitMiB)
{
    QFile input;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly))
        return Fail(TPictureFault::DecoderText, input.errorString());
    QImageReader::setAllocationLimit(decodeLimitMiB);
    QImageReader reader(&input, format);
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead())
        return Fail(TPictureFault::NotAPicture);
    if (const QSize size = reader.size(); PictureTooLarge(size))
        return Answer(TPictureAnswerKind::TooLarge, std::uint32_t(size.width()), std::uint32_t(size.height()))
                 ? EXIT_SUCCESS : EXIT_FAILURE;
    const qint64 decodedBytes = DecodedBytes(reader);
    if (decodedBytes > (qint64(decodeLimitMiB) << 20))
        return Fail(TPictureFault::TooLargeToDecode);
    QImage picture = reader.read();
    if (picture.isNull() && (OutOfMemory || !CanAllocate(decodedBytes)))
        return Fail(TPictureFault::TooLargeToDecode);
    if (picture.isNull())
        return Fail(TPictureFault::DecoderText, reader.errorString());
    const QSize size = picture.size();
    if (PictureTooLarge(size))
        return Answer(TPictureAnswerKind::TooLarge, std::uint32_t(size.width()), std::uint32_t(size.height()))
                 ? EXIT_SUCCESS : EXIT_FAILURE;
    picture.convertTo(QImage::Format_ARGB32);
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32)
        return Fail(TPictureFault::TooLargeToDecode);
    if (!Answer(TPictureAnswerKind::Picture, std::uint32_t(size.width()), std::uint32_t(size.height())))
        return EXIT_FAILURE;
    const std::size_t lineBytes = std::size_t(size.width()) * PictureBytesPerPixel;
    for (int y = 0; y < size.height(); ++y) {
        if (!WriteAll(picture.constScanLine(y), lineBytes))
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace

int RunPictureDecoder(int argc, char *argv[])
{
    long long addressSpace = 0;
    long long cpuSeconds = 0;
    long long decodeLimitMiB = 0;
    if (argc != 6 || !ParseNumber(argv[3], addressSpace) || !ParseNumber(argv[4], cpuSeconds)
        || !ParseNumber(argv[5], decodeLimitMiB) || cpuSeconds == 0 || decodeLimitMiB == 0
        || decodeLimitMiB > std::numeric_limits<int>::max())
        return UsageStatus;
    SetLimits(addressSpace, cpuSeconds);
    std::set_new_handler(AnswerOutOfMemory);
    qInstallMessageHandler(NoteMessage);
    int appArgc = 1;
    QCoreApplication application(appArgc, argv);
    return Decode(QByteArray(argv[2]), int(decodeLimitMiB));
}
