#pragma once

#include "backend/account/auth/auth_binding.h"

namespace Velmor::Dravo {

/// Binds the device's unique identifier.
class DeviceIdBinding : public AuthBindingOf<DeviceIdFetcher> {
public:
    DeviceIdBinding(DravoCommunicator* communicator, AuthSubsystem& auth, std::shared_ptr<DravoConfig> config)
        : AuthBindingOf("dvid", communicator, auth, std::move(config)) {}
};

/// Binds the advertising id.
class AdvertisingIdBinding : public AuthBindingOf<AdvertisingIdFetcher> {
public:
    AdvertisingIdBinding(DravoCommunicator* communicator, AuthSubsystem& auth, std::shared_ptr<DravoConfig> config)
        : AuthBindingOf("adid", communicator, auth, std::move(config)) {}
};

/// Binds the player's id on the social network, with the network's access token as proof.
class FacebookBinding : public AuthBindingOf<FacebookIdFetcher> {
public:
    FacebookBinding(DravoCommunicator* communicator, AuthSubsystem& auth, std::shared_ptr<DravoConfig> config)
        : AuthBindingOf("fb", communicator, auth, std::move(config)) {}

protected:
    std::string GetAuthPassword() const override;
};

/// Binds the player's id in the store.
class AmazonBinding : public AuthBindingOf<AmazonIdFetcher> {
public:
    AmazonBinding(DravoCommunicator* communicator, AuthSubsystem& auth, std::shared_ptr<DravoConfig> config)
        : AuthBindingOf("amzn", communicator, auth, std::move(config)) {}

    void SetUserId(std::string_view uid) { Fetcher()->SetValue(uid); }
};

}  // namespace Velmor::Dravo
