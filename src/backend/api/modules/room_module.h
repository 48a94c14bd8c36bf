#pragma once

#include "backend/api/dravo_api_module.h"

namespace Velmor::Dravo::Api {

/// The room that the player shares with others. Broadcasts and events wait until one is joined.
class DravoApiModuleRoom : public DravoApiModule {
public:
    /// msg
    using BroadcastCallback = Reply<Text>;

    explicit DravoApiModuleRoom(AbstractDravoApiService& service);

    bool Join(Text typeID, int roomID, Reply<> callback = {});
    /// No reply to this is waited for, so the callback runs at the main thread's next turn.
    bool Leave(Callback<> callback = {});
    bool Broadcast(Text msg, BroadcastCallback callback = {});
    bool Event(Text actionID, Reply<> callback = {});

    /// errorCode, userID
    PushEvent<Text, int> Left;
    /// errorCode
    PushEvent<Text> Dead;
};

}  // namespace Velmor::Dravo::Api
