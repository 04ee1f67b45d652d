#pragma once

#include "engine/Component.h"
#include "engine/Host.h"
#include "engine/Node.h"

namespace glumhop {

// Shows or hides a node a template may have left out.
inline void SetActiveIf(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}
inline void SetActiveIf(engine::Component* c, bool active) {
    if (c) c->GetNode()->SetActive(active);
}

// The length of the frame the component's host is stepping; 0 off a host.
inline float FrameTime(const engine::Component& c) {
    const engine::Host* host = c.GetHost();
    return host ? host->GetTime().deltaTime : 0.0f;
}

}  // namespace glumhop
