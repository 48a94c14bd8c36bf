#pragma once

#include "backend/api/dravo_api_module.h"
#include "backend/api/modules/records.h"

namespace Velmor::Dravo::Api {

/// The player's clan and its chat, and the search for others.
class DravoApiModuleClan : public DravoApiModule {
public:
    using LastCallback = Reply<List<ClanChatMessage>>;
    using GetCallback = Reply<const ClanData&, List<UserInfo>>;
    using InfoCallback = Reply<const ClanInfo&, List<UserInfo>>;
    using SearchCallback = Reply<List<ClanInfo>>;

    explicit DravoApiModuleClan(AbstractDravoApiService& service);

    bool Login(Reply<> callback = {});
    bool Last(LastCallback callback = {});
    bool Say(Text line, Reply<> callback = {});
    bool Get(GetCallback callback = {});
    bool Info(int id, InfoCallback callback = {});
    bool Search(List<ClanSearchField> fields, SearchCallback callback = {});

    /// errorCode, isSystem, info, line, ts
    PushEvent<Text, bool, Text, Text, int> Msg;
};

}  // namespace Velmor::Dravo::Api
