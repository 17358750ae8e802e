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

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") { }
};

class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") { }
};
