#pragma once

#include "file_stamp.h"

#include <cstdint>
#include <string>

// Open modes of TFileStream. Only reading is supported. Linux has no share
// modes, so fmShareExclusive documents the intent and locks nothing.
enum : unsigned {
    fmOpenRead = 0x0000,
    fmShareExclusive = 0x0010,
};

// A read-only file stream over a POSIX descriptor. The constructor opens an
// existing regular file or throws EFOpenError; the destructor closes it.
class TFileStream {
public:
    TFileStream(const std::string &fileName, unsigned mode);
    ~TFileStream();

    TFileStream(const TFileStream &) = delete;
    TFileStream &operator=(const TFileStream &) = delete;

    // The size as the file system reported it when the file was opened.
    std::int64_t Size() const { return m_stamp.Size; }
    // The file opened, as the file system told of it then.
    const TFileStamp &Stamp() const { return m_stamp; }

    // Reads up to count bytes at the current position and returns how many
    // arrived: fewer only at the end of the file or on an I/O error.
    std::int64_t Read(void *buffer, std::int64_t count);

    // Reads exactly count bytes or throws EReadError.
    void ReadBuffer(void *buffer, std::int64_t count);

private:
    int m_fd = -1;
    TFileStamp m_stamp;
};
