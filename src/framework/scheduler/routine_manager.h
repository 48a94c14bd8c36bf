#pragma once

#include "engine/scene/component.h"

/// The component that owns the routines' drivers. It outlasts scenes; a second one removes itself.
class RoutineManager : public Velmor::Component {
private:
    void Awake() override;
};
