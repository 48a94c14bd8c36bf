#pragma once

#include <memory>

namespace Velmor {

/// The outside services in use. One of these releases them when it goes, which must be before the data folder closes.
class Sdks {
public:
    ~Sdks() { ReleaseAll(); }

    /// Drops every service, the newest first. The next `Sdk<T>::Get` makes a fresh stand-in.
    static void ReleaseAll();

protected:
    static void Track(std::shared_ptr<void>& slot);
};

/// The place of one outside service, on the main thread. Unless a real SDK or a test has been put there, it holds
/// what `Interface::CreateStandIn()` returns.
template <class Interface>
class Sdk : Sdks {
public:
    static Interface& Get() {
        if (!_slot) Set(Interface::CreateStandIn());
        return *static_cast<Interface*>(_slot.get());
    }

    static void Set(std::shared_ptr<Interface> service) {
        _slot = std::move(service);
        Track(_slot);
    }

private:
    static inline std::shared_ptr<void> _slot;
};

}  // namespace Velmor
