#pragma once

#include <exception>
#include <mutex>
#include <vector>

#include "base/callback.h"

namespace Velmor {

/// The part of a `Signal` that does not depend on its signature.
class ListenerList {
public:
    /// True when nobody who still lives is listening.
    bool Empty() const;
    void Clear();

protected:
    void Insert(const CallbackTarget& listener);
    void Erase(const CallbackTarget& listener);

    std::vector<CallbackTarget> _listeners;
};

/// The ways of adding and removing a listener, by its callback or by an object and a method. `Owner` gives the two
/// that the others come down to, `AddListener` and `RemoveListener`.
template <class Owner, class... Args>
class ListenerChanges {
public:
    using Listener = Callback<Args...>;

    void Add(const Listener& listener) { static_cast<Owner&>(*this).AddListener(listener); }
    void Remove(const Listener& listener) { static_cast<Owner&>(*this).RemoveListener(listener); }

    template <class T, class Method>
    void Add(T* object, Method method) {
        Add(Listener(object, std::move(method)));
    }

    template <class T, class Method>
    void Remove(T* object, Method method) {
        Remove(Listener(object, method));
    }
};

/// A list of callbacks, called in the order they were added. Adding an equal one again changes nothing.
///
/// A delivery goes over a snapshot: listeners added or removed meanwhile count from the next one, and a listener may
/// even destroy the signal. A signal belongs to one thread.
template <class... Args>
class Signal : public ListenerList, public ListenerChanges<Signal<Args...>, Args...> {
public:
    using Listener = Callback<Args...>;

    /// A listener's exception ends the delivery and reaches the caller.
    void Raise(Args... args) const {
        for (const auto& listener : std::vector(_listeners)) Listener::Call(listener, args...);
    }

    /// Hands each listener's exception to `onError`, so that the others still hear.
    template <std::invocable<const std::exception&> OnError>
    void RaiseCatching(OnError onError, Args... args) const {
        for (const auto& listener : std::vector(_listeners)) {
            try {
                Listener::Call(listener, args...);
            } catch (const std::exception& error) {
                onError(error);
            }
        }
    }

    /// The same for whatever a listener throws, a standard exception or not.
    template <std::invocable<std::exception_ptr> OnError>
    void RaiseCatching(OnError onError, Args... args) const {
        for (const auto& listener : std::vector(_listeners)) {
            try {
                Listener::Call(listener, args...);
            } catch (...) {
                onError(std::current_exception());
            }
        }
    }

private:
    friend ListenerChanges<Signal, Args...>;

    void AddListener(const Listener& listener) { Insert(listener); }
    void RemoveListener(const Listener& listener) { Erase(listener); }
};

/// A `Signal` that any thread may add to and remove from. It is raised on one thread, and no lock is held while its
/// listeners run, so they may add and remove too.
template <class... Args>
class SharedSignal : public ListenerChanges<SharedSignal<Args...>, Args...> {
public:
    using Listener = Callback<Args...>;

    bool Empty() const {
        const std::scoped_lock lock(_mutex);
        return _signal.Empty();
    }

    /// A listener's exception ends the delivery and reaches the caller.
    void Raise(Args... args) const { Snapshot().Raise(std::forward<Args>(args)...); }

    /// As `Signal::RaiseCatching`.
    template <class OnError>
    void RaiseCatching(OnError onError, Args... args) const {
        Snapshot().RaiseCatching(std::move(onError), std::forward<Args>(args)...);
    }

private:
    friend ListenerChanges<SharedSignal, Args...>;

    void AddListener(const Listener& listener) {
        Change([&](Signal<Args...>& signal) { signal.Add(listener); });
    }
    void RemoveListener(const Listener& listener) {
        Change([&](Signal<Args...>& signal) { signal.Remove(listener); });
    }

    Signal<Args...> Snapshot() const {
        const std::scoped_lock lock(_mutex);
        return _signal;
    }

    /// A listener that goes may run a destructor that comes back here, so the old ones are let go after the lock.
    template <class Edit>
    void Change(Edit edit) {
        Signal<Args...> old;
        const std::scoped_lock lock(_mutex);
        old = _signal;
        edit(_signal);
    }

    mutable std::mutex _mutex;
    Signal<Args...> _signal;
};

}  // namespace Velmor
