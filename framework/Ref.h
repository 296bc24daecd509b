#pragma once
// Reference types. Every framework and system object that the design shares by
// reference (rectangles, points, pictures, timers...) is held through Ref<T>:
// assignment shares the object, Nil is the empty Ref, and dereferencing Nil
// raises NilObjectException instead of being undefined behaviour.
#include "framework/Exceptions.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace framework {

// Base of reference types that must hand out a reference to themselves.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> object) : mObject(std::move(object)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : mObject(other.shared()) {}

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    bool IsNil() const { return !mObject; }
    explicit operator bool() const { return static_cast<bool>(mObject); }
    T* get() const { return mObject.get(); }
    const std::shared_ptr<T>& shared() const { return mObject; }

    // Identity, like the framework's "Is": two Refs are equal when they share one object.
    template <class U>
    bool operator==(const Ref<U>& other) const { return mObject.get() == other.get(); }
    bool operator==(std::nullptr_t) const { return !mObject; }

private:
    T& deref() const {
        if (!mObject) throw NilObjectException();
        return *mObject;
    }
    std::shared_ptr<T> mObject;
};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// The Ref of an object made with New; raises NilObjectException for one that was not.
template <class T>
Ref<T> SelfRef(T* self) {
    std::shared_ptr<Object> shared = self->weak_from_this().lock();
    if (!shared) throw NilObjectException("object not held by reference");
    return Ref<T>(std::static_pointer_cast<T>(shared));
}
template <class T>
Ref<T> SelfRef(const T* self) { return SelfRef(const_cast<T*>(self)); }

template <class T, class U>
Ref<T> DynamicCast(const Ref<U>& from) {
    return Ref<T>(std::dynamic_pointer_cast<T>(from.shared()));
}

} // namespace framework
