#pragma once

#include <string>

#include "engine/ui/Atlas.h"
#include "engine/ui/Widget.h"

namespace engine {

class AtlasRegistry;

// A sprite of an atlas drawn in the widget's box.
class Sprite : public Widget {
public:
    enum class Type {
        Simple,  // stretched over the box
        Sliced,  // nine-slice: the atlas borders keep their size
        Filled,  // only fillAmount of the sprite, from the fill origin
        Tiled,   // repeated at its pixel size
    };
    enum class FillDirection {
        Horizontal,  // from the left (right when inverted)
        Vertical,    // from the bottom (top when inverted)
        Radial360,   // clockwise from the top (counter-clockwise when inverted)
    };
    enum class Flip { None, Horizontally, Vertically, Both };

    std::string atlasName;
    std::string spriteName;
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // 0..1, for Type::Filled
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;
    Flip flip = Flip::None;

    // Points the sprite at an atlas by name; a null atlas clears the name.
    void SetAtlas(const Atlas* atlas);
    // Sets fillAmount, clamped to 0..1 (NaN becomes 0).
    void SetFillAmount(float amount);
    // The atlas entry of this sprite; null when the atlas or sprite is unknown.
    const Atlas::SpriteData* Lookup(const AtlasRegistry& atlases) const;
    // Sizes the widget to the sprite's pixels (one pixel per layout unit).
    // False, with the size unchanged, when the atlas or sprite is unknown.
    bool MakePixelPerfect(const AtlasRegistry& atlases);
};

}  // namespace engine
