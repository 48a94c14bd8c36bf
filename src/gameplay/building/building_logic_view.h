#pragma once

#include "app/player/app.h"
#include "engine/scene/canvas.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/container/declarations.h"
#include "framework/scheduler/routine_task.h"
#include "gameplay/building/floor_view.h"
#include "gameplay/events/case_info.h"

namespace App {

class AppConfig;
class BuildingLogicService;

/// The building site: the floors, the camera that climbs with them and shows the finished whole, and the floor counter.
/// Lengths are in the units of the building's world.
class BuildingLogicView : public Component, public IRegistrable {
public:
    static constexpr float SHIFT_ANIM_DUR = 1;
    static constexpr float CAMERA_TWEEN_DURATION = 0.3f;
    static constexpr float CAMERA_INIT_SIZE_EXTENTS = 1;
    static constexpr float CAMERA_SIZE_EXTENTS = 0.55f;
    static constexpr float BG_SIZE_EXTENTS = 2;
    static constexpr float START_OFFSET = 0.5f;

    /// Stands on `BottomBorder` and moves with it.
    Handle<Node> FloorContainer;
    Handle<Camera> BuildingCamera;
    Template<FloorView> FloorViewTemplate;
    /// The building's foot. The camera takes its width from it.
    Handle<Collider> BottomBorder;
    /// Marks on the screen where the building stands at the start.
    Handle<Node> StartPoint;
    Handle<Node> Background;
    Handle<Node> FloorCounter;
    Handle<Text> FloorCountText;
    /// The ground floor's, and then at least one that the floors above take in turn.
    std::vector<Template<FacadeView>> FacadeTemplates;

    /// How a city's round looks, as the city's picture in the lobby does.
    struct CityLook {
        /// The skyline, the street and the ground around the building, in as many parts as lie at different depths.
        std::vector<Handle<Node>> Surroundings;
        /// Laid out as `FacadeTemplates`.
        std::vector<Template<FacadeView>> FacadeTemplates;
    };
    /// By city, from the first.
    std::vector<CityLook> CityLooks;
    App::CaseInfoDatabase CaseInfoDatabase;
    /// What is there only while the building goes up, and what crowns it when it is finished.
    Handle<Node> Crane;
    Handle<Node> Roof;

    void Init(BuildingLogicService& service, AppConfig& appConfig);
    void ShowView();
    void HideView() { GetNode().SetActive(false); }

    /// Shows that city's surroundings alone, and gives the floors to come its facades. A city that has no look of its
    /// own takes the first city's.
    void SetCity(int cityId);

    FloorView& CreateFloor(int floorNumber);
    const Template<FacadeView>& GetFacade(int floorNumber) const;
    void SetFloorCountText(int curFloor, int maxFloor);

    /// To that many floors above its start.
    void MoveCameraUp(int height);

    /// Brings the whole building into view, once the camera has come to rest.
    void ShowCompleteBuilding(Rect bounds, int floorCount);

    /// Puts everything back for the next round.
    void HideCompleteBuilding();

    Vec2 GetWorldToScreenPoint(const Node& item) const { return BuildingCamera->WorldToScreen(item.Position()); }
    Vec2 GetScreenToWorldPoint(Vec2 point) const { return BuildingCamera->ScreenToWorld(point); }

private:
    void Update() override;
    Task InitCameraSizeAsync();
    Task InitBuildPositionAsync();
    void PlaceBuilding();
    Vec2 GetPositionFromWorldPosition(const Node& marker) const;
    float BorderLift() const;
    void IncreaseBackGround();
    Routine CompleteBuildingRoutine(Rect bounds, int floorCount);
    void AdjustCameraSize(const Rect& bounds, int floorCount);
    void CalcBottomScreenPosition();
    void SetFinishedLook(bool finished);

    Handle<BuildingLogicService> _buildingLogicService;
    Handle<AppConfig> _appConfig;
    float _minCameraSize = 0;
    Tween _moveUp;
    Tween _backgroundGrowth;
    std::shared_ptr<RoutineTask> _completion;
};

}  // namespace App
