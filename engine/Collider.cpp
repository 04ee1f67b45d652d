/*
 * Computes world-space boxes for colliders and tells the host's physics when colliders or bodies
 * are switched on or off.
 */
#include "engine/Collider.h"

#include <algorithm>

#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Physics.h"

namespace engine {

Collider::Bounds Collider::WorldBounds() const {
    Vec3 p, s;
    GetNode()->WorldPositionAndScale(p, s);
    const Vec3 c = p + center.Scaled(s);
    // The absolute value keeps min below max on a mirrored node: size 2 at scale -3 gives a half
    // width of 3.
    const float hx = std::abs(size.x * s.x) * 0.5f;
    const float hy = std::abs(size.y * s.y) * 0.5f;
    return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

bool Collider::CompareTag(std::string_view tag) const {
    return GetNode()->Tag() == tag;
}

void Collider::OnEnable() {
    GetHost()->GetPhysics().Add(this);
}
void Collider::OnDisable() {
    GetHost()->GetPhysics().Remove(this);
}

void Body::OnEnable() {
    GetHost()->GetPhysics().BodiesChanged();
}
void Body::OnDisable() {
    GetHost()->GetPhysics().BodiesChanged();
}

}  // namespace engine
