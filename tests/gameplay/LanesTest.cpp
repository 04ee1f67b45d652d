/*
 * Checks that touch zones and spawn lanes are paired by meaning, and that a value outside the
 * lanes gets a place to be drawn but no zone.
 */
#include <gtest/gtest.h>

#include "gameplay/Lanes.h"

namespace glumhop {
namespace {

// The two enumerations number the centre and right lanes differently, so a
// cast in place of SameLane would mix them up.
TEST(Lanes, SameLaneMatchesEachZoneWithItsOwnLaneOnly) {
    constexpr TouchPosition zones[] = {TouchPosition::Left, TouchPosition::Center,
                                       TouchPosition::Right};
    constexpr SpawnPosition lanes[] = {SpawnPosition::LEFT, SpawnPosition::RIGHT,
                                       SpawnPosition::CENTER};
    for (const TouchPosition zone : zones)
        for (const SpawnPosition lane : lanes)
            EXPECT_EQ(SameLane(zone, lane), LaneOf(lane) == zone)
                << static_cast<int>(zone) << " " << static_cast<int>(lane);
    // The loop only shows that SameLane and LaneOf agree; these fixed pairs would catch both being
    // wrong in the same way.
    EXPECT_TRUE(SameLane(TouchPosition::Center, SpawnPosition::CENTER));
    EXPECT_FALSE(SameLane(TouchPosition::Right, SpawnPosition::CENTER));
}

TEST(Lanes, AValueThatIsNoLaneMatchesNoZoneThoughItIsDrawnInTheCentre) {
    const auto stray = static_cast<SpawnPosition>(7);
    EXPECT_EQ(LaneOf(stray), TouchPosition::Center);
    EXPECT_EQ(LaneX(stray), 0.0f);
    // LaneOf gives Center for the stray value, so a SameLane that only compared LaneOf with the
    // zone would fail here.
    for (const TouchPosition zone :
         {TouchPosition::Left, TouchPosition::Center, TouchPosition::Right})
        EXPECT_FALSE(SameLane(zone, stray)) << static_cast<int>(zone);
}

}  // namespace
}  // namespace glumhop
