#pragma once

#include "app/player/app.h"
#include "engine/scene/component.h"
#include "framework/container/declarations.h"

namespace App {

class AppConfig;

/// Switches for developers. In developer mode, the F key wipes the save.
class DebugView : public Component, public IRegistrable {
public:
    bool WithTutorial = true;

    void Construct(AppConfig& appConfig);

private:
    void Awake() override;
    void Update() override;

    Handle<AppConfig> _appConfig;
};

/// Hands the developers' switches to the services.
class DebugService : public Object {
public:
    /// It has no use for the advertisement service, but asking for it gets that built at the start.
    using Inject = Dependencies<IAdService>;
    explicit DebugService(IAdService&) {}

    void Construct(DebugView& debugView) { _debugView = debugView; }

    bool GetWithTutorial() const { return _debugView->WithTutorial; }

private:
    Handle<DebugView> _debugView;
};

}  // namespace App
