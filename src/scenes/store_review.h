#pragma once

#include "engine/scene/node.h"

namespace App {

/// Adds the popup that asks for a rating. It hides itself and waits; the game does not ask yet.
void AddStoreReviewPopup(Velmor::Node& root);

}  // namespace App
