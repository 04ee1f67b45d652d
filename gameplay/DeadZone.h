#pragma once

#include "engine/Component.h"

namespace engine {
class Sprite;
}

namespace glumhop {

// Marks the dead zone: the trigger region that climbs with the main camera.
// Everything is keyed on its tag "DeadZone"; the characters and footholds
// that meet it do the work. It also keeps the band the player sees, drawn in
// the stored hazard look.
class DeadZone : public engine::Component {
public:
    engine::Sprite* band = nullptr;

    void OnEnable() override;
    // The band's picture: the usual one, or the colour-blind-safe stripes.
    void ShowLook(bool colourBlind);
};

}  // namespace glumhop
