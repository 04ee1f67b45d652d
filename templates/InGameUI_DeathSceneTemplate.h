#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the death scene: four shots, one per death animation, each under
// its own node and switched on by its clip alone:
// - "Crusher": a factory press comes down on the character;
// - "Furnace": the character drops into a furnace, which flares up;
// - "Cook": the character drops into a cooking pot and the lid goes on;
// - "Alien": a saucer beams the character up and flies off.
// Every shot holds a "Character" with its "Body" (the Fall image) and "Foot"
// (Foot_Jump_C) sprites. The clips, named as the game-over rows name them
// ("Death_Crusher", "Death_Furnace", "Death_Cook", "Death_Alien"), raise
// their sound hook ("CrusherSound", ...) when the blow lands and
// "EndAnimation" as their last event. A full-screen touch area "Trigger"
// lies over the shots.
//
// Sprites, atlas "DeathScene": "crusher_backdrop", "crusher_press",
// "crusher_base", "furnace_backdrop", "furnace_body", "furnace_glow",
// "cook_backdrop", "cook_stove", "cook_pot_back", "cook_pot", "cook_lid",
// "alien_backdrop", "alien_saucer", "alien_beam", "fx_dust", "fx_stars",
// "fx_flame", "fx_smoke", "fx_splash", "fx_steam".
class InGameUI_DeathSceneTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
