#pragma once

#include "engine/Component.h"

namespace glumhop {

// Animation-event hooks of the death scenes: each plays its gag's sound.
class DeathSceneSoundEvent : public engine::Component {
public:
    void CrusherSound();
    void FurnaceSound();
    void CookSound();
    void AlienSound();
};

// An animation-event hook of the reward chest; it has nothing to do.
class GachaSoundPlay : public engine::Component {
public:
    void OnGachaSoundEvent() {}
};

}  // namespace glumhop
