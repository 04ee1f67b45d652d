#pragma once

#include "core/CommonInfo.h"
#include "core/SharedEnums.h"
#include "data/TableEnums.h"

namespace glumhop {

// The tables number the lanes left, right, centre; taps number them left,
// centre, right. These are the one place the two meet. Any value that is not
// left or right counts as the centre lane, as the layout does.
inline TouchPosition LaneOf(SpawnPosition lane) {
    switch (lane) {
        case SpawnPosition::LEFT:
            return TouchPosition::Left;
        case SpawnPosition::RIGHT:
            return TouchPosition::Right;
        default:
            return TouchPosition::Center;
    }
}

// The lane's x in the play field's layout units.
inline float LaneX(TouchPosition lane) {
    switch (lane) {
        case TouchPosition::Left:
            return CommonInfo::LEFT_POSITION;
        case TouchPosition::Right:
            return CommonInfo::RIGHT_POSITION;
        default:
            return 0.0f;
    }
}

inline float LaneX(SpawnPosition lane) {
    return LaneX(LaneOf(lane));
}

// Whether a tap zone and a foothold's lane are the same lane. Unlike LaneOf
// this is strict: a lane value that is none of the three matches no zone.
inline bool SameLane(TouchPosition tp, SpawnPosition lane) {
    switch (tp) {
        case TouchPosition::Left:
            return lane == SpawnPosition::LEFT;
        case TouchPosition::Center:
            return lane == SpawnPosition::CENTER;
        case TouchPosition::Right:
            return lane == SpawnPosition::RIGHT;
    }
    return false;
}

}  // namespace glumhop
