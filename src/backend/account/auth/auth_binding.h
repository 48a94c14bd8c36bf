#pragma once

#include <memory>
#include <string>

#include "backend/account/auth/id_fetchers.h"
#include "backend/client/abstract_communicator_request.h"

namespace Velmor::Dravo {

class AuthSubsystem;
class DravoConfig;

/// Attaches one outside identity of the player to the account, so that the account can be found by it, and remembers
/// when that is done. An id that belongs to another account is reported to the authentication. Main thread only.
class AuthBinding : public Object {
public:
    /// The binding and the error code.
    using BindResultCallback = Callback<AuthBinding&, const std::string&>;
    /// The binding, whether an account has the id, whether that is this one, and its name.
    using CheckAuthExistsCallback = Callback<AuthBinding&, bool, bool, const std::string&>;

    AuthBinding(std::string providerId, std::unique_ptr<AuthIdFetcher> fetcher, DravoCommunicator* communicator,
                AuthSubsystem& auth, std::shared_ptr<DravoConfig> config);

    const std::string& ProviderId() const { return _providerId; }
    AuthIdFetcher* Fetcher() const { return _fetcher.get(); }

    std::string BindDonePrefsKey() const;
    bool IsBindDone() const;
    void SetBindDoneFlag(bool value, bool invokeCallback = true);

    /// The id as the server knows it: behind the context's id.
    std::string GetContextBoundUserId(const std::string& id) const;
    std::string GetUserId() const;

    /// Waits for the id, and then binds it unless an account has it already.
    void Start();

    /// Without stored credentials or an id nothing happens, and the callback does not run.
    void Bind(BindResultCallback callback = {});
    void DisposeCallback() { _bindResultCallback = nullptr; }

    /// Asks who has the id as it is now, and goes on as `Start` does.
    void CheckAuthExists(CheckAuthExistsCallback callback = {});

    /// Takes the credentials of the account that has the id as the stored ones. The callback gets the error code.
    void ResetAuth(Callback<const std::string&> callback = {});

protected:
    /// What proves to the server that the id is the player's.
    virtual std::string GetAuthPassword() const { return ""; }
    virtual void CheckAuthExists(const std::string& userId, CheckAuthExistsCallback callback);
    virtual void OnBindResponse(const std::string& errorCode, const DravoObjectPtr& data);
    virtual void InvokeBindResultCallback(const std::string& errorCode);
    /// The binding has just become done. For one that was done in an earlier run, a constructor asks `IsBindDone`.
    virtual void OnBindDone() {}

private:
    void OnIdFetched(const std::string& uid);
    void OnCheckAuthExistsResponse(const std::string& errorCode, const DravoObject& reply,
                                   const CheckAuthExistsCallback& callback);

    DravoObject RequestData(const std::string& login) const;
    void Send(const char* messageType, DravoObject data, AbstractCommunicatorRequest::ResponseHandler handler) const;

    std::string _providerId;
    std::unique_ptr<AuthIdFetcher> _fetcher;
    Handle<DravoCommunicator> _communicator;
    Handle<AuthSubsystem> _auth;
    std::shared_ptr<DravoConfig> _config;
    BindResultCallback _bindResultCallback;
};

/// A binding that makes its own fetcher.
template <std::derived_from<AuthIdFetcher> FetcherType>
class AuthBindingOf : public AuthBinding {
public:
    AuthBindingOf(std::string providerId, DravoCommunicator* communicator, AuthSubsystem& auth,
                  std::shared_ptr<DravoConfig> config)
        : AuthBinding(std::move(providerId), std::make_unique<FetcherType>(), communicator, auth, std::move(config)) {}

    FetcherType* Fetcher() const { return static_cast<FetcherType*>(AuthBinding::Fetcher()); }
};

}  // namespace Velmor::Dravo
