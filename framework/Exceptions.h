#pragma once
// The framework's exceptions. Every failure the system reports is one of these;
// none of them is ever replaced by undefined behaviour.
#include <stdexcept>
#include <string>

namespace framework {

class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
};

// A Nil object reference was dereferenced.
class NilObjectException : public RuntimeException {
public:
    NilObjectException() : RuntimeException("Nil object") {}
    explicit NilObjectException(const std::string& message) : RuntimeException(message) {}
};

// An index lay outside the valid range.
class OutOfBoundsException : public RuntimeException {
public:
    OutOfBoundsException() : RuntimeException("Index out of bounds") {}
    explicit OutOfBoundsException(const std::string& message) : RuntimeException(message) {}
};

// A native function looked up by name does not exist.
class FunctionNotFoundException : public RuntimeException {
public:
    explicit FunctionNotFoundException(const std::string& name)
        : RuntimeException("Function not found: " + name) {}
};

// A native object raised an exception while handling a message.
class ObjCException : public RuntimeException {
public:
    explicit ObjCException(const std::string& message) : RuntimeException(message) {}
};

// A user-interface object was touched from a thread other than the main one.
class ThreadAccessingUIException : public RuntimeException {
public:
    ThreadAccessingUIException() : RuntimeException("User interface accessed from a thread") {}
};

} // namespace framework
