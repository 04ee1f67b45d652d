// The cameras and the dead zone over whole runs of the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/AutoPlayer.h"
#include "engine/Camera.h"
#include "engine/ui/Widget.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/ClimbFixture.h"
#include "ui/UIController.h"

namespace glumhop::test {
namespace {

// The real game with its own dead zone climbing with the camera.
class CameraRun : public ClimbTest {
protected:
    explicit CameraRun(std::uint64_t seed = 5, bool quickRunFlow = false)
        : ClimbTest(seed, quickRunFlow) {}
    // A player past the tutorial, whose climb starts with play.
    void SetUp() override {
        ClimbTest::SetUp();
        GameDeadZone()->SetActive(true);
        DataManager::GetData().commonInfo.CompleteTutorial();
    }
    engine::Node* CameraNode(const char* name) {
        std::string path = "UIRoot/";
        path += name;
        return game.Host().FindNode(path);
    }
    float CameraY() { return CameraNode("MovingCamera")->LocalPosition().y; }
    BackGroundManager* Manager() { return BackGroundManager::Instance(); }
};

TEST_F(CameraRun, ZoomsOutFromTheLobbyViewInOneSecond) {
    const char* const cameras[] = {"MovingCamera", "SlowMovingCamera", "FixedCamera"};
    // Lobby: size "camera_zoom_size" (0.5), the view's lower edge on the
    // full view's, at layout height 1280.
    for (const char* name : cameras) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(CameraNode(name)->LocalPosition().y, -320.0f);
        EXPECT_FLOAT_EQ(CameraNode(name)->GetComponent<engine::Camera>()->orthographicSize, 0.5f);
    }
    EXPECT_FLOAT_EQ(CameraNode("FeverFixedCamera")->LocalPosition().y, -320.0f);

    DataManager::GetData().commonInfo.InitStageInfo();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    // The start button moves the state machine at once.
    ASSERT_EQ(game.EventsOf(GameEventType::ChangeState).back()["args"][1], "Ready");
    const int ready = LastFrame(GameEventType::ChangeState);
    game.StepFrames(30);
    EXPECT_NEAR(CameraY(), -160.0f, 6.0f);  // half way
    ASSERT_TRUE(StepUntil(GameEventType::EndofZoomout, "", 40));
    const int end = LastFrame(GameEventType::EndofZoomout);
    EXPECT_GE(end - ready, 60);
    EXPECT_LE(end - ready, 62);
    for (const char* name : cameras) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(CameraNode(name)->GetComponent<engine::Camera>()->orthographicSize, 1.0f);
    }
    EXPECT_EQ(game.EventsOf(GameEventType::EndofZoomout).size(), 1u);
    // Play starts, and with it the climb.
    ASSERT_EQ(game.EventsOf(GameEventType::ChangeState).back()["args"][1], "InPlay_Idle");
    const float y0 = CameraY();
    game.StepFrames(30);
    const float climbed = CameraY() - y0;
    // camera_speed world units a second, a world unit being 640 layout units.
    EXPECT_NEAR(climbed, Manager()->cameraSpeed * 640.0f / 2.0f, 2.0f);
    EXPECT_NEAR(CameraNode("SlowMovingCamera")->LocalPosition().y, climbed * 0.5f, 3.0f);
    EXPECT_EQ(CameraNode("FixedCamera")->LocalPosition().y, 0.0f);
}

// A taller screen: the lobby view keeps its lower edge on the screen's, and
// the dead zone and the banner follow the layout height.
TEST(CameraScreenShape, TheLobbyViewAndTheDeadZoneFollowTheLayoutHeight) {
    GameHarness game(5, 720, 1560);
    game.StepFrames(2);
    EXPECT_FLOAT_EQ(game.Host().LayoutHeight(), 1560.0f);
    EXPECT_FLOAT_EQ(QXUtil::GetScreenHeight(), 1560.0f);
    EXPECT_FLOAT_EQ(game.Host().FindNode("UIRoot/MovingCamera")->LocalPosition().y, -390.0f);
    engine::Node* edge = game.Host().FindNode("UIRoot/MovingCamera/DeadZone/Edge");
    EXPECT_FLOAT_EQ(edge->LocalPosition().y, -780.0f - 150.0f);
    auto* banner = game.Host().FindNode("UIRoot/PlayField/NextRound/Sprite");
    EXPECT_FLOAT_EQ(banner->GetComponent<engine::Widget>()->height, 1560.0f + 180.0f);
}

// The world span [low, high] of every strip under `layer`, one screen of the
// reference layout tall each.
std::vector<std::pair<float, float>> StripSpans(engine::Host& host, const char* layer) {
    std::vector<std::pair<float, float>> spans;
    for (const auto& child : host.FindNode(std::string("UIRoot/") + layer)->Children()) {
        const engine::Node* strip = child.get();
        if (strip->Name().rfind("StageArt", 0) == 0) continue;
        const float y = strip->WorldPosition().y;
        const float half = 640.0f * strip->WorldScale().y;
        spans.push_back({y - half, y + half});
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

// Whether the strips cover the camera's whole view without a gap.
::testing::AssertionResult Covers(engine::Host& host, const char* layer, const char* camera) {
    engine::Node* cam = host.FindNode(std::string("UIRoot/") + camera);
    const float size = cam->GetComponent<engine::Camera>()->orthographicSize;
    const float low = cam->WorldPosition().y - size, high = cam->WorldPosition().y + size;
    float reached = low;
    for (const auto& [a, b] : StripSpans(host, layer)) {
        if (a > reached + 1e-4f) break;
        reached = std::max(reached, b);
    }
    if (reached + 1e-4f >= high) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << layer << " covers the view [" << low << ", " << high << "] only up to " << reached;
}

// Tall screens: the background strips tile the whole view, from the lobby
// through a long climb with its leapfrogs.
class StripCover : public ClimbTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    StripCover() : ClimbTest(5, false, GetParam().first, GetParam().second) {}
};

TEST_P(StripCover, TheStripsCoverTheViewAllTheWayUp) {
    engine::Host& host = game.Host();
    EXPECT_TRUE(Covers(host, "FrontBackground", "MovingCamera"));
    EXPECT_TRUE(Covers(host, "SlowBackground", "SlowMovingCamera"));
    DataManager::GetData().commonInfo.CompleteTutorial();
    StartRun();
    auto cameraY = [&] { return host.FindNode("UIRoot/MovingCamera")->LocalPosition().y; };
    const float y0 = cameraY();
    // The test's dead zone is off: the climb goes on with nobody tapping.
    for (int f = 0; f < 40 * 60; ++f) {
        game.StepFrames(1);
        ASSERT_TRUE(Covers(host, "FrontBackground", "MovingCamera")) << "frame " << f;
        ASSERT_TRUE(Covers(host, "SlowBackground", "SlowMovingCamera")) << "frame " << f;
    }
    // Several leapfrogs of both layers.
    EXPECT_GT(cameraY() - y0, 4.0f * 1280.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, StripCover,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 2340},
                                           std::pair{768, 1024}, std::pair{720, 2000}),
                         [](const auto& p) {
                             return std::to_string(p.param.first) + "x" +
                                    std::to_string(p.param.second);
                         });

// A phone a little taller than its shape's base (1080 x 2400: layout 1600,
// classified 9:19.5, base 1560): the lobby view, the dead zone and the banner
// all follow the one layout height the field is laid in.
TEST(CameraScreenShape, OnAPhoneBetweenShapesEverythingFollowsOneLayoutHeight) {
    GameHarness game(5, 1080, 2400);
    game.StepFrames(2);
    engine::Host& host = game.Host();
    EXPECT_EQ(QXUtil::CurrentResolution(), ResolutionType::resolution_9v19_5);
    EXPECT_FLOAT_EQ(host.LayoutHeight(), 1600.0f);
    EXPECT_FLOAT_EQ(QXUtil::GetLayoutHeight(), 1600.0f);
    engine::Node* cam = host.FindNode("UIRoot/MovingCamera");
    EXPECT_FLOAT_EQ(cam->LocalPosition().y, -400.0f);
    // Zoomed in twice on a view of 1600 layout units, one world unit 640.
    EXPECT_FLOAT_EQ(cam->GetComponent<engine::Camera>()->orthographicSize,
                    0.5f * 1600.0f / 1280.0f);
    EXPECT_FLOAT_EQ(host.FindNode("UIRoot")->LocalScale().y, 1.0f / 640.0f);
    // The lobby view's bottom edge is the screen's.
    EXPECT_FLOAT_EQ(cam->WorldPosition().y - cam->GetComponent<engine::Camera>()->orthographicSize,
                    -800.0f / 640.0f);
    EXPECT_FLOAT_EQ(host.FindNode("UIRoot/MovingCamera/DeadZone/Edge")->LocalPosition().y,
                    -800.0f - 150.0f);
    EXPECT_FLOAT_EQ(
        host.FindNode("UIRoot/PlayField/NextRound/Sprite")->GetComponent<engine::Widget>()->height,
        1600.0f + 180.0f);
}

// A landscape screen is no phone shape: it is classified 9:16 and shows the
// 9:16 field, letterboxed, and the run starts as on a phone.
TEST(CameraScreenShape, ALandscapeScreenPlaysThePortraitField) {
    const char* const paths[] = {"UIRoot/MovingCamera", "UIRoot/MovingCamera/DeadZone/Edge",
                                 "UIRoot/PlayField/CharacterStart", "UIRoot/MovingCamera/TopAnchor",
                                 "UIRoot/FrontBackground/Strip0"};
    std::vector<float> onPhone;
    {
        GameHarness phone(5, 720, 1280);
        phone.StepFrames(2);
        for (const char* path : paths)
            onPhone.push_back(phone.Host().FindNode(path)->WorldPosition().y);
    }
    GameHarness wide(5, 1280, 720);
    wide.StepFrames(2);
    EXPECT_EQ(QXUtil::CurrentResolution(), ResolutionType::resolution_9v16);
    EXPECT_FLOAT_EQ(wide.Host().LayoutHeight(), 1280.0f);
    for (std::size_t i = 0; i < std::size(paths); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_FLOAT_EQ(wide.Host().FindNode(paths[i])->WorldPosition().y, onPhone[i]);
    }
    EXPECT_FLOAT_EQ(
        wide.Host().FindNode("UIRoot/UICamera")->GetComponent<engine::Camera>()->orthographicSize,
        1.0f);
    // The zoom-out and the first seconds of play, nobody tapping yet.
    DataManager::GetData().commonInfo.CompleteTutorial();
    DataManager::GetData().commonInfo.InitStageInfo();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    wide.StepFrames(150);
    EXPECT_TRUE(wide.EventsOf(GameEventType::Dead_Character).empty());
    EXPECT_EQ(wide.EventsOf(GameEventType::EndofZoomout).size(), 1u);
}

TEST_F(CameraRun, APlayerWhoStopsTappingIsOvertakenByTheDeadZone) {
    // Nothing climbs in the lobby.
    game.StepFrames(300);
    EXPECT_TRUE(game.EventsOf(GameEventType::Dead_Character).empty());
    StartRun();
    ASSERT_NE(TapLowestInReach(), nullptr);
    ASSERT_TRUE(StepUntil(GameEventType::OnGroundedCharacter, "1", 60));
    const int landed = LastFrame(GameEventType::OnGroundedCharacter);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "DeadZone", 600));
    EXPECT_EQ(game.EventsOf(GameEventType::Dead_Character).size(), 1u);
    // The dead zone rose from the bottom of the screen to the first row.
    EXPECT_GT(LastFrame(GameEventType::Dead_Character) - landed, 30);
    // The camera stops with the death.
    const float y = CameraY();
    game.StepFrames(60);
    EXPECT_EQ(CameraY(), y);
}

TEST_F(CameraRun, PausedTheClimbAddsNothingAndARevivedPlayerWaitsForATap) {
    StartRun();
    float y = CameraY();
    QXUtil::Send<GameEventType::InGame_Pause>(true);
    game.StepFrames(30);
    EXPECT_EQ(CameraY(), y);
    QXUtil::Send<GameEventType::InGame_Pause>(false);
    game.StepFrames(30);
    EXPECT_GT(CameraY(), y);

    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "DeadZone", 600));
    QXUtil::Send<GameEventType::Resurrection_Character>();
    y = CameraY();
    game.StepFrames(120);
    EXPECT_EQ(CameraY(), y);
    EXPECT_EQ(game.EventsOf(GameEventType::Dead_Character).size(), 1u);
    ASSERT_NE(TapLowestInReach(), nullptr);
    game.StepFrames(30);
    EXPECT_GT(CameraY(), y);
}

// A first-time player: in the tutorial each tap starts the climb and each
// landing stops it.
TEST_F(ClimbTest, InTheTutorialTheCameraClimbsOnlyBetweenTapAndLanding) {
    ASSERT_TRUE(DataManager::GetData().commonInfo.GetEnableTutorial());
    StartRun();
    engine::Node* camera = game.Host().FindNode("UIRoot/MovingCamera");
    const float y0 = camera->LocalPosition().y;
    game.StepFrames(60);
    EXPECT_EQ(camera->LocalPosition().y, y0);
    Item_Foothold* target = TapLowestInReach();
    ASSERT_NE(target, nullptr);
    game.StepFrames(5);
    const float rising = camera->LocalPosition().y;
    EXPECT_GT(rising, y0);
    ASSERT_TRUE(
        StepUntil(GameEventType::OnGroundedCharacter, std::to_string(target->GetNumber()), 60));
    const float landed = camera->LocalPosition().y;
    game.StepFrames(60);
    EXPECT_EQ(camera->LocalPosition().y, landed);
}

class CameraBotRun : public CameraRun {
protected:
    // Runs end and start again as the lobby and the death screen will.
    CameraBotRun() : CameraRun(2, true) {}
    app::AutoPlayer* AddBot() {
        engine::Node* node = game.Host().PersistentScene()->CreateNode("Bot");
        return node->AddComponent<app::AutoPlayer>();
    }
};

// A seeded bot run on the shipped tables: it climbs to stage 5; every stage
// is announced once, its banner changes the art and closes once, the climb
// speed follows the landed row, and the follow never lowers the camera.
TEST_F(CameraBotRun, ClimbsToStageFiveFollowedByTheCamera) {
    AddBot();
    auto* tables = TableManager::Instance();
    float lowest = 0.0f;
    int lowered = 0;
    int followFrames = 0;
    std::size_t landings = 0;
    bool playing = false;
    for (int frame = 0; frame < 20000; ++frame) {
        const float before = CameraY();
        game.StepFrames(1);
        const auto stages = game.EventsOf(GameEventType::Next_Stage);
        if (!stages.empty() && stages.back()["args"][0] == 5) break;
        if (!playing) {
            playing = Manager()->currentState == GameState::InPlay_Idle;
            lowest = CameraY();
            continue;
        }
        if (CameraY() < before) ++lowered;
        if (Manager()->IsRoutineRunning("FollowCharacter_SmoothMove")) ++followFrames;
        lowest = std::min(lowest, CameraY());
        const auto landed = game.EventsOf(GameEventType::OnGroundedCharacter);
        if (landed.size() != landings) {
            landings = landed.size();
            const int n = landed.back()["args"][0].get<int>();
            if (n > 0) {
                EXPECT_EQ(Manager()->cameraSpeed, tables->GetSetFootholdNodes(n)->camera_speed);
            }
        }
    }
    EXPECT_TRUE(game.EventsOf(GameEventType::Dead_Character).empty());
    EXPECT_EQ(lowered, 0);
    EXPECT_GT(followFrames, 0);

    const auto stages = game.EventsOf(GameEventType::Next_Stage);
    ASSERT_EQ(stages.size(), 4u);
    const auto changes = game.EventsOf(GameEventType::ChangeBackGround);
    const auto closes = game.EventsOf(GameEventType::CloseNextRound);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i + 2));
        EXPECT_EQ(stages[i]["args"][0], static_cast<int>(i) + 2);
        if (i + 1 == stages.size()) break;
        // Between this stage and the next: one art change, then one close.
        const int from = stages[i]["frame"].get<int>();
        const int to = stages[i + 1]["frame"].get<int>();
        auto within = [&](const std::vector<nlohmann::ordered_json>& list) {
            std::vector<int> frames;
            for (const auto& e : list)
                if (e["frame"].get<int>() > from && e["frame"].get<int>() < to)
                    frames.push_back(e["frame"].get<int>());
            return frames;
        };
        const auto changed = within(changes);
        const auto closed = within(closes);
        ASSERT_EQ(changed.size(), 1u);
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_LT(changed[0], closed[0]);
    }
}

// Many bot runs, each given up at a different height so that the dead zone
// ends it: the pools, the reach set, the routines and the scene stay the size
// they were after the first whole run, its end's screens made. The rate
// dialog comes at the first run's end (the bot answers it), so it is part of
// that size.
TEST_F(CameraBotRun, SoakOfManyRunsKeepsEverythingBounded) {
    app::AutoPlayer* bot = AddBot();
    engine::Host& host = game.Host();
    host.FindObjectOfType<UIController>()->apprateUI_ViewCount = 0;
    auto nodes = [&] {
        std::size_t n = 0;
        for (engine::Scene* s : host.LoadedScenes()) {
            std::vector<engine::Node*> stack{s->Root()};
            while (!stack.empty()) {
                engine::Node* node = stack.back();
                stack.pop_back();
                ++n;
                for (const auto& c : node->Children()) stack.push_back(c.get());
            }
        }
        return n;
    };
    std::size_t firstNodes = 0;
    std::size_t maxRoutines = 0, maxInReach = 0;
    std::vector<std::size_t> routinesAtGameOver;
    int runs = 0;
    int playFrames = 0;
    const int giveUpAt[] = {600, 1500, 300, 2400, 900};
    // A run given up by the bot ends through the whole revive offer and the
    // death scene, so the runs need more than ten minutes.
    for (int frame = 0; frame < 60 * 60 * 20 && runs < 20; ++frame) {
        game.StepFrames(1);
        const GameState state = Manager()->currentState;
        if (state == GameState::InPlay_Idle || state == GameState::InPlay_Jumping) {
            if (++playFrames == giveUpAt[runs % 5]) bot->SetEnabled(false);
        } else if (playFrames > 0 && state == GameState::GameOver) {
            ++runs;
            routinesAtGameOver.push_back(host.Routines().Count());
            playFrames = 0;
            bot->SetEnabled(true);
            // Every screen of a run's end made by now.
            if (runs == 2) firstNodes = nodes();
        }
        maxRoutines = std::max(maxRoutines, host.Routines().Count());
        maxInReach = std::max(maxInReach, FootholdController::InRangedItem().size());
        int flying = 0;
        for (engine::Node* coin : Manager()->homingCoins) flying += coin->ActiveSelf() ? 1 : 0;
        ASSERT_LE(flying, 20);
    }
    ASSERT_EQ(runs, 20);
    // A hazard's victim falls on into the dead zone: one death or two a run.
    EXPECT_GE(game.EventsOf(GameEventType::Dead_Character).size(), static_cast<std::size_t>(runs));
    EXPECT_EQ(nodes(), firstNodes);
    EXPECT_EQ(Manager()->homingCoins.size(), 20u);
    EXPECT_LE(maxInReach, 9u);  // three lanes, three rows within reach at most
    EXPECT_LE(maxRoutines, 30u);
    // Between runs only the strip routines and the death scene's are left;
    // the first run's death scene waits for the rate dialog.
    std::vector<std::size_t> expected(routinesAtGameOver.size(), 3u);
    expected.front() = 2u;
    EXPECT_EQ(routinesAtGameOver, expected);
}

}  // namespace
}  // namespace glumhop::test
