/*
 * Shows the building and moves the camera along it. Floors are stacked as the service asks for
 * them, the camera climbs by whole floor heights, and at the end a routine puts on the roof and
 * frames the result. The bottom border is the reference for the picture: its width sets the camera
 * size and its position follows the start marker. _completion tells the two phases apart, since
 * while it is set a banner no longer moves the border. Init has to run first, and
 * HideCompleteBuilding returns the camera to its start for another round.
 */
#include "gameplay/building/building_logic_view.h"

#include "app/player/app_config.h"
#include "engine/input/input.h"
#include "framework/scheduler/routine_controller.h"
#include "gameplay/building/building_logic_service.h"
#include "gameplay/skills/skill_service.h"
#include "services/ads/ad_events.h"

namespace App {
namespace {

constexpr float WIDE_ASPECT = 0.65f;
constexpr float WIDE_SIZE_EXTENTS = 1.5f;

/// The camera never sees this far below the newest floor, even while it catches up after three floors at once.
constexpr std::size_t FLOORS_IN_REACH = 10;

}  // namespace

void BuildingLogicView::Init(BuildingLogicService& service, AppConfig& appConfig) {
    _buildingLogicService = service;
    _appConfig = appConfig;
    // The scene's size stands in until InitCameraSizeAsync has measured the screen.
    // HideCompleteBuilding goes back to whichever value is stored here.
    _minCameraSize = BuildingCamera->OrthographicSize;
    EventDispatcher::AddListener<BannerShownEvent>(this, &BuildingLogicView::InitBuildPositionAsync);
    EventDispatcher::AddListener<BannerHiddenEvent>(this, &BuildingLogicView::InitBuildPositionAsync);
}

void BuildingLogicView::ShowView() {
    GetNode().SetActive(true);
    // Placed at once for the current frame, then again a frame later, because the marker's world
    // position depends on the camera size that is about to change.
    PlaceBuilding();
    InitCameraSizeAsync();
    InitBuildPositionAsync();
}

void BuildingLogicView::SetCity(int cityId) {
    if (CityLooks.empty()) return;
    const bool known = cityId >= 1 && cityId <= std::ssize(CityLooks);
    // City ids start at 1. An unknown one falls back to the first look: with two looks, id 2 gives
    // index 1 and id 3 gives index 0.
    const std::size_t chosen = known ? static_cast<std::size_t>(cityId - 1) : 0;
    for (std::size_t city = 0; city < CityLooks.size(); ++city) {
        for (const Handle<Node>& part : CityLooks[city].Surroundings) {
            if (part) part->SetActive(city == chosen);
        }
    }
    // A look without templates of its own leaves the present set in use.
    if (!CityLooks[chosen].FacadeTemplates.empty()) FacadeTemplates = CityLooks[chosen].FacadeTemplates;
}

FloorView& BuildingLogicView::CreateFloor(int floorNumber) {
    FloorView& floor = FloorViewTemplate.Instantiate(*FloorContainer);
    floor.GetNode().SetAnchoredPosition({0, (floorNumber - 1) * floor.GetNode().Size().Y});
    floor.Init(GetFacade(floorNumber));

    // Those out of reach rest until the building is finished, so that a frame costs the same at any height.
    const auto& floors = FloorContainer->Children();
    // The eleventh floor puts the first to rest: 11 - 10 - 1 = 0. The size is unsigned, so without
    // the check the subtraction would wrap round for a lower building.
    if (floors.size() > FLOORS_IN_REACH) floors[floors.size() - FLOORS_IN_REACH - 1]->SetActive(false);
    return floor;
}

const Template<FacadeView>& BuildingLogicView::GetFacade(int floorNumber) const {
    // Template 0 is for the ground floor and the others repeat above it. With four templates upper
    // is 3, so floors 2, 3 and 4 take 1, 2 and 3, and floor 5 takes 1 again. A second floor needs
    // at least two templates.
    const int upper = std::max(static_cast<int>(FacadeTemplates.size()) - 1, 1);
    return FacadeTemplates.at(floorNumber == 1 ? 0 : 1 + (floorNumber - 2) % upper);
}

void BuildingLogicView::SetFloorCountText(int curFloor, int maxFloor) {
    // An event may have taken a few floors off "no limit".
    const std::string target = maxFloor > SkillService::NO_LIMIT / 2 ? "∞" : std::to_string(maxFloor);
    // Equal numbers choose the wording for the top floor, which is why the service passes the
    // target twice when a lowered target completes the building.
    FloorCountText->SetTerm(curFloor == maxFloor ? "GAME_MAX_FLOOR" : "GAME_FLOORS", curFloor, target);
}

void BuildingLogicView::MoveCameraUp(int height) {
    // The floor measured is the one just below _curMinFloor, so the service must advance
    // _curMinFloor before it moves the camera.
    const float floorHeight = _buildingLogicService->GetCurMinFloorBounds().Height();
    _moveUp.Kill();
    // The target is absolute, so killing a climb halfway loses no height. The service passes a
    // negative height when the building has fewer floors than the window shows, and the camera
    // then stays at its start.
    _moveUp = Tweens::MoveY(BuildingCamera->GetNode(), floorHeight * std::max(height, 0), SHIFT_ANIM_DUR);
    IncreaseBackGround();
}

void BuildingLogicView::ShowCompleteBuilding(Rect bounds, int floorCount) {
    _completion = RoutineController::StartRoutine(CompleteBuildingRoutine(bounds, floorCount));
}

void BuildingLogicView::HideCompleteBuilding() {
    // Clearing _completion also lets InitBuildPositionAsync place the border again.
    if (const auto completion = std::exchange(_completion, nullptr)) completion->Stop();
    // The tweens have to stop before the values are reset, or they would write over them in the
    // next frames. The border is just halted here; ShowView puts it back in place.
    Tweens::KillAll(*BuildingCamera);
    Tweens::KillAll(BuildingCamera->GetNode());
    Tweens::KillAll(BottomBorder->GetNode());
    SetFinishedLook(false);
    BuildingCamera->OrthographicSize = _minCameraSize;
    BuildingCamera->GetNode().SetPosition({});
}

void BuildingLogicView::Update() {
    if (!_appConfig || !_appConfig->DevMode()) return;
    if (Input::KeyDown(Key::S)) _buildingLogicService->FinishGame(GameOverCause::BUILDING_COMPLETE);
    if (Input::KeyDown(Key::A)) CalcBottomScreenPosition();
}

Task BuildingLogicView::InitCameraSizeAsync() {
    co_await NextFrame();
    const float aspect = SCREEN_SIZE.X / SCREEN_SIZE.Y;
    const float margin = aspect >= WIDE_ASPECT ? WIDE_SIZE_EXTENTS : CAMERA_INIT_SIZE_EXTENTS;
    // An orthographic size is half the visible height, so width / (2 * aspect) makes the border
    // exactly as wide as the screen, and the margin is added to that. A border 9 wide at an aspect
    // of 0.5 gives 9 plus the margin.
    BuildingCamera->OrthographicSize = _minCameraSize = BottomBorder->Bounds().Width() / (2 * aspect) + margin;
}

Task BuildingLogicView::InitBuildPositionAsync() {
    co_await NextFrame();
    // The finished building has been framed where it stands.
    if (!_completion) PlaceBuilding();
}

void BuildingLogicView::PlaceBuilding() {
    BottomBorder->GetNode().SetPosition(GetPositionFromWorldPosition(*StartPoint) + Vec2{0, BorderLift()});
}

/// As seen from the camera's start, or a banner that came in mid-round would lift the building by the camera's climb.
Vec2 BuildingLogicView::GetPositionFromWorldPosition(const Node& marker) const {
    return GetScreenToWorldPoint(marker.ScreenPosition()) - BuildingCamera->GetNode().Position();
}

float BuildingLogicView::BorderLift() const {
    return BottomBorder->Bounds().Height() / 2 + START_OFFSET;
}

void BuildingLogicView::IncreaseBackGround() {
    const float needed = GetScreenToWorldPoint(SCREEN_SIZE).Y + _buildingLogicService->GetBuildingBounds().Height();
    // A request that comes while the background is still growing is dropped, not queued; the next
    // camera move asks again.
    if (_backgroundGrowth.IsPlaying() || Background->WorldRect().Max.Y >= needed) return;
    _backgroundGrowth = Tweens::Scale(*Background, Background->Scale() * BG_SIZE_EXTENTS, CAMERA_TWEEN_DURATION);
}

Routine BuildingLogicView::CompleteBuildingRoutine(Rect bounds, int floorCount) {
    while (_moveUp.IsPlaying()) co_await NextFrame();
    // Wakes the floors that CreateFloor had put to rest, as the whole building is about to come
    // into view.
    for (const auto& floor : FloorContainer->Children()) floor->SetActive(true);
    Roof->SetPosition(bounds.At(Anchor::Top));
    SetFinishedLook(true);
    AdjustCameraSize(bounds, floorCount);
    IncreaseBackGround();
}

void BuildingLogicView::AdjustCameraSize(const Rect& bounds, int floorCount) {
    // A building this low already fits the view, so the camera stays and the border slides to the
    // bottom edge.
    if (floorCount <= BuildingLogicService::MAX_VISIBLE_FLOOR_COUNT) return CalcBottomScreenPosition();

    // Looking at the foot of the top floor leaves the upper half of the screen to the popup.
    const float floorHeight = bounds.Height() / floorCount;
    Camera& camera = *BuildingCamera;
    // Ten floors of height 2 give a size of 18 plus the margin, with the camera 18 above the foot
    // of the building. The lower edge of the view then lies one margin below the foot.
    Tweens::Value(camera, camera.OrthographicSize, bounds.Height() - floorHeight + CAMERA_SIZE_EXTENTS,
                  CAMERA_TWEEN_DURATION, [&camera](float size) { camera.OrthographicSize = size; });
    Tweens::Move(camera.GetNode(), bounds.At(Anchor::Top) - Vec2{0, floorHeight}, CAMERA_TWEEN_DURATION);
}

void BuildingLogicView::CalcBottomScreenPosition() {
    const float viewBottom = BuildingCamera->GetNode().Position().Y - BuildingCamera->OrthographicSize;
    Tweens::MoveY(BottomBorder->GetNode(), viewBottom + BorderLift(), SHIFT_ANIM_DUR);
}

void BuildingLogicView::SetFinishedLook(bool finished) {
    FloorCounter->SetActive(!finished);
    Crane->SetActive(!finished);
    Roof->SetActive(finished);
}

}  // namespace App
