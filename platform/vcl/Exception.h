#pragma once
// The class library's plain exception: a failure with a message that the
// application shows in its error box.

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Raised when a file cannot be opened for reading ("Cannot open file %s").
class EFOpenError : public Exception {
public:
    using Exception::Exception;
};

// Raised when a file cannot be created or written ("Cannot create file %s").
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};
