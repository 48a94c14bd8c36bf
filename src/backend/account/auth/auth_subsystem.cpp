/*
 * Logs the player in when the connection comes up, registering when no complete credentials are
 * stored. Authorize chooses between LogIn and RegisterAndLogin; both send through RunAuthRequest
 * and, on success, set the user id, start the bindings and raise LoginSucceeded. A login refused
 * for its credentials falls back to registration, a busy account is tried again after growing
 * waits, and other login errors drop the connection. The wait and the request under way are
 * remembered, so that a new connection can end them before it starts over.
 */
#include "backend/account/auth/auth_subsystem.h"

#include <algorithm>

#include "backend/account/analytics.h"
#include "backend/account/auth/bindings.h"
#include "backend/account/auth/credentials.h"
#include "backend/client/debug_logger.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/dravo_config.h"
#include "backend/client/dravo_prefs.h"
#include "backend/client/protocol.h"
#include "backend/client/shared_prefs.h"
#include "backend/client/unauthorized_request.h"
#include "base/numbers.h"
#include "base/type_name.h"

namespace Velmor::Dravo {
namespace {

using Codes = DravoErrorCodes;

// The waits grow by one step each time: 1, 2, 3 and 4 seconds, ten in all, before an account that
// is still busy leads to a disconnect.
constexpr int MAX_LOGIN_RETRIES = 4;
constexpr Duration LOGIN_RETRY_STEP = 1000ms;

/// Whether a new account is registered under this binding's id.
bool NamesNewAccount(const AuthBinding& binding) {
    // FetchLoginId uses the fetcher unchecked, so a binding without one must be refused here.
    return binding.Fetcher() &&
           (dynamic_cast<const DeviceIdBinding*>(&binding) || dynamic_cast<const AdvertisingIdBinding*>(&binding));
}

/// Adds the binding's id to `logins` when it arrives, unless there is none.
Task FetchLoginId(AuthBinding& binding, DravoListPtr logins) {
    // Turns the fetcher's callback into something to await. The list comes as a shared pointer by
    // value, so the suspended coroutine keeps it alive.
    const Completion<std::string> answer;
    binding.Fetcher()->Fetch(false, [answer](const std::string& id) { answer.Set(id); });
    const std::string id = co_await answer;
    if (id.empty()) co_return;
    logins->push_back(DravoObject{{"provider", binding.ProviderId()}, {"login", binding.GetContextBoundUserId(id)}});
}

}  // namespace

AuthSubsystem::AuthSubsystem(DravoCommunicator* communicator, std::shared_ptr<DravoConfig> config)
    : _communicator(communicator), _config(std::move(config)), _analytics(Analytics::GetInstance(_config->ContextId)) {
    if (_communicator) _communicator->ConnectionSucceeded.Add(this, &AuthSubsystem::OnConnectionSucceeded);
}

int AuthSubsystem::UserID() {
    if (_userId != 0) return _userId;

    const std::string key = DravoPrefs::GetLoginUserID(_config->ContextId);
    int stored = SharedPrefs::GetInt(key, 0);
    // Older versions stored it as text.
    if (stored == 0) stored = ParseInt(SharedPrefs::GetString(key, "")).value_or(0);
    // Writes the id back as a number, keeps it in memory for the next call and tells the
    // analytics.
    if (stored != 0) SetUserID(stored);
    return stored;
}

void AuthSubsystem::SetUserID(int id) {
    _userId = id;
    SharedPrefs::SetInt(DravoPrefs::GetLoginUserID(_config->ContextId), id);
    _analytics.SetUserId(std::to_string(id));
}

void AuthSubsystem::StoreCredentials(const Credentials& credentials) const {
    credentials.Store(_config->ContextId);
    SharedPrefs::Save();
}

void AuthSubsystem::OnConnectionSucceeded() {
    _justRegistered = false;
    _loginAttempt = 0;
    // A successful login turns AutoLogin on, so later connections then log in by themselves.
    if (!AutoLogin) return;

    // A login that the last connection cut short would go out again beside the new one, and register twice.
    _loginWait.Cancel();
    if (_loginRequest) _loginRequest->Dispose();
    Authorize();
}

void AuthSubsystem::Authorize() {
    // Asked here because DelayedAuthorize calls after a wait, when the connection may be gone or
    // the login done.
    if (!_communicator || !_communicator->Connected() || _communicator->LoggedIn()) return;
    DebugLogger::Log("[AuthSubsystem] ({0}) Authorize", _communicator->InstanceId());
    // Comes before registration, which takes its ids from the bindings.
    if (UseDefaultBindings) CreateDefaultBindings();

    if (const Credentials credentials = Credentials::Load(_config->ContextId); credentials.Complete()) {
        LogIn(credentials);
    } else {
        _loginWait = RegisterAndLogin();
    }
}

void AuthSubsystem::LogIn(const Credentials& credentials) {
    DravoObject data = LoginData({{"login", credentials.Login},
                                  {"auth", credentials.Password},
                                  {"version", DravoClient::DRAVO_VERSION},
                                  {"appInfo", _config->AppInfo}});
    Stopwatch stopwatch;
    stopwatch.Restart();
    // The name is copied out now, as the data is moved into the request below. The stopwatch is
    // copied while running, so the time covers sending and waiting.
    const auto onReply = [this, stopwatch, name = data.SafeGetString("name")](const std::string& errorCode,
                                                                              const DravoObjectPtr& reply) {
        const std::int64_t elapsed = stopwatch.Elapsed() / 1ms;
        _analytics.TrackEvent(DravoMessageTypes::USER_LOGIN, "request_time", elapsed);
        OnLoginReply(errorCode, OrEmpty(reply), name);
    };
    RunAuthRequest(DravoMessageTypes::USER_LOGIN, std::move(data), {this, onReply});
}

void AuthSubsystem::OnLoginReply(const std::string& errorCode, const DravoObject& reply, const std::string& userName) {
    if (!_communicator) return;

    // These two codes are waited out, and are not logged as errors when the retries run out.
    const bool busy = errorCode == Codes::USER_ONLINE || errorCode == Codes::LOGOUT_IN_PROGRESS;
    if (errorCode == Codes::OK || errorCode == Codes::ALREADY_LOGGED_IN) {
        SetUserID(reply.SafeGetValue("id", 0));
        // Comes after SetUserID, since the bindings send the user id when they ask who has theirs.
        StartBindings();
        _userName = userName;
        AutoLogin = true;
        _loginAttempt = 0;
        RaiseLoginSucceeded();
    } else if (errorCode == Codes::NO_SUCH_USER || errorCode == Codes::LOGIN_DATA_WRONG) {
        // Deleted first, so that the next Authorize does not try the refused pair again if the
        // registration is cut short.
        Credentials::Delete(_config->ContextId);
        _loginWait = RegisterAndLogin();
    } else if (busy && _loginAttempt < MAX_LOGIN_RETRIES) {
        _loginWait = DelayedAuthorize();
    } else {
        if (!busy) {
            DebugLogger::LogError("[AuthSubsystem] ({0}) {1} - Unexpected error code: {2}", _communicator->InstanceId(),
                                  DravoMessageTypes::USER_LOGIN, errorCode);
        }
        _communicator->Disconnect();
    }
}

Task AuthSubsystem::DelayedAuthorize() {
    ++_loginAttempt;
    co_await Delay(_loginAttempt * LOGIN_RETRY_STEP);
    Authorize();
}

Task AuthSubsystem::RegisterAndLogin() {
    const auto logins = std::make_shared<DravoList>();
    std::vector<Task> fetches;
    for (const auto& binding : _bindings) {
        if (NamesNewAccount(*binding)) fetches.push_back(FetchLoginId(*binding, logins));
    }
    // All fetches are collected before the first is awaited. Each must answer before the request
    // goes out, because it carries their ids; an empty id is simply not in the list.
    for (const Task& fetch : fetches) co_await fetch;

    RunAuthRequest(DravoMessageTypes::AUTH_REGISTER_AND_LOGIN,
                   LoginData({{"version", DravoClient::DRAVO_VERSION},
                              {"appInfo", _config->AppInfo},
                              {"ckey", _config->ClientKey},
                              {"auths", logins}}),
                   {this, &AuthSubsystem::OnRegistrationReply});
}

void AuthSubsystem::OnRegistrationReply(const std::string& errorCode, const DravoObjectPtr& data) {
    // A refusal is met with silence: the connection stays open, and the next one tries again.
    if (errorCode != Codes::OK) return;

    const DravoObject& reply = OrEmpty(data);
    SetUserID(reply.SafeGetValue("id", 0));
    StoreCredentials(Credentials::FromReply(reply));
    // A reply without the flag counts as no new registration.
    _justRegistered = reply.SafeGetValue("registrationDone", false);
    for (const DravoValue& bound : OrEmpty(reply["authsBinded"].AsList())) {
        MarkBound(OrEmpty(bound.AsObject()).SafeGetString("provider"));
    }
    // Start skips the providers just marked; run any earlier, it would ask the server about ids
    // that the reply reports as bound.
    StartBindings();
    RaiseLoginSucceeded();
}

DravoObject AuthSubsystem::LoginData(const DravoObject& entries) const {
    DravoObject data = OrEmpty(_config->LoginParameters);
    // Set after the configured parameters, so that on a shared key the entry wins.
    for (const auto& [key, value] : entries) data.Set(key, value);
    data.Set("flagAutoJoinRoom", true);
    if (_config->CompressionEnabled) data.Set("flagCanPack", true);
    return data;
}

void AuthSubsystem::RunAuthRequest(const char* messageType, DravoObject data,
                                   AbstractCommunicatorRequest::ResponseHandler handler) {
    if (!_communicator) return;
    const bool wasBatching = _communicator->BatchMode();
    _communicator->SetBatchMode(true);

    const RequestPtr request =
        UnauthorizedRequest::Create(_communicator.Get(), messageType, MakeDravoObject(std::move(data)));
    _loginRequest = request.get();
    request->Request(std::move(handler));
    // Raised while batch mode is still on, so what the handlers send falls into the same batch as
    // the login request.
    LoginRequested.Raise();

    // A handler may have taken the communicator down, hence the second check. A caller that was
    // already batching stays in that mode.
    if (_communicator) _communicator->SetBatchMode(wasBatching);
}

void AuthSubsystem::RaiseLoginSucceeded() {
    // A handler that throws is logged here and does not break off the handling of the reply.
    LoginSucceeded.RaiseCatching([](const std::exception_ptr& error) {
        DebugLogger::Log("[AuthSubsystem] RaiseEvent - Error in the handler LoginSucceeded: {0}", ExceptionText(error));
    });
}

void AuthSubsystem::ClaimRestoreToken(const std::string& token, Callback<bool> callback) {
    if (!_communicator) return callback(false);

    const auto onReply = [this, callback](const std::string& errorCode, const DravoObjectPtr& reply) {
        const Credentials credentials = Credentials::FromReply(OrEmpty(reply));
        const bool restored = errorCode == Codes::OK && credentials.Complete();
        if (restored) {
            // The done flags and the user id belong to the account being left. If kept, the flags
            // would stop Start from binding to the restored account, and the old id would go out
            // with the next existence check. The new id comes with the next login, which is not
            // started here.
            ClearAllBindings();
            SetUserID(0);
            StoreCredentials(credentials);
        }
        callback(restored);
    };
    UnauthorizedRequest::Create(_communicator.Get(), DravoMessageTypes::AUTH_RESTORE)
        ->Request(MakeDravoObject({{"ckey", _config->ClientKey}, {"token", token}}), {this, onReply});
}

AuthBinding* AuthSubsystem::FindBinding(const std::type_info& type) const {
    for (const auto& binding : _bindings) {
        // Compares the exact dynamic type: a class derived from DeviceIdBinding is not found as
        // DeviceIdBinding, whereas NamesNewAccount accepts it.
        if (AuthBinding& candidate = *binding; typeid(candidate) == type) return &candidate;
    }
    return nullptr;
}

void AuthSubsystem::CreateDefaultBindings() {
    // Authorize may come here many times, so bindings that exist already are skipped.
    if (!FindBinding(typeid(DeviceIdBinding))) AddBinding<DeviceIdBinding>();
    if (!FindBinding(typeid(AdvertisingIdBinding))) AddBinding<AdvertisingIdBinding>();
    if (!FindBinding(typeid(FacebookBinding))) AddBinding<FacebookBinding>();
    if (!FindBinding(typeid(AmazonBinding))) AddBinding<AmazonBinding>();
}

void AuthSubsystem::StartBindings() {
    for (const auto& binding : _bindings) binding->Start();
}

void AuthSubsystem::BindAll() {
    // Unlike StartBindings, this does not first ask who has the ids.
    for (const auto& binding : _bindings) binding->Bind();
}

void AuthSubsystem::ClearAllBindings() {
    for (const auto& binding : _bindings) binding->SetBindDoneFlag(false);
}

void AuthSubsystem::MarkBound(const std::string& providerId) {
    if (providerId.empty()) return;
    const auto binding = std::ranges::find(_bindings, providerId, &AuthBinding::ProviderId);
    if (binding != _bindings.end()) {
        (*binding)->SetBindDoneFlag(true);
    } else {
        // With no object to tell, the stored flag is written directly, and a binding added later
        // finds itself done. OnBindDone does not run in this case.
        SharedPrefs::SetInt(DravoPrefs::GetAuthBindDone(_config->ContextId) + providerId, 1);
    }
}

void AuthSubsystem::OnAccountBindingCollision(AuthBinding& binding, const std::string& userName) {
    if (AutomaticallyBindCollisions) {
        // The request is sent although the id was found on another account; the server's reply
        // decides whether the binding counts as done.
        binding.Bind();
    } else {
        AccountBindingCollision.Raise(binding, userName);
    }
}

}  // namespace Velmor::Dravo
