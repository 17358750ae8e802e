#pragma once

#include "errors.h"
#include "file_stamp.h"

#include <QByteArray>

#include <string>

// Writes bytes as fileName (in the file system's encoding, as the viewer keeps
// names) through the program's one writer (WriteFile), whole or not at all,
// and never over the hues file the viewer shows: huesFile, none when empty,
// and the file loaded from it, huesStamp. Throws EWriteRefused, before
// anything is written, when fileName is that file; EWriteError, with the
// system's reason, when the writing fails, which leaves fileName as it was
// and no other file.
void WriteFileWhole(const std::string &fileName, const QByteArray &bytes, const std::string &huesFile,
                    const TFileStamp &huesStamp);

// The refusals WriteFileWhole would make before writing (the hues file, or
// something other than a regular file at the name), made now: so that a
// name is refused as it is chosen, before the replace question.
void CheckWriteWhole(const std::string &fileName, const std::string &huesFile, const TFileStamp &huesStamp);
