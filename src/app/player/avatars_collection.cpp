/*
 * Keeps one avatar collection across scene loads and hands out its sprites by number.
 */
#include "app/player/avatars_collection.h"

#include "engine/scene/scenes.h"

namespace App {

int AvatarsCollection::GetAvatarsCount() {
    return _instance ? static_cast<int>(_instance->Avatars.size()) : 0;
}

Sprite AvatarsCollection::GetAvatar(int id) {
    // Ids start at 1, so id 1 is element 0. Other ids, or no instance, give an empty sprite.
    return id >= 1 && id <= GetAvatarsCount() ? _instance->Avatars[id - 1] : Sprite();
}

void AvatarsCollection::Awake() {
    // A later copy removes its own node, and the first stays in use.
    if (_instance) return GetNode().Destroy();
    _instance = this;
    Scenes::KeepAcrossLoads(GetNode());
}

}  // namespace App
