/*
 * Takes the app from its start to a running main scene, then removes itself. Load is a coroutine
 * that polls once a frame for each thing it needs, while ShowProgress runs beside it and moves the
 * bar. The AppReadyEvent ends the work: the view hides, and the node is destroyed after that.
 */
#include "app/startup/app_loader.h"

#include "app/economy/tables.h"
#include "app/player/app_config.h"
#include "app/player/app_events.h"
#include "base/clock.h"
#include "engine/locale/localization.h"
#include "framework/events/event_dispatcher.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/social_sdk.h"
#include "services/analytics/analytics_service.h"
#include "services/consent/att_initializer.h"

namespace App {

void AppLoader::Construct(AppConfig& appConfig, AnalyticsService& analyticsService) {
    _appConfig = &appConfig;
    _analyticsService = &analyticsService;
    appConfig.AddOnInitializedCallback({&analyticsService, &AnalyticsService::TrackAppConfigInit});
    Localization::Changed.Add(this, &AppLoader::OnLocalized);
}

void AppLoader::Start() {
    Scenes::KeepAcrossLoads(GetNode());
    Load();
}

// The wait on _appConfig lets Construct come after Start, as nothing injected is used before it.
Task AppLoader::Load() {
    while (!_appConfig || !Sdk<ISocialSdk>::Get().IsInitialized()) co_await NextFrame();
    _analyticsService->TrackFBInited();

    const auto load = Scenes::Load(MAIN_SCENE);
    // The scene can load during the waits below but is not activated until they are over.
    load->AllowActivation = false;
    // Not awaited, so the bar moves while this coroutine goes on waiting.
    ShowProgress(load);

    while (!ATTInitializer::Ready() || !Tables().Loaded()) co_await NextFrame();
    _analyticsService->TrackTablesLoaded();

    // With the tables in hand, a slow fetch is not worth waiting for.
    if (!_appConfig->Initialized()) _appConfig->BypassFetching();
    while (!_appConfig->Initialized()) co_await NextFrame();

    // Added before the scene is activated, so that a scene that is ready at once is still heard.
    EventDispatcher::AddListener<AppReadyEvent>(this, &AppLoader::OnAppReady);
    load->AllowActivation = true;
}

// The load is taken by value, so the coroutine shares ownership of it across its suspensions.
Task AppLoader::ShowProgress(std::shared_ptr<SceneLoad> load) {
    while (!load->IsDone()) {
        RefreshProgressor(load->Progress());
        co_await NextFrame();
    }
}

void AppLoader::RefreshProgressor(float sceneLoadingProgress) {
    if (!LoadingProgressor) return;
    // The scene counts for half, the tables and the configuration for a quarter each. A scene at
    // 0.8 with just the tables loaded gives 0.4 + 0.25 = 0.65; a scene at 0.9 with both ready
    // gives 0.95, which is set without animation.
    const float progress = 0.5f * sceneLoadingProgress + 0.25f * Tables().Loaded() + 0.25f * _appConfig->Initialized();
    if (progress > 0.9f) return LoadingProgressor->InstantSetValue(progress);
    LoadingProgressor->SetValue(progress);
}

void AppLoader::OnLocalized() {
    _analyticsService->TrackI2LanguagesInit(Localization::Current().Name);
    // Removes itself, so later language changes are not reported as initializations.
    Localization::Changed.Remove(this, &AppLoader::OnLocalized);
}

void AppLoader::OnAppReady() {
    _analyticsService->TrackAppReady();
    if (LoadingProgressor) LoadingProgressor->InstantSetValue(1);
    // Without a view there is no hiding to wait for, so the node goes at once.
    if (!View) return GetNode().Destroy();
    View->HideFinished.Add(this, &AppLoader::OnViewHidden);
    View->Hide();
}

void AppLoader::OnViewHidden() {
    _analyticsService->TrackLoaderViewHidden();
    GetNode().Destroy();
}

}  // namespace App
