#pragma once

#include "engine/Component.h"

namespace glumhop {

// Marks the character's magnet collider (tag "Magnet_Collider"); the coins
// tell it from the character by the tag, so it needs no behaviour.
class Item_CharacterMagnet : public engine::Component {};

}  // namespace glumhop
