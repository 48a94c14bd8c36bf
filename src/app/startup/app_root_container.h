#pragma once

#include "app/player/app.h"
#include "framework/container/container.h"

namespace App {

/// The services of the whole run.
class AppRootContainer : public RootContainer {
    void Register() override;
    void Resolve() override;
};

}  // namespace App
