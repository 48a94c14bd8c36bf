/*
 * Links an outside identity to the player's account by three requests: one asks who has the id,
 * one binds it, and one fetches the credentials of the account that has it. Start fetches the id
 * and asks; the reply leads to Bind, to the done flag if the id is already this account's, or to a
 * collision report if it is another's. The flag lives in the shared preferences, and once it is
 * set, Start does nothing. Acting on the reply needs a logged-in communicator, and Bind needs
 * stored credentials.
 */
#include "backend/account/auth/auth_binding.h"

#include "backend/account/auth/auth_subsystem.h"
#include "backend/account/auth/credentials.h"
#include "backend/client/debug_logger.h"
#include "backend/client/dravo_communicator.h"
#include "backend/client/dravo_config.h"
#include "backend/client/dravo_prefs.h"
#include "backend/client/protocol.h"
#include "backend/client/secrets.h"
#include "backend/client/shared_prefs.h"
#include "backend/client/unauthorized_request.h"
#include "base/text.h"

namespace Velmor::Dravo {

AuthBinding::AuthBinding(std::string providerId, std::unique_ptr<AuthIdFetcher> fetcher,
                         DravoCommunicator* communicator, AuthSubsystem& auth, std::shared_ptr<DravoConfig> config)
    : _providerId(std::move(providerId)),
      _fetcher(std::move(fetcher)),
      _communicator(communicator),
      _auth(auth),
      _config(std::move(config)) {}

// AuthSubsystem::MarkBound builds the same key itself for a provider that has no binding object,
// so the two must change together.
std::string AuthBinding::BindDonePrefsKey() const {
    return DravoPrefs::GetAuthBindDone(_config->ContextId) + _providerId;
}

bool AuthBinding::IsBindDone() const {
    return SharedPrefs::GetInt(BindDonePrefsKey(), 0) == 1;
}

void AuthBinding::SetBindDoneFlag(bool value, bool invokeCallback) {
    // An unchanged flag ends here, so OnBindDone can run when the flag goes from unset to set, but
    // not on repeats.
    if (IsBindDone() == value) return;
    DebugLogger::Log("[AuthBinding] ({0}) Set bind done flag to {1}", _providerId, BoolText(value));
    if (!value) return SharedPrefs::DeleteKey(BindDonePrefsKey());

    SharedPrefs::SetInt(BindDonePrefsKey(), 1);
    if (invokeCallback) OnBindDone();
}

// With the context "eu" the id "42" becomes "eu42"; with an empty context id it stays "42".
std::string AuthBinding::GetContextBoundUserId(const std::string& id) const {
    return _config->ContextId + id;
}

std::string AuthBinding::GetUserId() const {
    return GetContextBoundUserId(_fetcher ? _fetcher->Value() : "");
}

void AuthBinding::Start() {
    DebugLogger::Log("[AuthBinding] [{0}] Start", _providerId);
    if (!_fetcher || IsBindDone()) return;
    DebugLogger::Log("[AuthBinding] [{0}] Fetch", _providerId);
    _fetcher->Fetch(true, {this, &AuthBinding::OnIdFetched});
}

void AuthBinding::OnIdFetched(const std::string& uid) {
    DebugLogger::Log("[AuthBinding] [{0}] OnIdFetched: {1}", _providerId, MaskedId(uid));
    // The answer may come well after Start, so the flag is looked at again.
    if (!uid.empty() && !IsBindDone()) CheckAuthExists(uid, {});
}

void AuthBinding::CheckAuthExists(CheckAuthExistsCallback callback) {
    if (!_fetcher) return;
    _fetcher->Fetch(false, {this, [this, callback](const std::string& uid) { CheckAuthExists(uid, callback); }});
}

void AuthBinding::CheckAuthExists(const std::string& userId, CheckAuthExistsCallback callback) {
    const std::string login = GetContextBoundUserId(userId);
    DebugLogger::Log("[AuthBinding] ({0}) CheckAuthExists {1}", _providerId, MaskedId(login));

    DravoObject data = RequestData(login);
    // Zero stands for no known user, and the field is then left out.
    if (const int id = _auth->UserID(); id != 0) data.Set("userID", id);
    const auto onReply = [this, callback](const std::string& errorCode, const DravoObjectPtr& reply) {
        OnCheckAuthExistsResponse(errorCode, OrEmpty(reply), callback);
    };
    Send(DravoMessageTypes::AUTH_EXISTS, std::move(data), {this, onReply});
}

void AuthBinding::OnCheckAuthExistsResponse(const std::string& errorCode, const DravoObject& reply,
                                            const CheckAuthExistsCallback& callback) {
    const bool exists = errorCode == DravoErrorCodes::OK;
    const bool isMe = reply.SafeGetValue("isSame", false);
    const std::string userName = reply.SafeGetString("name");
    // Set before the callback runs, so the callback already finds the binding done.
    if (isMe) SetBindDoneFlag(true);
    callback(*this, exists, isMe, userName);

    // The question can be asked before login, but then the reply goes no further than the flag and
    // the callback. This is checked after the callback, which may itself have changed the
    // connection.
    if (!_communicator || !_communicator->LoggedIn()) return;
    if (!exists) return Bind();
    if (isMe) return;
    DebugLogger::Log(
        "[AuthBinding] ({0}) OnCheckAuthExistsResponse - another account found - InvokeAccountBindingCollisionEvent",
        _providerId);
    _auth->OnAccountBindingCollision(*this, userName);
}

void AuthBinding::Bind(BindResultCallback callback) {
    _bindResultCallback = std::move(callback);
    // A finished binding answers OK before Bind returns, and sends nothing.
    if (IsBindDone()) return InvokeBindResultCallback(DravoErrorCodes::OK);

    // The id itself must be known: the context's id alone is a login that every player of the context would share.
    const Credentials credentials = Credentials::Load(_config->ContextId);
    if (!credentials.Complete() || !_fetcher || _fetcher->Value().empty()) return;

    DravoObject data = RequestData(GetUserId());
    data.Set("loginInt", credentials.Login);
    data.Set("authInt", credentials.Password);
    // The base class has no password, and the field is then absent, whereas ResetAuth sends it
    // even when empty.
    if (std::string password = GetAuthPassword(); !password.empty()) data.Set("auth", std::move(password));
    DebugLogger::Log("[AuthBinding] ({0}) send user.bind {1}", _providerId, WithoutSecrets(data).ToJSONString());
    Send(DravoMessageTypes::AUTH_BIND, std::move(data), {this, &AuthBinding::OnBindResponse});
}

void AuthBinding::OnBindResponse(const std::string& errorCode, const DravoObjectPtr&) {
    DebugLogger::Log("[AuthBinding] ({0}) OnBindResponse - {1}", _providerId, errorCode);
    // With another code the flag stays as it was, so a later Start asks again.
    if (errorCode == DravoErrorCodes::OK) SetBindDoneFlag(true);
    InvokeBindResultCallback(errorCode);
}

void AuthBinding::InvokeBindResultCallback(const std::string& errorCode) {
    DebugLogger::Log("[AuthBinding] ({0}) InvokeBindResultCallback - {1}", _providerId, errorCode);
    // The member is emptied before the call, so a callback runs once, and a new one that it passes
    // to Bind is not wiped afterwards.
    std::exchange(_bindResultCallback, nullptr)(*this, errorCode);
}

void AuthBinding::ResetAuth(Callback<const std::string&> callback) {
    DravoObject data = RequestData(GetUserId());
    data.Set("auth", GetAuthPassword());
    const auto onReply = [this, callback](const std::string& errorCode, const DravoObjectPtr& reply) {
        const Credentials credentials = Credentials::FromReply(OrEmpty(reply));
        // An incomplete answer leaves the stored credentials as they were, while the callback
        // still gets the server's code. The current login does not change; Authorize reads the new
        // credentials when it next runs.
        if (errorCode == DravoErrorCodes::OK && credentials.Complete()) credentials.Store(_config->ContextId);
        callback(errorCode);
    };
    Send(DravoMessageTypes::AUTH_RESET, std::move(data), {this, onReply});
}

DravoObject AuthBinding::RequestData(const std::string& login) const {
    return {{"ckey", _config->ClientKey}, {"provider", _providerId}, {"login", login}};
}

void AuthBinding::Send(const char* messageType, DravoObject data,
                       AbstractCommunicatorRequest::ResponseHandler handler) const {
    UnauthorizedRequest::Create(_communicator.Get(), messageType)
        ->Request(MakeDravoObject(std::move(data)), std::move(handler));
}

}  // namespace Velmor::Dravo
