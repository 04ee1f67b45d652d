#pragma once

#include "ui/UIMaster.h"

namespace glumhop {

// The game's name, shown above everything while the player signs in at start.
class UI_Title : public UIMaster {
public:
    UI_Title() : UIMaster("UI_Title") {}
};

}  // namespace glumhop
