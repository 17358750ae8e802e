#pragma once

#include "errors.h"
#include "file_stamp.h"
#include "file_writer.h"

#include <QByteArray>

#include <string>

// A hues file that a save must not write over besides the one shown: the
// file being compared with it, by its name (in the file system's encoding)
// and by the file read from it, Stamp; none when Name is empty.
struct TComparedKept {
    std::string Name;
    TFileStamp Stamp;
};

// Writes bytes as fileName (in the file system's encoding, as the viewer keeps
// names) through the program's one writer (WriteFile), whole or not at all,
// and never over the hues file the viewer shows: huesFile, none when empty,
// and the file loaded from it, huesStamp; nor over the file being compared.
// Throws EWriteRefused, before anything is written, when fileName is one
// of them; EWriteError, with the system's reason, when the writing fails,
// which leaves fileName as it was and no other file.
void WriteFileWhole(const std::string &fileName, const QByteArray &bytes, const std::string &huesFile,
                    const TFileStamp &huesStamp, const TComparedKept &compared = {});

// The refusals WriteFileWhole would make before writing (the hues file, the
// file being compared, or something other than a regular file at the name),
// made now: so that a name is refused as it is chosen, before the replace
// question.
void CheckWriteWhole(const std::string &fileName, const std::string &huesFile, const TFileStamp &huesStamp,
                     const TComparedKept &compared = {});

// The writer's rules that keep those files, for a save that writes through
// WriteFile with rules of its own besides.
TWriteRules KeptHuesFiles(const std::string &fileName, const std::string &huesFile, const TFileStamp &huesStamp,
                          const TComparedKept &compared = {});
