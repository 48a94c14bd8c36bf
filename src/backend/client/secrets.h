#pragma once

#include <string_view>
#include <utility>

#include "backend/client/serialization/dravo_object.h"

namespace Velmor::Dravo {

/// What the log shows of an outside id, such as the device's: only whether there is one. The back end hands an account
/// to whoever names an id that is bound to it.
constexpr std::string_view MaskedId(std::string_view id) {
    return id.empty() ? "" : "***";
}

/// A copy of a message's data that is fit for the log.
inline DravoObject WithoutSecrets(DravoObject data) {
    for (const char* key : {"ckey", "auth", "authInt", "token", "password"}) data.Remove(key);

    // Beside a provider, a login is an outside id. An account's own login is of no use without its password.
    if (data.Contains("provider") && data.Contains("login")) data.Set("login", MaskedId(data.SafeGetString("login")));
    for (const char* key : {"auths", "authsBinded"}) {
        const DravoListPtr logins = std::as_const(data)[key].AsList();
        if (!logins) continue;
        DravoList shown = *logins;
        for (DravoValue& login : shown) {
            if (const DravoObjectPtr entry = login.AsObject()) login = WithoutSecrets(*entry);
        }
        data.Set(key, std::move(shown));
    }
    return data;
}

}  // namespace Velmor::Dravo
