/*
 * Works out how a camera places the world on the screen.
 */
#include "engine/scene/canvas.h"

#include "engine/scene/node.h"

namespace Velmor {

Transform Camera::ViewTransform() const {
    // The lower bound keeps a size of 0 from dividing by zero.
    const float zoom = SCREEN_SIZE.Y / 2 / std::max(OrthographicSize, 0.001f);
    const Vec2 center = ScreenCenter ? ScreenCenter->Position() : SCREEN_SIZE / 2;
    return Transform::From(center - GetNode().Position() * zoom, 0, {zoom, zoom});
}

}  // namespace Velmor
