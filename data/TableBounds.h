#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/TableContext_Data.h"

namespace glumhop {

// The ranges in which the game's arithmetic on the gameplay table holds:
// jump and hazard times of at least a frame, a camera that climbs no faster
// than a screen a second, gaps and jump heights whose sums stay far inside
// an int, tile numbers a climb can reach. The table validator reports every
// value outside them; the game refuses a table with one, with the same text.
class TableBounds {
public:
    struct Violation {
        std::string list;   // "constraint_list"
        std::string row;    // "[3]" or "[\"jump_speed\"]"
        std::string field;  // "const_value"
        std::string message;
        // "constraint_list[\"jump_speed\"].const_value: 0 is outside 0.05 to 2"
        std::string ToString() const;
    };

    // The highest jump (character_max_distance), from the jump's own
    // numbers: a jump's apex lies this far above its start, and the camera
    // follows a rising character 160 below it, so at the apex the deadly
    // band (30 above the bottom of the view) stands apex - 160 - half the
    // view + 30 above the start. On the shortest view (960 high) a landing
    // one unit up stays above the band only while the apex is below 610;
    // 600 keeps the character's feet clear too.
    static constexpr int kMaxReach = 600;
    // Highest camera climb, in world units a second (one screen a second).
    static constexpr float kMaxCameraSpeed = 2.0f;
    // Tile numbers of the climb sections.
    static constexpr int kMaxTile = 1000000;
    static constexpr int kMaxRarity = 1000000;
    // Positions of a group's sequence, walked one by one.
    static constexpr int kMaxPosition = 1000;

    static std::vector<Violation> Check(const TableContext_Data& data);

    // The jump reach the table gives, as the game reads it (the default
    // when absent), clamped to the bounds.
    static int Reach(const TableContext_Data& data);
};

}  // namespace glumhop
