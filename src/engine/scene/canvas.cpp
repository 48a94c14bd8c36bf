#include "engine/scene/canvas.h"

#include "engine/scene/node.h"

namespace Velmor {

Transform Camera::ViewTransform() const {
    const float zoom = SCREEN_SIZE.Y / 2 / std::max(OrthographicSize, 0.001f);
    return Transform::From(SCREEN_SIZE / 2 - GetNode().Position() * zoom, 0, {zoom, zoom});
}

}  // namespace Velmor
