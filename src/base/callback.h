#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "base/object.h"

namespace Velmor {

template <class... Args>
class Signal;

/// The part of a `Callback` that does not depend on its signature: whom it calls, and what it is equal to.
class CallbackTarget {
public:
    /// False for an empty callback and for one whose object is gone.
    explicit operator bool() const { return _function && (!_life || _life->Alive()); }

    bool operator==(const CallbackTarget& other) const;

private:
    template <class...>
    friend class Callback;

    std::pair<std::shared_ptr<void>, std::shared_ptr<Object>> Pin() const;

    template <class Pointer>
    void SetIdentity(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof _identity);
        std::memcpy(_identity.data(), &pointer, sizeof pointer);
    }

    std::shared_ptr<void> _function;
    std::shared_ptr<Life> _life;
    std::shared_ptr<Object> _hold;
    std::array<char, 2 * sizeof(void*)> _identity{};
};

/// Something to call later, usually an object and one of its methods: `{this, &LobbyService::OnGameFinished}`.
///
/// Two callbacks are equal when object and method match. One made from a lambda equals only its own copies. Calling
/// an empty callback, or one whose object is gone, does nothing.
template <class... Args>
class Callback : public CallbackTarget {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    /// A method of `object`. It may leave out all the arguments, and whatever it returns is dropped.
    template <std::derived_from<Object> T, class Method>
    requires std::is_member_function_pointer_v<Method> Callback(T* object, Method method) {
        Store([object, method]([[maybe_unused]] Args... args) {
            if constexpr (std::is_invocable_v<Method, T*, Args...>) {
                (object->*method)(std::forward<Args>(args)...);
            } else {
                (object->*method)();
            }
        });
        _life = object->GetLife();
        SetIdentity(method);
    }

    /// A lambda that is called only while `owner` lives, and so may capture it.
    template <std::invocable<Args...> Lambda>
    requires std::is_class_v<Lambda> Callback(const Object* owner, Lambda lambda) {
        Store(std::move(lambda));
        _life = owner->GetLife();
    }

    /// A free function, or a lambda that owns all it uses.
    template <class Function>
    requires(!std::derived_from<Function, CallbackTarget> && std::invocable<Function, Args...>)
        Callback(Function function) {
        if constexpr (std::is_pointer_v<Function>) SetIdentity(function);
        Store(std::move(function));
    }

    /// The same callback, keeping its object alive. The object must be owned by `std::shared_ptr`.
    Callback Strong() const {
        Callback strong = *this;
        if (_life) strong._hold = _life->Pin();
        return strong;
    }

    void operator()(Args... args) const { Call(*this, std::forward<Args>(args)...); }

private:
    friend class Signal<Args...>;
    using Stored = std::function<void(Args...)>;

    static void Call(const CallbackTarget& target, Args... args) {
        if (!target) return;
        // The call may replace the callback or drop the last share in its object.
        const auto [function, object] = target.Pin();
        (*static_cast<Stored*>(function.get()))(std::forward<Args>(args)...);
    }

    void Store(Stored function) { _function = std::make_shared<Stored>(std::move(function)); }
};

}  // namespace Velmor
