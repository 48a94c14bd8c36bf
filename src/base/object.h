#pragma once

#include <atomic>
#include <concepts>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Velmor {

class Object;
class TaskState;

/// What is left of an `Object` for those who refer to it: whether it still lives, and a way to keep it for a call.
class Life {
public:
    explicit Life(Object& object) : _object(&object) {}

    bool Alive() const { return _object.load(std::memory_order_acquire) != nullptr; }

    /// A share in the object if it is owned by `std::shared_ptr`, and nothing otherwise.
    std::shared_ptr<Object> Pin() const;

private:
    friend class Object;
    friend class TaskState;

    std::atomic<Object*> _object;
    std::vector<std::weak_ptr<TaskState>> _tasks;
};

/// Base of everything that is called back, waited for or referred to weakly. It may be owned in any way: when it
/// goes, its callbacks are skipped, its handles read as none and its waiting coroutines end.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::shared_ptr<Life>& GetLife() const { return _life; }

    /// Ends every coroutine that this object owns.
    void CancelTasks();

protected:
    /// Counts the object as gone ahead of its destructor.
    void EndLife();

private:
    std::shared_ptr<Life> _life;
};

/// A share in an object that is owned by `std::shared_ptr`. As a coroutine's local it keeps the owner through a wait.
template <std::derived_from<Object> T>
std::shared_ptr<T> Retain(T* object) {
    return std::shared_ptr<T>(object->shared_from_this(), object);
}

[[noreturn]] void ThrowEmptyHandle(const std::type_info& pointerType);

/// A weak reference to an `Object`. It reads as none once the object is gone, and going through none throws.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _object(object), _life(object ? object->GetLife() : nullptr) {}
    Handle(T& object) : Handle(&object) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return _life && _life->Alive() ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = Get();
        if (!object) ThrowEmptyHandle(typeid(T*));
        return *object;
    }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _object = nullptr;
    std::shared_ptr<Life> _life;
};

}  // namespace Velmor
