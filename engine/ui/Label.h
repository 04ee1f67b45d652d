#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

// A line (or a few) of text in the widget's box. The widget colour tints the
// glyphs; the effect draws a shadow or outline in effectColor behind them.
class Label : public Widget {
public:
    enum class Alignment { Left, Center, Right };
    enum class Overflow {
        ShrinkToFit,  // scale the text down until it fits the box
        Clamp,        // keep the font size and cut what does not fit
    };
    enum class Effect { None, Shadow, Outline };

    std::string text;
    std::string fontName;  // empty: the game's default font
    int fontSize = 32;     // in layout units
    // The size the label was made with, before the player's text size; 0
    // until a text scale has been applied.
    int baseFontSize = 0;
    Alignment alignment = Alignment::Center;
    Overflow overflow = Overflow::ShrinkToFit;
    Effect effect = Effect::None;
    Color effectColor = Color::Black();
    float effectDistance = 2.0f;  // shadow offset or outline width, layout units

    // The factor the font size is drawn at for text that measures
    // textWidth x textHeight at fontSize: at most 1, smaller only when
    // shrinking to fit a box the text overflows.
    float FitScale(float textWidth, float textHeight) const;
};

}  // namespace engine
