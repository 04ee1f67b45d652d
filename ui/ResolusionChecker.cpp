/*
 * Adds paired offsets to node positions at Awake, provided both lists have the same non-zero
 * length. The offset is relative, so another ChangePosition call would move the nodes further.
 */
#include "ui/ResolusionChecker.h"

#include "core/QXUtil.h"
#include "engine/Node.h"

namespace glumhop {

void ResolusionChecker::Awake() {
    if (QXUtil::CurrentResolution() == ResolutionType::resolution_9v19_5 &&
        !targetTransform.empty() && targetTransform.size() == movePosition.size())
        ChangePosition();
}

void ResolusionChecker::ChangePosition() {
    for (std::size_t i = 0; i < targetTransform.size() && i < movePosition.size(); ++i)
        if (engine::Node* n = targetTransform[i])
            n->SetLocalPosition(n->LocalPosition() + movePosition[i]);
}

}  // namespace glumhop
