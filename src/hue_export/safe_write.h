#pragma once

#include "errors.h"

#include <QByteArray>

#include <string>

// Writing the files the user names, whole or not at all, and never over the
// hues file the viewer shows. File names are in the file system's encoding,
// as the viewer keeps them.

class EHuesFileProtected : public Exception {
public:
    explicit EHuesFileProtected(const std::string &fileName)
        : Exception("Will not write over the hues file being shown: " + fileName)
    {
    }
};

// Whether two names lead to the same file: the same device and inode, so a
// symbolic link or a hard link to a file is that file. False when either
// can't be looked at, as a name with no file behind it.
bool SameFile(const std::string &one, const std::string &other);

// Writes bytes as fileName: into a temporary file in the same folder,
// flushed to disk, then renamed over fileName, so a reader finds the old
// file or the new one and never a part. Throws EHuesFileProtected, before
// anything is written, when fileName is the same file as huesFile (none when
// empty); EWriteError, with the system's reason, when the writing fails,
// which leaves fileName as it was and no temporary file.
void WriteFileWhole(const std::string &fileName, const QByteArray &bytes, const std::string &huesFile);
