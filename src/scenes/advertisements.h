#pragma once

#include "engine/scene/node.h"

namespace App {

/// Adds what the advertising stand-in shows: a card in the game's own art, and the banner strip. They outlast scenes.
void AddAdvertisements(Velmor::Node& root);

}  // namespace App
