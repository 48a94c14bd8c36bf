/*
 * Describes the game to the engine: its title, icon, languages and the functions that build its
 * scenes. The main scene is put together from separately built parts that share one service
 * container.
 */
#include "scenes/game_setup.h"

#include "app/startup/main_scene_sub_container.h"
#include "platform/device/app_info.h"
#include "scenes/kit/theme.h"
#include "scenes/loader_scene.h"
#include "scenes/lobby/lobby_scene.h"
#include "scenes/round/round_scene.h"
#include "scenes/tutorial/tutorial_scene.h"

namespace App {
namespace {

void BuildMainScene(Node& root) {
    // First in the tree, so that it wakes before the views that it wires.
    auto& container = root.AddChild("Services").AddComponent<MainSceneSubContainer>();
    // Each of these takes the container by reference to wire its own components, so it has to
    // exist by now.
    BuildRound(root, container);
    BuildLobby(root, container);
    BuildTutorial(root, container);
    AddConflictResolver(root);
}

}  // namespace

// Plain "zh" belongs to `chs`, while `cht` names its regions in full. The scenes are listed in
// order, the loader before the main one.
GameSetup StoreysSetup() {
    return {
        .Title = std::string(AppInfo::NAME),
        .Icon = "logo/app_icon",
        .Surround = Theme::Night,
        .Languages = {{"en", "English", {"en"}},
                      {"ru", "Russian", {"ru"}},
                      {"de", "German", {"de"}},
                      {"fr", "French", {"fr"}},
                      {"es", "Spanish", {"es"}},
                      {"it", "Italian", {"it"}},
                      {"pt", "Portuguese", {"pt"}},
                      {"chs", "Chinese (Simplified)", {"zh"}},
                      {"cht", "Chinese (Traditional)", {"zh_TW", "zh_HK", "zh_MO"}}},
        .Scenes = {BuildLoaderScene, BuildMainScene},
    };
}

}  // namespace App
