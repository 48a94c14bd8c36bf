#include "scenes/game_setup.h"

#include "platform/device/app_info.h"
#include "scenes/kit/kit.h"

namespace App {
namespace {

void BuildLoaderScene(Node& root) {
    root.Add(Sky());
    root.Add(Column({Art("logo/logo"), Outlined(Literal("Storeys", 140), 8), Bar(Theme::Amber).Size(700, 44)}).Gap(40));
}

}  // namespace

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
        .Scenes = {BuildLoaderScene},
    };
}

}  // namespace App
