/*
 * Builds the first scene under one root: components that outlast it, the loading screen, and the
 * containers that hold the services and popups. The containers come before the loading screen and
 * the debug view, which are handed to the application container once built. Popup templates from
 * the other scenes' sources are joined into one list and given to the popup container. Notices and
 * advertisements are added last, through helpers that take the same root.
 */
#include "scenes/loader_scene.h"

#include "app/player/app_config.h"
#include "app/player/avatars_collection.h"
#include "app/startup/app_loader.h"
#include "app/startup/app_root_container.h"
#include "app/startup/audio_controller.h"
#include "app/startup/debug_service.h"
#include "app/startup/performance_tuner_initializer.h"
#include "engine/ui/ui_button.h"
#include "framework/container/composition_root.h"
#include "platform/device/app_info.h"
#include "scenes/advertisements.h"
#include "scenes/data_folder_notice.h"
#include "scenes/kit/kit.h"
#include "scenes/lobby/lobby_scene.h"
#include "scenes/matches/match_screens.h"
#include "scenes/round/round_scene.h"
#include "scenes/store_review.h"
#include "scenes/tutorial/tutorial_scene.h"
#include "services/analytics/analytics_service.h"
#include "services/consent/att_initializer.h"

namespace App {
namespace {

// Picture names run from avatar_1 to avatar_12, so a higher count needs a picture for each new
// number. In the list they sit one lower: avatar_1 is at index 0.
constexpr int AVATAR_COUNT = 12;

/// On a node of its own, since each of these keeps its node across scenes or destroys it.
template <class T>
T& Place(Node& root, const char* name) {
    return root.AddChild(name).AddComponent<T>();
}

// Loader and view share one node, on a layer above the popups (50 against 30) but under the
// notices (55).
AppLoader& AddLoadingScreen(Node& root) {
    Node& node = root.Add(Group().Stretch().Named("Loader").Layer(Layers::Loader).Pointer(PointerRole::Blocks));
    auto& loader = node.AddComponent<AppLoader>();
    loader.View = node.AddComponent<UIView>(true);
    node.Add(Sky());
    node.Add(Tiled("scenery/skyline_far").DockBottom(200).Height(640));
    node.Add(Tiled("scenery/skyline_near").DockBottom(200).Height(440));
    // The ground reaches from 60 below the screen's edge to 240 above it, and so covers the lowest
    // 40 of both skylines, which start at 200.
    node.Add(Tiled("scenery/ground").DockBottom(-60).Height(300));
    node.Add(Column({
                        Art("logo/logo"),
                        Outlined(Literal(std::string(AppInfo::NAME), 150), 7),
                        Bar(Theme::Amber).Size(640, 44).Into(loader.LoadingProgressor),
                    })
                 .Gap(36)
                 .At(Anchor::Center, {0, 260}));
    return loader;
}

std::vector<PopupTemplate> AllPopups() {
    std::vector<PopupTemplate> all;
    for (const auto& some :
         {EconomyPopups(), OptionsPopups(), ProfilePopups(), RoundPopups(), TutorialPopups(), MatchPopups()}) {
        // The elements of a braced list are const, so the templates are copied here, not moved, in
        // the order of the calls.
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

}  // namespace

void BuildLoaderScene(Node& root) {
    // The profile picks an avatar when it is first asked for, which may be while the services are built.
    auto& avatars = Place<AvatarsCollection>(root, "Avatars");
    for (int id = 1; id <= AVATAR_COUNT; ++id) avatars.Avatars.emplace_back(Format("avatars/avatar_{0}", id));

    auto& composition = Place<CompositionRoot>(root, "CompositionRoot");
    auto& application = composition.GetNode().AddComponent<AppRootContainer>();
    auto& popups = composition.GetNode().AddComponent<PopupContainer>();
    composition.RootContainers = {popups, application};
    popups.Popups = AllPopups();

    application.AutoRegister(Place<DebugView>(root, "Debug"));
    // The argument is evaluated first, so the loader already has its View when the container
    // resolves it.
    application.AutoResolve(AddLoadingScreen(root));
    Place<ATTInitializer>(root, "Consent");
    Place<PerformanceTunerInitializer>(root, "PerformanceTuner");
    Place<AudioController>(root, "Audio");
    // The event belongs to the class, so this one handler gives the tap sound to buttons of later
    // scenes too. Running this function again would add a second one.
    UIButton::AnyPressed.Add([](UIButton&) { AudioController::PlayTap(); });
    AddAdvertisements(root);
    AddStoreReviewPopup(root);
    AddDataFolderNotice(root);
}

}  // namespace App
