#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Vec3.h"

namespace engine {
class Node;
}

namespace glumhop {

// Nudges a few nodes on the tallest screens (9:19.5): each target moves by
// the offset at the same index, once, when the component is created.
class ResolusionChecker : public engine::Component {
public:
    std::vector<engine::Node*> targetTransform;
    std::vector<engine::Vec3> movePosition;

    void Awake() override;
    void ChangePosition();
};

}  // namespace glumhop
