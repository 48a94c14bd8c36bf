#pragma once

#include "engine/scene/node.h"

namespace App {

/// The first scene: the loading screen, and everything that lasts for the whole run.
void BuildLoaderScene(Velmor::Node& root);

}  // namespace App
