#pragma once

#include "engine/Component.h"

namespace engine {

// Plays named clips on its node's subtree (stepped in the host's animation phase).
class Animation : public Component {
public:
    virtual void Advance(float deltaTime);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
