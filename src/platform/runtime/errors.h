#pragma once

#include <stdexcept>
#include <string>

// The exceptions that reach the user through the window's default error box.
// what() is the text the box shows, so each message is built by plain
// concatenation: outside text such as a file name never acts as a format.

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

class EFOpenError : public EStreamError {
public:
    explicit EFOpenError(const std::string &fileName)
        : EStreamError("Cannot open file " + fileName)
    {
    }
};

class EReadError : public EStreamError {
public:
    EReadError() : EStreamError("Stream read error") { }
};

class EWriteError : public Exception {
public:
    EWriteError(const std::string &fileName, const std::string &reason)
        : Exception("Cannot write file " + fileName + ": " + reason)
    {
    }
};

// A file the writer was told to keep, or one it keeps by its own rule, was
// named as the file to write; the message is the one given with that file.
class EWriteRefused : public Exception {
public:
    using Exception::Exception;
};

class EOtherNames : public EWriteRefused {
public:
    explicit EOtherNames(const std::string &fileName)
        : EWriteRefused(fileName + " has other names (hard links): use Save as to save it under another name")
    {
    }
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") { }
};

class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") { }
};
