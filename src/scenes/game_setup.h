#pragma once

#include "engine/engine.h"

namespace App {

/// Storeys, as the engine takes it: its languages and its two scenes.
Velmor::GameSetup StoreysSetup();

}  // namespace App
