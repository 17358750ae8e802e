#pragma once

#include <optional>
#include <string>

// What the viewer's command line, `hueviewer [options] [FILE]`, asks for.
struct TCommandLine {
    // Set when the viewer is to end at once with this status, printing
    // Output: to standard output for status 0, to standard error otherwise.
    std::optional<int> ExitStatus;
    std::string Output;
    // The file to open once the window shows, tidied (TidyPath) against the
    // folder the viewer was started in, in the file system's encoding; empty
    // for none.
    std::string FileName;
};

// Reads the command line without an application object, so help, version and
// usage errors need no display. The program's name and version are the
// application name and version set beforehand.
TCommandLine ParseCommandLine(int argc, char *argv[]);
