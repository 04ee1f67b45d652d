#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds a card of the character shop: the root carries the card's box and
// its click; "Child" is the scaled node holding the three looks "Enable"
// (owned, with a tick), "Disable" (available) and "Lock" (locked, the
// character greyed under a padlock), each with the character's "Foot",
// "Face1" and "Face2" pictures.
//
// Sprites, atlas "Shop": "card_owned", "card_available", "card_locked",
// "badge_owned", "badge_lock"; the character from its own atlas.
class Item_CharacterListTemplate {
public:
    static constexpr float kCardWidth = 120.0f;
    static constexpr float kCardHeight = 160.0f;
    static void Build(engine::Node& root);
};

}  // namespace glumhop
