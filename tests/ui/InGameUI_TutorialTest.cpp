#include <algorithm>

#include "gameplay/TouchController.h"
#include "ui/InGameUI_Tutorial.h"
#include "ui/OverlayFixture.h"

namespace glumhop::test {
namespace {

// A fresh record's first run is the tutorial: the overlay comes up in place
// of the touch panel once play is idle.
class InGameUI_TutorialTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        ASSERT_TRUE(DataManager::GetData().commonInfo.isTutorial);
        StartRun();
        game.Host().FindNode("UIRoot/TouchPanel")->SetActive(false);
        tutorial = Create<InGameUI_Tutorial>(TemplateName::InGameUI_Tutorial);
        ASSERT_NE(tutorial, nullptr);
        // The buttons do not ask the touch controller.
        game.Host().FindObjectOfType<TouchController>()->isEnableTouch = false;
    }
    nlohmann::ordered_json LastTouch() {
        const auto touches = game.EventsOf(GameEventType::Touched);
        return touches.empty() ? nlohmann::ordered_json{} : touches.back()["args"];
    }
    InGameUI_Tutorial* tutorial = nullptr;
};

TEST_F(InGameUI_TutorialTest, PointsAtTheCentreThenAfterTheLandingAtTheRight) {
    // The hint may be broken over two lines.
    const std::string hint = TableManager::Instance()->GetCaption("tutorial_0001");
    for (const char* path : {"Step1/Hint/Label", "Step2/Hint/Label"}) {
        std::string shown = Text(path);
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_EQ(shown, hint) << path;
    }
    EXPECT_TRUE(Shown("Step1"));
    EXPECT_FALSE(Shown("Step2"));
    game.StepFrames(30);
    EXPECT_FALSE(Shown("Step2"));  // no landing without a tap

    ClickPart("Step1/CenterButton");
    game.StepFrames(1);
    EXPECT_EQ(LastTouch(), nlohmann::ordered_json::parse(R"(["Center", 0.0])"));
    EXPECT_FALSE(Shown("Step1"));
    EXPECT_EQ(game.EventsOf(GameEventType::JumpStart).size(), 1u);
    // In the air the second hint waits for the landing.
    EXPECT_FALSE(Shown("Step2"));
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "", 120));
    EXPECT_TRUE(Shown("Step2"));
    EXPECT_TRUE(game.EventsOf(GameEventType::Complete_Tutorial).empty());

    ClickPart("Step2/RightButton");
    game.StepFrames(1);
    EXPECT_EQ(LastTouch(), nlohmann::ordered_json::parse(R"(["Right", 240.0])"));
    EXPECT_FALSE(Shown("Step2"));
    EXPECT_EQ(game.EventsOf(GameEventType::Complete_Tutorial).size(), 1u);
    EXPECT_FALSE(DataManager::GetData().commonInfo.isTutorial);
    EXPECT_EQ(game.EventsOf(GameEventType::JumpStart).size(), 2u);

    // Later landings leave the finished hints hidden.
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "", 120));
    EXPECT_FALSE(Shown("Step2"));
}

// Straight to the right lane from the start foothold, nothing is in reach
// there: the tap still ends the tutorial, and the character falls.
TEST_F(InGameUI_TutorialTest, ARightTapIntoEmptySpaceStillEndsTheTutorial) {
    for (Item_Foothold* f : FootholdController::LiveInRangedItems())
        ASSERT_NE(LaneOf(f->GetSpawnPosition()), TouchPosition::Right);
    tutorial->OnClick_Right();
    game.StepFrames(1);
    EXPECT_EQ(game.EventsOf(GameEventType::Complete_Tutorial).size(), 1u);
    EXPECT_FALSE(DataManager::GetData().commonInfo.isTutorial);
    // It jumps, and lands nowhere.
    EXPECT_EQ(game.EventsOf(GameEventType::JumpStart).size(), 1u);
    EXPECT_FALSE(StepUntil(GameEventType::OnGroundedCharacter, "", 120));
}

}  // namespace
}  // namespace glumhop::test
