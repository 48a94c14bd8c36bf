#pragma once

#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/task.h"

namespace Velmor::Dravo {

/// Gets one outside identity of the player, and keeps it once it is known. Main thread only.
class AuthIdFetcher : public Object {
public:
    using IdCallback = Callback<const std::string&>;

    /// Empty while the id is not known.
    const std::string& Value() const { return _value; }

    /// Answers once with the id, which may be empty. With `waitInitialization` it may hold the answer until there is
    /// an id; a later wait then takes the place of this one.
    virtual void Fetch(bool waitInitialization, IdCallback callback = {}) = 0;

protected:
    std::string _value;
};

/// The device's unique identifier, or its digest if it is long. Answers at once.
class DeviceIdFetcher final : public AuthIdFetcher {
public:
    static std::string LoginOf(const std::string& deviceIdentifier);

    void Fetch(bool waitInitialization, IdCallback callback = {}) override;
};

/// The advertising id, which is asked for again while there is none.
class AdvertisingIdFetcher final : public AuthIdFetcher {
public:
    /// A device on which tracking is limited answers with zeros.
    static bool IsValid(std::string_view id);

    void Fetch(bool waitInitialization, IdCallback callback = {}) override;
};

/// An id that may turn up at any time, and is looked for ten times a second while someone waits.
class PolledIdFetcher : public AuthIdFetcher {
public:
    void Fetch(bool waitInitialization, IdCallback callback = {}) override;

protected:
    /// Takes the id if it has turned up.
    virtual void Look() {}

private:
    Task WaitForId(IdCallback callback);

    Task _wait;
};

/// The player's id on the social network, known once the player has logged in there.
class FacebookIdFetcher final : public PolledIdFetcher {
protected:
    void Look() override;
};

/// The player's id in the store, which the host hands over.
class AmazonIdFetcher final : public PolledIdFetcher {
public:
    void SetValue(std::string_view value);
};

}  // namespace Velmor::Dravo
