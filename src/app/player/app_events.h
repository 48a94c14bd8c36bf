#pragma once

#include <string>

#include "app/player/app.h"
#include "framework/events/event_dispatcher.h"

namespace App {

/// The lobby is ready: the tables are loaded and the privacy policy is accepted. Once a run.
struct AppReadyEvent {};

struct LobbyShownEvent {};

/// Whether advertisements are allowed may have changed.
struct NoAdsStateUpdated {};

/// An id of this device is bound to another account.
struct ConnectionFailedEvent {};

struct UserDataNameUpdatedEvent {
    std::string UserName;
};

struct UserDataAvatarIdUpdatedEvent {
    int AvatarID = 0;
};

}  // namespace App
