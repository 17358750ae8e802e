#pragma once

#include <cstdint>
#include <string>

// What the file system tells of a file: whether it is a regular file, which
// file it is (its device and inode), how large it is and when it last
// changed. Two stamps differ once the file at a name has been written in
// place or replaced. Anything but a regular file gives the empty stamp.
struct TFileStamp {
    bool Regular = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;
    bool operator==(const TFileStamp &) const = default;
};

// The stamp of the file at a name, symbolic links followed (a name in the
// file system's encoding), and of the file an open descriptor refers to.
TFileStamp StampOfFile(const std::string &fileName);
TFileStamp StampOfDescriptor(int descriptor);
