#pragma once

#include "file_stamp.h"
#include "safe_write.h"

#include <string>

class THueDocument;

// Writes the file of the table the document edits as fileName: every byte as
// loaded but the words and names changed (SaveParts), handed to the one
// writer in place, without a copy, so it is written whole or not at all. A
// symbolic link at the name stays a link and its target gets the bytes; the
// permission bits of the file replaced are kept. A file with other names
// (hard links) is refused (EOtherNames) before anything is written, since
// the new file would take this name only and leave the others holding the
// old bytes. Returns the stamp of the file written: the viewer's own save is
// no change on disk. A file being compared (compared, when it names one) is
// refused as an export refuses it, so that Save as never writes over it.
// Throws what WriteFile throws.
TFileStamp SaveHueFile(const std::string &fileName, const THueDocument &document,
                       const TComparedKept &compared = {});

// The refusals SaveHueFile makes before it writes anything (other names,
// something other than a regular file at the name), made now without
// writing, so that a name is refused before anything is asked about it.
void CheckSaveHueFile(const std::string &fileName, const TComparedKept &compared = {});

// Whether the file at fileName is no longer the one of stamp kept, the file
// as the viewer last loaded or saved it: written or replaced since. A name
// that holds no regular file is no such change: a file that is gone is
// written anew, and the writer refuses anything else at the name.
bool ChangedOnDisk(const std::string &fileName, const TFileStamp &kept);
