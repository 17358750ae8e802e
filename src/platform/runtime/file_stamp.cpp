#include "file_stamp.h"

#include <sys/stat.h>

namespace {

std::int64_t Nanoseconds(const timespec &time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

TFileStamp StampOfInfo(const struct stat &info)
{
    if (!S_ISREG(info.st_mode))
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

} // namespace

TFileStamp StampOfFile(const std::string &fileName)
{
    struct stat info {};
    return ::stat(fileName.c_str(), &info) == 0 ? StampOfInfo(info) : TFileStamp {};
}

TFileStamp StampOfDescriptor(int descriptor)
{
    struct stat info {};
    return ::fstat(descriptor, &info) == 0 ? StampOfInfo(info) : TFileStamp {};
}
