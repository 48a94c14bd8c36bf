#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/account/auth/auth_binding.h"
#include "backend/client/login_source.h"
#include "base/task.h"

namespace Velmor::Dravo {

class Analytics;
struct Credentials;

/// Logs the player in whenever the connection opens: with the stored credentials, or by registering a new account.
/// After each login it starts the bindings and raises `LoginSucceeded`, whose listeners' exceptions are logged. Main
/// thread only, but for listening to its events.
class AuthSubsystem : public LoginSource {
public:
    AuthSubsystem(DravoCommunicator* communicator, std::shared_ptr<DravoConfig> config);

    /// 0 before the first login on this device.
    int UserID();
    /// The "name" that the last successful login request carried; none before that.
    const std::optional<std::string>& UserName() const { return _userName; }
    /// Whether this connection has made a new account.
    bool JustRegistered() const { return _justRegistered; }

    /// Starts a login, if connected and not logged in.
    void Authorize();

    /// Exchanges a restore token for another account's credentials, with which the next login goes.
    void ClaimRestoreToken(const std::string& token, Callback<bool> callback = {});

    void BindAll();
    void ClearAllBindings();

    /// The binding of class `T`, or else of a class derived from it; with `create` one is made if there is neither.
    template <std::derived_from<AuthBinding> T>
    T* GetBinding(bool create = true) {
        if (AuthBinding* exact = FindBinding(typeid(T))) return static_cast<T*>(exact);
        for (const auto& binding : _bindings) {
            if (auto* derived = dynamic_cast<T*>(binding.get())) return derived;
        }
        return create ? &AddBinding<T>() : nullptr;
    }

    /// For the bindings: their id belongs to the account of `userName`.
    void OnAccountBindingCollision(AuthBinding& binding, const std::string& userName);

    bool AutoLogin = true;
    /// Takes a colliding id over for this account instead of raising `AccountBindingCollision`.
    bool AutomaticallyBindCollisions = false;
    bool UseDefaultBindings = true;

    /// A login or registration request has just been queued. Requests made now leave in one batch with it. Any
    /// thread may listen to these two, which are raised on the main thread, and what their listeners throw goes on
    /// to the raiser.
    SharedSignal<> LoginRequested;
    SharedSignal<AuthBinding&, const std::string&> AccountBindingCollision;

private:
    template <class T>
    T& AddBinding() {
        return static_cast<T&>(*_bindings.emplace_back(std::make_shared<T>(_communicator.Get(), *this, _config)));
    }

    AuthBinding* FindBinding(const std::type_info& type) const;
    void CreateDefaultBindings();
    void StartBindings();
    void MarkBound(const std::string& providerId);

    void OnConnectionSucceeded();
    void LogIn(const Credentials& credentials);
    void OnLoginReply(const std::string& errorCode, const DravoObject& reply, const std::string& userName);
    Task DelayedAuthorize();
    Task RegisterAndLogin();
    void OnRegistrationReply(const std::string& errorCode, const DravoObjectPtr& data);

    /// The configured login parameters, then `entries`, then the flags that every login carries.
    DravoObject LoginData(const DravoObject& entries) const;
    void RunAuthRequest(const char* messageType, DravoObject data,
                        AbstractCommunicatorRequest::ResponseHandler handler);
    void RaiseLoginSucceeded();
    void SetUserID(int id);
    void StoreCredentials(const Credentials& credentials) const;

    Handle<DravoCommunicator> _communicator;
    std::shared_ptr<DravoConfig> _config;
    Analytics& _analytics;
    std::vector<std::shared_ptr<AuthBinding>> _bindings;

    int _userId = 0;
    std::optional<std::string> _userName;
    bool _justRegistered = false;

    int _loginAttempt = 0;
    /// What the login under way waits for: a retry, the device's ids, or a reply.
    Task _loginWait;
    Handle<AbstractCommunicatorRequest> _loginRequest;
};

}  // namespace Velmor::Dravo
