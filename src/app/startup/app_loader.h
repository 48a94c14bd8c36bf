#pragma once

#include "app/player/app.h"
#include "base/task.h"
#include "engine/scene/scenes.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/ui_view.h"

namespace App {

class AnalyticsService;
class AppConfig;

/// Carries the player from the start to the lobby. It loads the main scene behind a progress bar, holds it back until
/// the tables and the configuration are there, and goes when the lobby is ready. It never times out.
class AppLoader : public Component {
public:
    static constexpr int MAIN_SCENE = 1;

    Handle<ProgressBar> LoadingProgressor;
    Handle<UIView> View;

    void Construct(AppConfig& appConfig, AnalyticsService& analyticsService);

private:
    void Start() override;
    Task Load();
    Task ShowProgress(std::shared_ptr<SceneLoad> load);
    void RefreshProgressor(float sceneLoadingProgress);
    void OnLocalized();
    void OnAppReady();
    void OnViewHidden();

    AppConfig* _appConfig = nullptr;
    AnalyticsService* _analyticsService = nullptr;
};

}  // namespace App
