#include "backend/api/modules/chat_module.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"chat.last", MERGEABLE},
    {"chat.leave"},
    {"chat.join"},
    {"chat.say"},
    {"chat.mute"},
});

}  // namespace

DravoApiModuleChat::DravoApiModuleChat(AbstractDravoApiService& service) : DravoApiModule(service, MESSAGES.All()) {
    OnPush("chat.msg", Msg, "isSystem", "channelID", "info", "line", "ts");
}

bool DravoApiModuleChat::Last(LastCallback callback) {
    return Send(MESSAGES["chat.last"], {}, callback, "list");
}

bool DravoApiModuleChat::Leave(Reply<> callback) {
    return Send(MESSAGES["chat.leave"], {}, callback);
}

bool DravoApiModuleChat::Join(int channelID, JoinCallback callback) {
    return Send(MESSAGES["chat.join"], {{"channelID", channelID}}, callback, "muteTimeLeft", "channelID",
                "isModerator");
}

bool DravoApiModuleChat::Say(Text line, SayCallback callback) {
    return Send(MESSAGES["chat.say"], {{"line", line}}, callback, "muteTimeLeft");
}

bool DravoApiModuleChat::Mute(int userID, int time, Text reason, Reply<> callback) {
    return Send(MESSAGES["chat.mute"], {{"userID", userID}, {"time", time}, {"reason", reason}}, callback);
}

}  // namespace Velmor::Dravo::Api
