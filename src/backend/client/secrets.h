#pragma once

#include "backend/client/serialization/dravo_object.h"

namespace Velmor::Dravo {

/// A copy of a message's data that is fit for the log.
inline DravoObject WithoutSecrets(DravoObject data) {
    for (const char* key : {"ckey", "auth", "authInt", "token", "password"}) data.Remove(key);
    return data;
}

}  // namespace Velmor::Dravo
