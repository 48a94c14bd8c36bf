#pragma once

#include "app/player/app.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace App {

/// The built-in avatars. The loader scene must hold it before the profile is first used; it outlasts scenes, and a
/// second one removes itself.
class AvatarsCollection : public Component {
public:
    /// The first has the id 1.
    std::vector<Sprite> Avatars;

    static int GetAvatarsCount();

    /// An empty sprite when there is none of that id.
    static Sprite GetAvatar(int id);

private:
    void Awake() override;

    static inline Handle<AvatarsCollection> _instance;
};

}  // namespace App
