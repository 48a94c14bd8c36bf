#pragma once

#include "engine/scene/node.h"

namespace App {

/// Adds the notice that says, once in a run, that the data folder cannot be written, so that the game keeps nothing.
/// It waits unseen until then, over every scene.
void AddDataFolderNotice(Velmor::Node& root);

}  // namespace App
