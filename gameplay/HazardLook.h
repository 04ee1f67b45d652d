#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Host;
class Sprite;
}  // namespace engine

namespace glumhop {

// The colour-blind-safe look of the hazards: every hazard picture has a twin
// named "<sprite>_CB", told apart from the others by its shape and outline
// rather than by its colour. The twins have an atlas of their own, so the
// usual atlases, and the usual look, stay exactly as they were.
namespace hazard_look {

inline constexpr std::string_view kSuffix = "_CB";
inline constexpr const char* kAtlas = "HazardsCB";

// `sprite` with the suffix put on or taken off, whichever it had before.
std::string SpriteFor(std::string_view sprite, bool colourBlind);
// The same, in place: a name already in the look is left as it is.
void ToLook(std::string& sprite, bool colourBlind);

// Points each sprite at its twin (or back at its own picture in
// `usualAtlas`).
void Show(const std::vector<engine::Sprite*>& sprites, bool colourBlind,
          std::string_view usualAtlas);

// Every foothold (pooled ones too) and the dead zone in the loaded scenes
// take the stored look at once.
void ApplyEverywhere(engine::Host& host);

}  // namespace hazard_look
}  // namespace glumhop
