#pragma once

#include "base/signal.h"
#include "base/task.h"
#include "platform/sdk/remote_config_sdk.h"

namespace Velmor::Framework::Firebase {

/// The remote-configuration service as `FirebaseHelper` sees it.
class IFirebaseWrapper {
public:
    /// What its slot holds unless a test has put another there: a `FirebaseWrapper`.
    static std::shared_ptr<IFirebaseWrapper> CreateStandIn();
    virtual ~IFirebaseWrapper() = default;

    virtual bool Available() const = 0;
    virtual bool Initialized() const = 0;
    virtual bool Fetched() const = 0;

    virtual void Init(const Callback<>& callback) = 0;
    virtual void FetchConfig(const Callback<>& callback) = 0;
    virtual PlainMap GetConfig() const = 0;
    virtual void SetUserId(std::string_view userId) = 0;
};

/// Starts the service, fetches once a run and follows its updates. Whatever thread the service answers on, the answer
/// is taken on the main one.
///
/// A callback is called once and dropped, so the updates after the first delivery reach nobody.
class FirebaseWrapper : public Object, public IFirebaseWrapper {
public:
    bool Available() const override { return _available; }
    bool Initialized() const override { return _state != State::Initialization; }
    bool Fetched() const override { return _fetched; }

    void Init(const Callback<>& callback) override;
    void FetchConfig(const Callback<>& callback) override;
    PlainMap GetConfig() const override;
    void SetUserId(std::string_view userId) override;

private:
    enum class State { Initialization, Initialized, FetchingStarted, FetchingFinished };

    Task ReportAlreadyInitialized(Callback<> callback);
    void InitializeFirebase();
    void OnDependenciesChecked(IRemoteConfigSdk::DependencyStatus status);
    void FetchAsync();
    void OnFetchFinished(bool success);
    void OnRemoteConfigUpdate(const IRemoteConfigSdk::ConfigUpdate& update);
    void Activate();
    void OnActivated();
    void DoSetUserId();

    bool _available = false;
    bool _fetched = false;
    Signal<> _onInitializedCallback;
    Signal<> _onFetchedCallback;
    bool _initializationStarted = false;
    std::string _userId;
    State _state = State::Initialization;
    bool _startFetching = false;
};

}  // namespace Velmor::Framework::Firebase
