#include "file_stream.h"

#include "errors.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Linux moves at most this much in one read() call.
constexpr std::int64_t MaxReadChunk = 0x7ffff000;

} // namespace

TFileStream::TFileStream(const std::string &fileName, unsigned mode)
{
    assert((mode & 0x000F) == fmOpenRead && "TFileStream only reads");
    (void)mode;

    // A name with a NUL byte would silently name a different, shorter path.
    if (fileName.find('\0') != std::string::npos)
        throw EFOpenError(fileName);

    // O_NONBLOCK keeps a FIFO from stalling the open; the descriptor, not the
    // name, is checked afterwards, so the file can't be swapped in between.
    m_fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        throw EFOpenError(fileName);

    m_stamp = StampOfDescriptor(m_fd);
    if (!m_stamp.Regular) {
        ::close(m_fd);
        throw EFOpenError(fileName);
    }
}

TFileStream::~TFileStream()
{
    ::close(m_fd);
}

std::int64_t TFileStream::Read(void *buffer, std::int64_t count)
{
    auto *out = static_cast<char *>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        const auto chunk = static_cast<size_t>(std::min(count - done, MaxReadChunk));
        const ssize_t got = ::read(m_fd, out + done, chunk);
        if (got > 0)
            done += got;
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return done;
}

void TFileStream::ReadBuffer(void *buffer, std::int64_t count)
{
    if (Read(buffer, count) != count)
        throw EReadError();
}
