#include "framework/scheduler/routine_manager.h"

#include "engine/scene/scenes.h"

using Velmor::Scenes;

void RoutineManager::Awake() {
    if (Scenes::FindAll<RoutineManager>().size() > 1) return GetNode().Destroy();
    Scenes::KeepAcrossLoads(GetNode());
}
