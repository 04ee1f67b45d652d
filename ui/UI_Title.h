#pragma once

#include "engine/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The game's name over a climbing scene, shown above everything while the
// player signs in at start.
class UI_Title : public UIMaster {
public:
    UI_Title() : UIMaster("UI_Title") {}

    // The game's name: what a window shown over the title keeps clear of.
    engine::Ref<engine::Sprite> logo;
};

}  // namespace glumhop
