#include "backend/api/modules/room_module.h"

#include "base/main_thread.h"

namespace Velmor::Dravo::Api {

namespace {

constexpr ApiMessages MESSAGES({
    {"room.join"},
    {"room.leave"},
    {"room.broadcast"},
    {"room.event"},
});

}  // namespace

DravoApiModuleRoom::DravoApiModuleRoom(AbstractDravoApiService& service) : DravoApiModule(service, MESSAGES.All()) {
    OnPush("room.left", Left, "userID");
    OnPush("room.dead", Dead);
}

bool DravoApiModuleRoom::Join(Text typeID, int roomID, Reply<> callback) {
    return Send(MESSAGES["room.join"], {{"typeID", typeID}, {"roomID", roomID}}, callback);
}

bool DravoApiModuleRoom::Leave(Callback<> callback) {
    const bool made = Send(MESSAGES["room.leave"], {}, Reply<>());
    if (made) MainThread::Post(std::move(callback));
    return made;
}

bool DravoApiModuleRoom::Broadcast(Text msg, BroadcastCallback callback) {
    return Send(MESSAGES["room.broadcast"], {{"msg", msg}}, callback, "msg");
}

bool DravoApiModuleRoom::Event(Text actionID, Reply<> callback) {
    return Send(MESSAGES["room.event"], {{"actionID", actionID}}, callback);
}

}  // namespace Velmor::Dravo::Api
