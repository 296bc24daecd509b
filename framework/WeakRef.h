#pragma once
// A reference that does not keep its object alive. Value reads Nil once the
// object is gone. Reference types are watched through their shared count,
// widgets (owned by their window, not by Refs) through QPointer.
#include "framework/Ref.h"

#include <QObject>
#include <QPointer>
#include <type_traits>

namespace framework {

template <class T, bool IsWidget = std::is_base_of_v<QObject, T>>
class WeakRef;

template <class T>
class WeakRef<T, false> {
public:
    WeakRef() = default;
    explicit WeakRef(const Ref<T>& object) : mObject(object.shared()) {}
    Ref<T> Value() const { return Ref<T>(mObject.lock()); }
    bool IsAlive() const { return !mObject.expired(); }

private:
    std::weak_ptr<T> mObject;
};

template <class T>
class WeakRef<T, true> {
public:
    WeakRef() = default;
    explicit WeakRef(T* object) : mObject(object) {}
    T* Value() const { return mObject.data(); }
    bool IsAlive() const { return !mObject.isNull(); }

private:
    QPointer<T> mObject;
};

} // namespace framework
