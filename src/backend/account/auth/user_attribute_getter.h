#pragma once

#include <string>
#include <vector>

#include "backend/client/abstract_communicator_request.h"

namespace Velmor::Dravo {

// Both getters work before the login. They answer "error" when there is no communicator or the reply has no data.

/// Reads attributes of any account, found by its user id or by one of its logins.
class UserAttributeGetter {
public:
    /// The error code, the key and the value.
    using GetUserAttributeCallback = Callback<const std::string&, const std::string&, const DravoValue&>;
    /// The error code and the values by key. Of a key that comes twice, the later value counts.
    using GetUserAttributesCallback = Callback<const std::string&, const DravoObjectPtr&>;

    explicit UserAttributeGetter(DravoCommunicator* communicator);

    void GetUserAttribute(int userId, const std::string& key, GetUserAttributeCallback callback) const;
    void GetUserAttribute(const std::string& providerId, const std::string& loginId, const std::string& key,
                          GetUserAttributeCallback callback) const;

    void GetUserAttributes(int userId, const std::vector<std::string>& keys, GetUserAttributesCallback callback) const;
    void GetUserAttributes(const std::string& providerId, const std::string& loginId,
                           const std::vector<std::string>& keys, GetUserAttributesCallback callback) const;

private:
    void GetOne(DravoObject account, const std::string& key, GetUserAttributeCallback callback) const;
    void GetMany(DravoObject account, const std::vector<std::string>& keys, GetUserAttributesCallback callback) const;

    Handle<DravoCommunicator> _communicator;
};

/// Reads one attribute of the account that a login belongs to, together with that account's name.
class UnauthorizedUserAttributeGetter {
public:
    /// The error code, the account's name, the key and the value.
    using GetUserAttributeCallback =
        Callback<const std::string&, const std::string&, const std::string&, const DravoValue&>;

    explicit UnauthorizedUserAttributeGetter(DravoCommunicator* communicator);

    void GetUserAttribute(const std::string& providerId, const std::string& userId, const std::string& key,
                          GetUserAttributeCallback callback) const;

private:
    Handle<DravoCommunicator> _communicator;
};

}  // namespace Velmor::Dravo
