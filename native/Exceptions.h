#pragma once
// What native code raises when a message fails. The framework raises it again
// as its own ObjCException (framework/NativeCall.h).
#include <stdexcept>
#include <string>

namespace native {

class NSException : public std::runtime_error {
public:
    explicit NSException(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace native
