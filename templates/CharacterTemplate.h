#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the tree of the character object.
//
// The root carries the Item_Character, a Body and the character's trigger
// area (tag "Character", 60 x 60 layout units around the feet, which sit on
// the root's own position). Pose nodes hold the sprite slots; sprite images
// come from the character table row at start. The magnet's pickup area is a
// child with its own Body, so its contacts reach the pickups but never the
// character's own landing logic.
class CharacterTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
