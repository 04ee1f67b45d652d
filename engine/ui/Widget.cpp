#include "engine/ui/Widget.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Widget::Rect Widget::WorldRect() const {
    const Vec3 p = GetNode()->WorldPosition();
    const Vec3 s = GetNode()->WorldScale();
    const float hw = std::abs(width * s.x) * 0.5f;
    const float hh = std::abs(height * s.y) * 0.5f;
    return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

float Widget::FinalAlpha() const {
    float a = alpha;
    for (const Node* n = GetNode()->Parent(); n; n = n->Parent())
        if (const auto* w = n->GetComponent<Widget>()) a *= w->alpha;
    return a;
}

}  // namespace engine
