#include "backend/api/modules/user_attr_module.h"

#include "backend/client/protocol.h"
#include "base/main_thread.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"attr.getAll", MERGEABLE},
    {"attr.get", MERGEABLE},
    {"attr.set"},
    {"attr.inc"},
    {"attr.dec"},
    {"attr.getMulti", MERGEABLE},
    {"attr.setMulti"},
    {"attr.getPrivate", MERGEABLE},
    {"attr.getPublic", MERGEABLE},
});

}  // namespace

DravoApiModuleUserAttr::DravoApiModuleUserAttr(AbstractDravoApiService& service)
    : DravoApiModule(service, MESSAGES.All()), _userAttributes(service) {}

bool DravoApiModuleUserAttr::GetAll(GetAllCallback callback) {
    // The attributes were listening before this request was, and so have their values by the time it hears.
    const auto onReply = [this, callback](Text errorCode, const DravoObjectPtr&) {
        if (errorCode == DravoErrorCodes::OK) _initialized = true;
        MainThread::Post(Callback<>(this, [this, callback, errorCode] { callback(errorCode, _userAttributes); }));
    };
    return Request(MESSAGES["attr.getAll"], {}, {this, onReply});
}

bool DravoApiModuleUserAttr::Get(Text key, OptionalText login, OptionalText provider, int userID,
                                 GetCallback callback) {
    return Send(MESSAGES["attr.get"],
                {{"key", key}, Optional("login", login), Optional("provider", provider), Optional("userID", userID)},
                callback, "key", "login", "provider", "userID", "val");
}

bool DravoApiModuleUserAttr::Set(Text key, const DravoValue& val, SetCallback callback) {
    return Send(MESSAGES["attr.set"], {{"key", key}, {"val", val}}, callback, "key", "val");
}

bool DravoApiModuleUserAttr::Inc(Text key, int val, IncCallback callback) {
    return Send(MESSAGES["attr.inc"], {{"key", key}, {"val", val}}, callback, "key", "val");
}

bool DravoApiModuleUserAttr::Dec(Text key, int val, DecCallback callback) {
    return Send(MESSAGES["attr.dec"], {{"key", key}, {"val", val}}, callback, "key", "val");
}

bool DravoApiModuleUserAttr::GetMulti(List<std::string> keys, OptionalText login, OptionalText provider,
                                      OptionalText tag, int userID, OptionalText userName, GetMultiCallback callback) {
    return Send(MESSAGES["attr.getMulti"],
                {{"keys", keys},
                 Optional("login", login),
                 Optional("provider", provider),
                 Optional("tag", tag),
                 Optional("userID", userID),
                 Optional("userName", userName)},
                callback, "data", "key", "login", "provider", "tag", "userID", "userName");
}

bool DravoApiModuleUserAttr::SetMulti(List<UserAttributeSetMulti> data, SetMultiCallback callback) {
    return Send(MESSAGES["attr.setMulti"], {{"data", data}}, callback, "data", "key");
}

bool DravoApiModuleUserAttr::GetPrivate(GetPrivateCallback callback) {
    return Send(MESSAGES["attr.getPrivate"], {}, callback, "data");
}

bool DravoApiModuleUserAttr::GetPublic(OptionalText login, OptionalText provider, int userID, OptionalText userName,
                                       GetPublicCallback callback) {
    return Send(MESSAGES["attr.getPublic"],
                {Optional("login", login), Optional("provider", provider), Optional("userID", userID),
                 Optional("userName", userName)},
                callback, "data");
}

}  // namespace Velmor::Dravo::Api
