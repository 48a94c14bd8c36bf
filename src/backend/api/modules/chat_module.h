#pragma once

#include "backend/api/dravo_api_module.h"
#include "backend/api/modules/records.h"

namespace Velmor::Dravo::Api {

/// Chat in channels, with moderation.
class DravoApiModuleChat : public DravoApiModule {
public:
    using LastCallback = Reply<List<ChatMessage>>;
    /// muteTimeLeft, channelID, isModerator
    using JoinCallback = Reply<int, int, bool>;
    /// muteTimeLeft
    using SayCallback = Reply<int>;

    explicit DravoApiModuleChat(AbstractDravoApiService& service);

    bool Last(LastCallback callback = {});
    bool Leave(Reply<> callback = {});
    bool Join(int channelID, JoinCallback callback = {});
    bool Say(Text line, SayCallback callback = {});
    bool Mute(int userID, int time, Text reason, Reply<> callback = {});

    /// errorCode, isSystem, channelID, info, line, ts
    PushEvent<Text, bool, int, Text, Text, int> Msg;
};

}  // namespace Velmor::Dravo::Api
