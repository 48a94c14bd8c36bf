#pragma once

#include "backend/api/attributes/user_attributes.h"
#include "backend/api/dravo_api_module.h"
#include "backend/api/modules/records.h"

namespace Velmor::Dravo::Api {

/// Reads and writes attributes, the player's own and those of others, and holds the typed copies of the player's.
class DravoApiModuleUserAttr : public DravoApiModule {
public:
    /// key, login, provider, userID, val
    using GetCallback = Reply<Text, Text, Text, int, const DravoValue&>;
    /// key, val
    using SetCallback = Reply<Text, const DravoValue&>;
    using IncCallback = Reply<Text, int>;
    using DecCallback = Reply<Text, int>;
    /// data, key, login, provider, tag, userID, and userName, which the server answers as a number
    using GetMultiCallback = Reply<List<UserAttribute>, Text, Text, Text, Text, int, int>;
    /// data, key
    using SetMultiCallback = Reply<List<UserAttribute>, Text>;
    using GetAllCallback = Reply<Api::UserAttributes&>;
    using GetPrivateCallback = Reply<List<UserAttribute>>;
    using GetPublicCallback = Reply<List<UserAttribute>>;

    explicit DravoApiModuleUserAttr(AbstractDravoApiService& service);

    Api::UserAttributes& UserAttributes() { return _userAttributes; }

    /// Whether a `GetAll` has succeeded. Until then the attributes hold mere defaults, not the server's values.
    bool Initialized() const { return _initialized; }

    /// Fills `UserAttributes`. The callback runs a turn later, when everyone has heard the reply.
    bool GetAll(GetAllCallback callback = {});

    bool Get(Text key, OptionalText login = {}, OptionalText provider = {}, int userID = 0, GetCallback callback = {});
    bool Set(Text key, const DravoValue& val, SetCallback callback = {});
    bool Inc(Text key, int val, IncCallback callback = {});
    bool Dec(Text key, int val, DecCallback callback = {});
    bool GetMulti(List<std::string> keys, OptionalText login = {}, OptionalText provider = {}, OptionalText tag = {},
                  int userID = 0, OptionalText userName = {}, GetMultiCallback callback = {});
    bool SetMulti(List<UserAttributeSetMulti> data, SetMultiCallback callback = {});
    bool GetPrivate(GetPrivateCallback callback = {});
    bool GetPublic(OptionalText login = {}, OptionalText provider = {}, int userID = 0, OptionalText userName = {},
                   GetPublicCallback callback = {});

private:
    Api::UserAttributes _userAttributes;
    bool _initialized = false;
};

}  // namespace Velmor::Dravo::Api
