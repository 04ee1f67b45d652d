#pragma once

#include <vector>

#include "core/SharedEnums.h"
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace glumhop {

// Fits a group of nodes and a background picture to the screen's shape: each
// target is scaled (by its own SetResolutionItem or by this component's
// per-shape scale) and renamed "Rescale_Parent"; the background is resized
// to the shape's height.
class PwSetResolution : public engine::Component {
public:
    std::vector<engine::Node*> targetObject;
    engine::Sprite* backGroundImage = nullptr;
    float backGroundImageOriginSize[2] = {0.0f, 0.0f};  // width, height
    engine::Vec3 v3Scale_3v4 = engine::Vec3::One();
    engine::Vec3 v3Scale_10v16 = engine::Vec3::One();
    engine::Vec3 v3Scale_9v18 = engine::Vec3::One();
    engine::Vec3 v3Scale_9v18_5 = engine::Vec3::One();
    engine::Vec3 v3Scale_9v19_5 = engine::Vec3::One();
    bool autoResize = false;
    int correctionValue = 0;
    bool isAlreadyResize = false;

    // The automatic scale of a shape as (f, f, f); (1, 1, 1) for 9:16.
    static engine::Vec3 GetScaleValue(ResolutionType shape);
    // The background's height factor of a shape.
    static float BackgroundFactor(ResolutionType shape);
    // Applies the fit.
    void SetResolution();

private:
    engine::Vec3& OwnScale(ResolutionType shape);
};

}  // namespace glumhop
