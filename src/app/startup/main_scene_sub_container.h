#pragma once

#include "app/player/app.h"
#include "framework/container/container.h"

namespace App {

/// The services of the lobby and the round. It must wake before the views that it hands to them.
class MainSceneSubContainer : public SubContainer {
    void Register() override;
    void Resolve() override;
};

}  // namespace App
