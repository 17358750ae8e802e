#pragma once

#include "file_stamp.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// A file that a write must not replace: the file now at Path, and the file
// that was loaded from it when Loaded is a regular file's stamp (the file
// may since have been renamed, or Path may hold another). Message is what the
// refusal says.
struct TKeptFile {
    std::string Path;
    TFileStamp Loaded;
    std::string Message;
};

struct TWriteRules {
    std::vector<TKeptFile> Kept;
    // Refuses a target with other names (hard links): the new file would
    // take this name only, and leave the others holding the old content.
    bool RefuseHardLinks = false;
};

using TBytes = std::span<const std::byte>;

// Writes pieces, one after the other, as the file fileName (in the file
// system's encoding), whole or not at all, and returns the stamp of the file
// written.
//
// A symbolic link at the name is followed to the name it finally leads to,
// which gets the bytes, and stays a link. The folder that holds that name is
// opened once, and everything after happens in that folder whatever becomes
// of the path to it: the bytes go to a new file of a name of its own there,
// which is flushed to disk and renamed over the name, and then the folder is
// flushed. The new file takes the permission bits of the file it replaces,
// or those of any new file (0666 less the umask).
//
// Throws EWriteRefused with a kept file's message when the target is that
// file, by device and inode, or by its name (so also when nothing is there),
// checked before anything is written and again just before the rename;
// EOtherNames, before anything is written, when RefuseHardLinks is set and
// the target has other names; EWriteError with the system's reason when a
// step fails, and "not a regular file" when something else is at the name.
// Before the rename, a throw leaves the target as it was and no new file; a
// failed flush of the folder after the rename is reported the same way,
// though the target then holds the new bytes.
TFileStamp WriteFile(const std::string &fileName, const std::vector<TBytes> &pieces, const TWriteRules &rules = {});

// The refusals WriteFile makes before it writes anything (a kept file, other
// names, something other than a regular file at the name), made now without
// writing: so that a name can be refused as it is chosen, before anything
// else is asked about it. WriteFile makes them again.
void CheckWrite(const std::string &fileName, const TWriteRules &rules);
