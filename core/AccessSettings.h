#pragma once

#include <array>

namespace glumhop {

// The player's accessibility choices, kept in the preference store.
class AccessSettings {
public:
    // No drift of the slow background layer against the field.
    static bool ReducedMotion();
    static void SetReducedMotion(bool on);

    // Hazards drawn so that shape and outline tell them apart, not colour
    // alone.
    static bool ColourBlindLook();
    static void SetColourBlindLook(bool on);

    // Text drawn at 100, 125 or 150 % of its made size; anything else read
    // from the store counts as 100.
    static constexpr std::array<int, 3> kTextSizes = {100, 125, 150};
    static int TextSizePercent();
    static void SetTextSizePercent(int percent);
    // The size after `percent`, wrapping from the largest to 100.
    static int NextTextSize(int percent);
};

}  // namespace glumhop
