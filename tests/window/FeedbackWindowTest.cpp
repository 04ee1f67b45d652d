// A landing, a coin on its way to the counter and each death's moment drawn
// in a real window: each effect puts its own ink on the frame (the frame
// drawn again without it differs). The frames are kept as
// <build>/screens/{landing,coin-fly,jetpack,death-*}.png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SdlRenderer.h"
#include "core/EnumNames.h"
#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/FootHold_Info.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/Lanes.h"
#include "gameplay/PlayerController.h"
#include "support/GameHarness.h"
#include "ui/InGameUI_Main.h"
#include "ui/UI_Main.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {


// Plays a run up to a chosen moment, draws it, takes the effect away and draws the same frame
// again; the number of changed pixels shows how much the effect put on the screen. A Moment holds
// one such case: the plank to land on, the death to wait for, how many frames later to look and
// which node to hide. FeedbackWindow does the landing and the pixel count, and CoinFlyWindow
// reuses both for cases that need no parameter. The game must not be stepped between the two
// draws, or ordinary movement would count as effect.
struct Moment {
    // Names the picture and also the test case, so it must differ between moments.
    const char* shot;
    Property property;
    const char* cause;   // empty: the landing itself
    int framesAfter;     // after the landing, or after the death
    // Use an empty string for no node, not null: its first character is read.
    const char* effect;  // the effect node under the character, if any
};

class FeedbackWindow : public ::testing::TestWithParam<Moment>, protected GameWindow {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop feedback test", 5, kW, kH);
        // Made here because Save does not create the folder.
        std::filesystem::create_directories(ShotDir());
    }
    void TearDown() override { CloseWindow(); }
    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
    }
    void Save(const std::string& name) {
        std::string error;
        const bool saved = drawer->SaveScreenshot(ShotDir() / (name + ".png"), error);
        EXPECT_TRUE(saved) << error;
    }
    // Into a run, then onto row 1 laid as `property`.
    Item_Foothold* LandOnRowOne(Property property) {
        // Failures come back as null for the caller to assert on, since the ASSERT macros cannot
        // be used in a function that returns a value.
        if (!StartRun()) return nullptr;
        Item_Foothold* target = Row(1);
        if (!target || !target->mData->firstTableInfo) return nullptr;
        // Relaid before the tap, so the plank already has its property when the character lands on
        // it.
        Relay(target, property);
        // The lane comes from where the plank stands, so the tap leads onto it whichever side it
        // was laid.
        game->Tap(LaneOf(target->GetSpawnPosition()));
        if (!StepUntil(GameEventType::OnGroundedCharacter, "1", 60)) return nullptr;
        return target;
    }
    // Counts pixels of three bytes up to the end of the shorter frame. A pixel going from (10, 10,
    // 10) to (30, 30, 30) changes by 60 and is left out; one more step in any channel counts it.
    static int Changed(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int n = 0;
        for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                    std::abs(a[i + 2] - b[i + 2]) >
                60)
                ++n;
        return n;
    }
};

TEST_P(FeedbackWindow, EachMomentIsDrawn) {
    const Moment& m = GetParam();
    Item_Foothold* plank = LandOnRowOne(m.property);
    ASSERT_NE(plank, nullptr);
    Item_Character* c = PlayerController::charInstanceObj().Get();
    ASSERT_NE(c, nullptr);
    const std::string cause = m.cause;
    if (!cause.empty()) {
        ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, cause, 200));
    }
    // Counted from the event just waited for: the fire case looks 12 frames after HittheFire, not
    // 12 after the landing.
    game->StepFrames(m.framesAfter);
    const auto shown = Draw();
    Save(m.shot);

    // The same frame without the effect: plain poses, no effect nodes.
    std::vector<engine::Node*> hidden;
    // Remembers only nodes that were active, so the restore below does not switch on one that was
    // already off.
    auto hide = [&hidden](engine::Node* n) {
        if (n && n->ActiveSelf()) {
            n->SetActive(false);
            hidden.push_back(n);
        }
    };
    // A landing shows on the idle pose, a death on the falling one. Scale, offset and tint are
    // part of the effect, so they are made plain as well. For death-sign, which names no node,
    // they are all that can differ.
    engine::Node* pose = cause.empty() ? c->characterAction_Idle : c->characterAction_Fall;
    const engine::Vec3 scale = pose->LocalScale(), offset = pose->LocalPosition();
    const engine::Color tint = c->fall->color;
    pose->SetLocalScale(engine::Vec3::One());
    pose->SetLocalPosition({});
    c->fall->color = engine::Color::White();
    if (m.effect[0]) hide(c->GetNode()->Find(m.effect));
    std::string score;
    // A landing also has the plank's own effect and the text on its label, and both must go from
    // the plain frame.
    if (cause.empty()) {
        hide(plank->landingEffect);
        score = plank->textLabel->text;
        plank->textLabel->text.clear();
    }
    const auto plain = Draw();
    // An EXPECT, so a failure still reaches the lines that put the scene back.
    EXPECT_GT(Changed(shown, plain), 400) << m.shot << " shows little of its effect";
    for (engine::Node* n : hidden) n->SetActive(true);
    pose->SetLocalScale(scale);
    pose->SetLocalPosition(offset);
    c->fall->color = tint;
    if (cause.empty()) plank->textLabel->text = score;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, FeedbackWindow,
    ::testing::Values(Moment{"landing", Property::plate_wood1, "", 2, ""},
                      Moment{"death-thorn", Property::plate_thorn, "HittheThorn", 3, "FX_HitFlash"},
                      Moment{"death-fire", Property::plate_fire, "HittheFire", 12, "FX_Soot"},
                      Moment{"death-brokenwood", Property::plate_brokenwood, "ThrowtheBrokenWood",
                             2, "FX_Crack"},
                      Moment{"death-sign", Property::plate_sign, "ThrowtheSign", 2, ""}),
    [](const ::testing::TestParamInfo<Moment>& p) {
        // Test names may not contain dashes, so death-thorn becomes death_thorn.
        std::string name = p.param.shot;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// A class of its own gives these TEST_F cases a suite apart from the TEST_P one. They have no
// parameter, so they must not call GetParam.
class CoinFlyWindow : public FeedbackWindow {};

TEST_F(CoinFlyWindow, APickedCoinIsDrawnOnItsWayToTheCounter) {
    ASSERT_NE(LandOnRowOne(Property::plate_wood1), nullptr);
    // Gives the landing's own effects time to pass before the coin is added.
    game->StepFrames(30);
    DataManager::GetData().commonInfo.InGameAddCoin(1);
    game->StepFrames(12);
    const auto flying = Draw();
    Save("coin-fly");
    auto* hud = game->Host().FindObjectOfType<InGameUI_Main>();
    ASSERT_NE(hud, nullptr);
    engine::Node* coins = hud->GetNode()->Find("CoinFly");
    ASSERT_NE(coins, nullptr);
    // Only the flying coins are hidden. The counter is the same in both frames and adds nothing to
    // the difference.
    coins->SetActive(false);
    const auto plain = Draw();
    coins->SetActive(true);
    EXPECT_GT(Changed(flying, plain), 500);
}

TEST_F(CoinFlyWindow, AJetpackFlightShowsThePackOnTheBack) {
    game->StepFrames(2);  // the record loads first
    auto& common = DataManager::GetData().commonInfo;
    // The item is given and enabled before the run starts, so the flight is under way from the
    // beginning.
    common.UpdateItem(1, 1);
    ASSERT_TRUE(common.EnableItem(1));
    ASSERT_TRUE(StartRun());
    game->StepFrames(8);
    const auto flying = Draw();
    Save("jetpack");
    Item_Character* c = PlayerController::charInstanceObj().Get();
    ASSERT_NE(c, nullptr);
    engine::Node* pack = c->GetNode()->Find("FX_Jetpack/Pack");
    ASSERT_NE(pack, nullptr);
    // A pack that was already hidden would make both frames alike, so this tells that case from
    // one that draws too little.
    ASSERT_TRUE(pack->ActiveInHierarchy());
    pack->SetActive(false);
    const auto plain = Draw();
    pack->SetActive(true);
    EXPECT_GT(Changed(flying, plain), 500);
}

}  // namespace
}  // namespace glumhop::test
