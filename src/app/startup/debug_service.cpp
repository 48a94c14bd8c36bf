/*
 * Wipes the preferences and resets fame points to 0 and energy to 20 when F is pressed in
 * developer mode.
 */
#include "app/startup/debug_service.h"

#include "app/player/app_config.h"
#include "app/player/user_data.h"
#include "engine/input/input.h"
#include "engine/scene/scenes.h"
#include "platform/storage/preferences.h"

namespace App {

void DebugView::Construct(AppConfig& appConfig) {
    _appConfig = appConfig;
}

void DebugView::Awake() {
    Scenes::KeepAcrossLoads(GetNode());
}

void DebugView::Update() {
    // The handle is tested before DevMode is asked, so the key does nothing until Construct has
    // run.
    if (!Input::KeyDown(Key::F) || !_appConfig || !_appConfig->DevMode()) return;
    Preferences::DeleteAll();
    UserData::Instance().FamePoints.SetValue(0);
    UserData::Instance().Energy.SetValue(20);
}

}  // namespace App
