#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/ClimbFixture.h"
#include "gameplay/FootholdSpecialTrigger.h"

namespace glumhop::test {
namespace {

struct HazardCase {
    const char* name;
    Property property;
    // Frames between re-laying and the tap to row 1.
    int waitBeforeTap;
    // Frames after the landing for the tap away; negative: it stays.
    int leaveAfter;
    const char* death;
    // Frames from the landing to the death: the first physics step after it
    // for a hazard that is live then, else the frame the hazard turns live.
    int deathAfterLanding;
};

class ClimbHazard : public ClimbTest, public ::testing::WithParamInterface<HazardCase> {
protected:
    static FootholdSpecialTrigger* FireOf(Item_Foothold* f) {
        std::vector<FootholdSpecialTrigger*> all;
        f->GetNode()->GetComponentsInChildren<FootholdSpecialTrigger>(all, true);
        for (FootholdSpecialTrigger* h : all)
            if (h->specialType == Property::plate_fire) return h;
        return nullptr;
    }
    std::vector<std::string> Deaths() const {
        std::vector<std::string> out;
        for (const auto& e : game.EventsOf(GameEventType::Dead_Character))
            out.push_back(e["args"][0].get<std::string>());
        return out;
    }
};

TEST_P(ClimbHazard, KillsTheStandingCharacterOrIsEscapedByATap) {
    const HazardCase& c = GetParam();
    StartRun();
    Item_Foothold* target = Row(1).at(0);
    Relay(target, c.property);
    game.StepFrames(c.waitBeforeTap);
    game.Tap(LaneOf(target->GetSpawnPosition()));
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "1", 60));
    const int landed = LastFrame(GameEventType::OnGroundedCharacter);

    if (c.leaveAfter < 0) {
        ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, c.death, 200));
        EXPECT_EQ(Deaths(), std::vector<std::string>{c.death});
        // A cycle summed in float frame times may run one frame long per phase.
        const int after = LastFrame(GameEventType::Dead_Character) - landed;
        EXPECT_GE(after, c.deathAfterLanding);
        EXPECT_LE(after, c.deathAfterLanding + (c.deathAfterLanding > 1 ? 2 : 0));
        if (c.property == Property::plate_fire) {
            // The flames freeze as they were when they killed: burning.
            auto* fire = FireOf(target);
            ASSERT_NE(fire, nullptr);
            EXPECT_TRUE(fire->isFireOn);
        }
        return;
    }
    game.StepFrames(c.leaveAfter);
    Item_Foothold* next = TapLowestInReach();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(
        StepUntil(GameEventType::OnGroundedCharacter, std::to_string(next->GetNumber()), 60));
    game.StepFrames(150);
    EXPECT_TRUE(Deaths().empty());
}

// Re-laid when the tap is given, with the default constants: a plank holds
// 0.5 s; a fire is out 0.05 s and a frame, then burns 0.3 s and is out 0.3 s
// by turns; a sign is up a frame, then down 1 s and up 1 s by turns. A jump
// to row 1 takes 20 frames.
INSTANTIATE_TEST_SUITE_P(
    Climb, ClimbHazard,
    ::testing::Values(
        HazardCase{"ThornAtOnce", Property::plate_thorn, 0, -1, "HittheThorn", 1},
        HazardCase{"PlankStays", Property::plate_brokenwood, 0, -1, "ThrowtheBrokenWood", 30},
        HazardCase{"PlankLeft", Property::plate_brokenwood, 0, 25, "", 0},
        HazardCase{"FireBurningOnLanding", Property::plate_fire, 0, -1, "HittheFire", 1},
        HazardCase{"FireStaysUntilItBurns", Property::plate_fire, 8, -1, "HittheFire", 12},
        HazardCase{"FireLeftWhileOut", Property::plate_fire, 8, 3, "", 0},
        HazardCase{"SignDownOnLanding", Property::plate_sign, 0, -1, "ThrowtheSign", 1},
        HazardCase{"SignStaysUntilDown", Property::plate_sign, 50, -1, "ThrowtheSign", 50},
        HazardCase{"SignLeftWhileUp", Property::plate_sign, 50, 10, "", 0}),
    [](const ::testing::TestParamInfo<HazardCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace glumhop::test
