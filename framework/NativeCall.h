#pragma once
// Messages to native objects. Native code raises its own exceptions; a call
// made through NativeCall raises the framework's ObjCException in their place.
#include "framework/Exceptions.h"
#include "native/Exceptions.h"

#include <utility>

namespace framework {

template <class Call>
decltype(auto) NativeCall(Call&& call) {
    try {
        return std::forward<Call>(call)();
    } catch (const native::NSException& error) {
        throw ObjCException(error.what());
    }
}

} // namespace framework
