/*
 * Turns attribute queries into unauthorized requests and unpacks their replies. The public
 * overloads differ in how they name the account, by user id or by provider and login; the shared
 * helpers add the key or keys and send the request. The reply handler then translates the data
 * into the callback's arguments. Failures reach the same callback as answers do, so a caller has
 * one place to handle both.
 */
#include "backend/account/auth/user_attribute_getter.h"

#include "backend/client/dravo_communicator.h"
#include "backend/client/protocol.h"
#include "backend/client/unauthorized_request.h"

namespace Velmor::Dravo {
namespace {

// Stands in for the request's own error code whenever there is no usable data to pass on.
constexpr const char* LOCAL_ERROR = "error";

DravoObject AccountById(int userId) {
    return {{"userID", userId}};
}

DravoObject AccountByLogin(const std::string& providerId, const std::string& loginId) {
    return {{"provider", providerId}, {"login", loginId}};
}

/// Without a communicator, the handler hears at once of a reply without data.
void Ask(const Handle<DravoCommunicator>& communicator, const char* messageType, DravoObject data,
         const AbstractCommunicatorRequest::ResponseHandler& handler) {
    // The handler runs before this function returns, so a caller's callback can be called while
    // its `GetUserAttribute` call is still on the stack.
    if (!communicator) return handler(LOCAL_ERROR, nullptr);
    UnauthorizedRequest::Create(communicator.Get(), messageType)->Request(MakeDravoObject(std::move(data)), handler);
}

}  // namespace

UserAttributeGetter::UserAttributeGetter(DravoCommunicator* communicator) : _communicator(communicator) {}

void UserAttributeGetter::GetUserAttribute(int userId, const std::string& key,
                                           GetUserAttributeCallback callback) const {
    GetOne(AccountById(userId), key, std::move(callback));
}

void UserAttributeGetter::GetUserAttribute(const std::string& providerId, const std::string& loginId,
                                           const std::string& key, GetUserAttributeCallback callback) const {
    GetOne(AccountByLogin(providerId, loginId), key, std::move(callback));
}

void UserAttributeGetter::GetUserAttributes(int userId, const std::vector<std::string>& keys,
                                            GetUserAttributesCallback callback) const {
    GetMany(AccountById(userId), keys, std::move(callback));
}

void UserAttributeGetter::GetUserAttributes(const std::string& providerId, const std::string& loginId,
                                            const std::vector<std::string>& keys,
                                            GetUserAttributesCallback callback) const {
    GetMany(AccountByLogin(providerId, loginId), keys, std::move(callback));
}

void UserAttributeGetter::GetOne(DravoObject account, const std::string& key, GetUserAttributeCallback callback) const {
    account.Set("key", key);
    // Key and callback are captured by value because the reply can come after the caller's
    // arguments are gone.
    const auto onReply = [key, callback](const std::string& errorCode, const DravoObjectPtr& reply) {
        // Without data the error code that came with the reply is dropped, and the requested key
        // is reported, as there is no reply to read it from.
        if (!reply) return callback(LOCAL_ERROR, key, {});
        // Here the key is the one the reply names, not the captured one. An error code that comes
        // with data is passed on together with the value.
        callback(errorCode, reply->SafeGetString("key"), (*reply)["val"]);
    };
    Ask(_communicator, DravoMessageTypes::ATTR_GET, std::move(account), onReply);
}

void UserAttributeGetter::GetMany(DravoObject account, const std::vector<std::string>& keys,
                                  GetUserAttributesCallback callback) const {
    account.Set("keys", keys);
    const auto onReply = [callback](const std::string& errorCode, const DravoObjectPtr& reply) {
        // `OrEmpty` lets a null reply take the same path as a reply whose "data" is not a list:
        // both end in the local error with null values.
        const DravoListPtr list = OrEmpty(reply)["data"].AsList();
        // An empty list is not an error: it gives an object without values, under the reply's own
        // code.
        if (!list) return callback(LOCAL_ERROR, nullptr);

        const DravoObjectPtr values = MakeDravoObject();
        for (const DravoValue& element : *list) {
            // Elements that are not objects are skipped. A list of two entries and a number thus
            // gives two values if the keys differ.
            if (const DravoObjectPtr entry = element.AsObject())
                values->Set(entry->SafeGetString("key"), (*entry)["val"]);
        }
        callback(errorCode, values);
    };
    Ask(_communicator, DravoMessageTypes::ATTR_GET_MULTI, std::move(account), onReply);
}

UnauthorizedUserAttributeGetter::UnauthorizedUserAttributeGetter(DravoCommunicator* communicator)
    : _communicator(communicator) {}

void UnauthorizedUserAttributeGetter::GetUserAttribute(const std::string& providerId, const std::string& userId,
                                                       const std::string& key,
                                                       GetUserAttributeCallback callback) const {
    // The `userId` here is the id at the provider and travels as "login"; it is not the numeric
    // account id that the other getter accepts.
    DravoObject data = AccountByLogin(providerId, userId);
    data.Set("key", key);
    const auto onReply = [key, callback](const std::string& errorCode, const DravoObjectPtr& reply) {
        // The account's name is known only from a reply, so it is empty here.
        if (!reply) return callback(LOCAL_ERROR, "", key, {});
        callback(errorCode, reply->SafeGetString("name"), reply->SafeGetString("key"), (*reply)["val"]);
    };
    Ask(_communicator, DravoMessageTypes::AUTH_ATTR_GET, std::move(data), onReply);
}

}  // namespace Velmor::Dravo
