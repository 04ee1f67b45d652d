#pragma once

#include "engine/Component.h"

namespace engine {

// Scales its node so that children placed in layout units (as wide as the
// host's layout width, as tall as the screen shape) land in world units of
// the host's LayoutUnitsPerWorldUnit: an orthographic camera of the host's
// FullViewSize under it shows exactly the layout. Re-applied whenever the
// screen shape changes.
class UIRoot : public Component {
public:
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    // World units per layout unit for the current screen shape.
    float Scale() const;

private:
    void Apply();
};

}  // namespace engine
