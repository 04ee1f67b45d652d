/*
 * Gives its node the inverse of the host's units ratio as scale: 100 layout units per world unit
 * make 0.01.
 */
#include "engine/ui/UIRoot.h"

#include "engine/Host.h"
#include "engine/Node.h"

namespace engine {

float UIRoot::Scale() const {
    const float u = GetHost()->LayoutUnitsPerWorldUnit();
    // A ratio of zero or less falls back to 1.
    return u > 0.0f ? 1.0f / u : 1.0f;
}

void UIRoot::Apply() {
    const float s = Scale();
    if (GetNode()->LocalScale().x != s) GetNode()->SetLocalScale({s, s, 1.0f});
}

}  // namespace engine
