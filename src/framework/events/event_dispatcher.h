#pragma once

#include <concepts>

#include "base/signal.h"

namespace Velmor::Framework {

/// An event is a plain record of values.
template <class T>
concept IEvent = std::is_class_v<T> && std::is_aggregate_v<T> && std::copyable<T>;

/// The game's notification bus, on the main thread. An event goes at once to the listeners of its exact type, in the
/// order they subscribed; those added or removed meanwhile count from the next event.
///
///     EventDispatcher::AddListener<GameFinishedEvent>(this, &LobbyService::OnGameFinished);
///     EventDispatcher::Dispatch(GameFinishedEvent{});
///
/// A listener takes the event or nothing. It does not keep its object alive, unless it is given as
/// `Listener<T>(this, &Popup::OnResult).Strong()`.
class EventDispatcher {
public:
    template <IEvent T>
    using Listener = Callback<const T&>;

    template <IEvent T>
    static void AddListener(const Listener<T>& listener) {
        GetListeners<T>().Add(listener);
    }

    template <IEvent T>
    static void AddListener(auto* object, auto method) {
        GetListeners<T>().Add(object, std::move(method));
    }

    template <IEvent T>
    static void RemoveListener(const Listener<T>& listener) {
        GetListeners<T>().Remove(listener);
    }

    template <IEvent T>
    static void RemoveListener(auto* object, auto method) {
        GetListeners<T>().Remove(object, method);
    }

    /// A listener's exception ends the delivery and reaches the caller.
    template <IEvent T>
    static void Dispatch(T event) {
        GetListeners<T>().Raise(event);
    }

private:
    template <class T>
    static Signal<const T&>& GetListeners() {
        static Signal<const T&> listeners;
        return listeners;
    }
};

}  // namespace Velmor::Framework
