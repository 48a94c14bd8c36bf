/*
 * Ties the base provider's steps to the static `FirebaseHelper`, starting the service on
 * construction and passing the inherited handlers as the callbacks that carry the sequence on.
 */
#pragma once

#include "framework/config/config_provider.h"
#include "framework/config/firebase_helper.h"

namespace Velmor::Framework::ConfigProvider {

/// The provider over the platform's remote-configuration service.
class FirebaseConfigProvider final : public AbstractConfigProvider {
public:
    explicit FirebaseConfigProvider(Callback<> initializationCallback)
        : AbstractConfigProvider(std::move(initializationCallback)) {
        // A virtual call from the base constructor would not reach this class's override, so the
        // start belongs here.
        InitService();
    }

    bool Fetched() const override { return FirebaseHelper::Fetched(); }
    PlainMap GetConfig() const override { return FirebaseHelper::GetConfig(); }

private:
    void InitService() override { FirebaseHelper::Init({this, &FirebaseConfigProvider::OnServiceInitialized}); }
    void StartFetching() override { FirebaseHelper::FetchConfig({this, &FirebaseConfigProvider::OnConfigFetched}); }
    bool GetServiceInitialized() const override { return FirebaseHelper::Initialized(); }
    bool GetServiceAvailable() const override { return FirebaseHelper::Available(); }

    void FinishInitialization() override {
        // Tested ahead of the base call, so it sees the state on entry.
        if (!Initialized()) FirebaseHelper::LogEvent("app_started");
        AbstractConfigProvider::FinishInitialization();
    }
};

}  // namespace Velmor::Framework::ConfigProvider
