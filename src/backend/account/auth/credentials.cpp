/*
 * Loads, stores and deletes one account per context id, whose two halves lie in separate stores
 * under separate keys. Loading first moves a password found in the preferences, so the read that
 * follows needs to look in the credential store alone. A half that is missing comes back as an
 * empty string, which makes `Complete()` false.
 */
#include "backend/account/auth/credentials.h"

#include "backend/client/dravo_prefs.h"
#include "backend/client/serialization/dravo_object.h"
#include "backend/client/shared_prefs.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/key_value_file.h"
#include "platform/storage/preferences.h"

namespace Velmor::Dravo {
namespace {

/// Older versions kept the password among the preferences.
void MovePlainPassword(const std::string& key) {
    if (!SharedPrefs::HasKey(key)) return;
    // A password already in the credential store wins: the one in the preferences is then deleted
    // without being read.
    if (!CredentialStore::Get(key)) {
        CredentialStore::Set(key, SharedPrefs::GetString(key, ""));
        // On the disk before the only other copy goes.
        DataFolder::CredentialsFile().Flush();
    }
    SharedPrefs::DeleteKey(key);
}

}  // namespace

Credentials Credentials::Load(const std::string& contextId) {
    const std::string passwordKey = DravoPrefs::GetAuthKey(contextId);
    MovePlainPassword(passwordKey);
    return {SharedPrefs::GetString(DravoPrefs::GetAuthUID(contextId), ""),
            CredentialStore::Get(passwordKey).value_or("")};
}

void Credentials::Delete(const std::string& contextId) {
    SharedPrefs::DeleteKey(DravoPrefs::GetAuthUID(contextId));
    CredentialStore::Delete(DravoPrefs::GetAuthKey(contextId));
}

Credentials Credentials::FromReply(const DravoObject& reply) {
    return {reply.SafeGetString("uid"), reply.SafeGetString("password")};
}

void Credentials::Store(const std::string& contextId) const {
    CredentialStore::Set(DravoPrefs::GetAuthKey(contextId), Password);
    SharedPrefs::SetString(DravoPrefs::GetAuthUID(contextId), Login);
}

}  // namespace Velmor::Dravo
