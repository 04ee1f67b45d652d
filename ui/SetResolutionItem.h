#pragma once

#include "core/SharedEnums.h"
#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
}

namespace glumhop {

// Per-shape position and scale of one node fitted by PwSetResolution.
class SetResolutionItem : public engine::Component {
public:
    engine::Node* containerTransform = nullptr;
    bool enableScale = true;
    bool enablePosition = true;
    engine::Vec3 v3Scale_3v4 = engine::Vec3::One();
    engine::Vec3 v3Scale_10v16 = engine::Vec3::One();
    engine::Vec3 v3Scale_9v18 = engine::Vec3::One();
    engine::Vec3 v3Scale_9v18_5 = engine::Vec3::One();
    engine::Vec3 v3Scale_9v19_5 = engine::Vec3::One();
    engine::Vec3 v3Pos_9v16;
    engine::Vec3 v3Pos_3v4;
    engine::Vec3 v3Pos_10v16;
    engine::Vec3 v3Pos_9v18;
    engine::Vec3 v3Pos_9v18_5;
    engine::Vec3 v3Pos_9v19_5;

    void SetPosition(ResolutionType shape);
    // The scale for a shape; (1, 1, 1) for 9:16.
    engine::Vec3 ScaleFor(ResolutionType shape) const;
};

}  // namespace glumhop
