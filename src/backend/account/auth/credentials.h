#pragma once

#include <string>

namespace Velmor {
class DravoObject;
}

namespace Velmor::Dravo {

/// An account's own login and password. The login is kept in the preferences, the password in the credential store.
struct Credentials {
    static Credentials Load(const std::string& contextId);
    static void Delete(const std::string& contextId);

    /// As the server hands them out: "uid" and "password".
    static Credentials FromReply(const DravoObject& reply);

    bool Complete() const { return !Login.empty() && !Password.empty(); }
    void Store(const std::string& contextId) const;

    std::string Login;
    std::string Password;
};

}  // namespace Velmor::Dravo
