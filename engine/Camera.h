#pragma once

#include <cstdint>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {

// An orthographic camera: it shows the nodes whose layer is in its mask, in a
// view orthographicSize world units high above and below its position.
class Camera : public Component {
public:
    float orthographicSize = 1.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;
    Color backgroundColor = Color::Black();
    bool clearColor = false;  // false: draw over the cameras below
    bool blur = false;        // the dim/blur filter behind pop-up screens
    // For the lowest clearing camera: a texture whose bottom edge gives the
    // colour of the screen around a letterboxed layout (empty: the
    // background colour).
    std::string letterboxTexture;

    bool Shows(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
    // World point under a layout point (x right, y down from the top-left).
    Vec3 LayoutToWorld(float x, float y, float layoutWidth, float layoutHeight) const;
    // Layout point of a world point (inverse of LayoutToWorld).
    void WorldToLayout(const Vec3& world, float layoutWidth, float layoutHeight, float& x,
                       float& y) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
