/*
 * Converts between layout points and world points for an orthographic view, and keeps the camera
 * registered with the host while it is enabled.
 */
#include "engine/Camera.h"

#include "engine/Host.h"

namespace engine {

// With orthographicSize 1 and an 800 by 400 layout the view is 4 by 2 units, so (800, 0) lies 2
// right of and 1 above the camera.
Vec3 Camera::LayoutToWorld(float x, float y, float layoutWidth, float layoutHeight) const {
    const float aspect = layoutWidth / layoutHeight;
    const Vec3 c = GetNode()->WorldPosition();
    const float nx = x / layoutWidth - 0.5f;
    const float ny = 0.5f - y / layoutHeight;
    return {c.x + nx * 2.0f * orthographicSize * aspect, c.y + ny * 2.0f * orthographicSize, 0.0f};
}

void Camera::WorldToLayout(const Vec3& world, float layoutWidth, float layoutHeight, float& x,
                           float& y) const {
    const float aspect = layoutWidth / layoutHeight;
    const Vec3 c = GetNode()->WorldPosition();
    x = ((world.x - c.x) / (2.0f * orthographicSize * aspect) + 0.5f) * layoutWidth;
    y = (0.5f - (world.y - c.y) / (2.0f * orthographicSize)) * layoutHeight;
}

void Camera::OnEnable() {
    GetHost()->RegisterCamera(this);
}
void Camera::OnDisable() {
    GetHost()->UnregisterCamera(this);
}

}  // namespace engine
