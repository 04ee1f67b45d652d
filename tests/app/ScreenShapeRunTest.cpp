// One run played on every phone shape: the same taps at the same frames make
// the same landings with the same time left before the dead zone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/Item_Character.h"
#include "gameplay/PlayerController.h"
#include "support/GameHarness.h"

namespace glumhop {
namespace {

// An input given after the frame `frame` was stepped, read in the next one.
struct Input {
    std::uint64_t frame;
    std::string lane;   // a lane tap, or
    std::string click;  // a click on a node
};

struct Landing {
    int frame;
    int row;
    float framesLeft;  // before the dead zone's top reaches the character
};

constexpr std::uint64_t kSeed = 11;
constexpr int kFrames = 80 * 60;

TouchPosition LaneNamed(const std::string& lane) {
    if (lane == "left") return TouchPosition::Left;
    if (lane == "right") return TouchPosition::Right;
    return TouchPosition::Center;
}

// The time the climbing dead zone leaves the character, in frames.
float FramesLeft(engine::Host& host) {
    Item_Character* c = PlayerController::charInstanceObj().Get();
    engine::Node* zone = host.FindNode("UIRoot/MovingCamera/DeadZone");
    auto* bg = BackGroundManager::Instance();
    if (!c || !zone || !bg || bg->cameraSpeed <= 0.0f) return -1.0f;
    // The trigger reaches 30 layout units above the view's bottom.
    const float top =
        zone->WorldPosition().y + (30.0f - host.LayoutHeight() / 2.0f) * zone->WorldScale().y;
    return (c->GetNode()->WorldPosition().y - top) / bg->cameraSpeed * 60.0f;
}

// The bot's run on the replays' 9:16 screen, written down as inputs.
std::vector<Input> RecordRun() {
    test::GameHarness game(kSeed, 720, 1280);
    std::vector<Input> inputs;
    engine::Host& host = game.Host();
    auto* bot = host.PersistentScene()->CreateNode("Bot")->AddComponent<app::AutoPlayer>();
    bot->restartDelayFrames = 0;
    bot->onTap = [&](const char* lane) { inputs.push_back({host.GetTime().frameCount, lane, {}}); };
    bot->onStart = [&](const char* path) {
        inputs.push_back({host.GetTime().frameCount, {}, path});
    };
    bot->onClick = [&](const std::string& path) {
        inputs.push_back({host.GetTime().frameCount, {}, path});
    };
    game.StepFrames(kFrames);
    return inputs;
}

// The same inputs on a screen of another size, without the bot.
std::vector<Landing> Replay(const std::vector<Input>& inputs, int width, int height) {
    test::GameHarness game(kSeed, width, height);
    engine::Host& host = game.Host();
    std::vector<Landing> landings;
    std::size_t next = 0, seen = 0;
    while (host.GetTime().frameCount < static_cast<std::uint64_t>(kFrames)) {
        for (; next < inputs.size() && inputs[next].frame <= host.GetTime().frameCount; ++next) {
            if (!inputs[next].lane.empty())
                game.Tap(LaneNamed(inputs[next].lane));
            else
                game.Click(inputs[next].click);
        }
        game.StepFrames(1);
        const auto grounded = game.EventsOf(GameEventType::OnGroundedCharacter);
        for (; seen < grounded.size(); ++seen)
            landings.push_back({grounded[seen]["frame"].get<int>(),
                                grounded[seen]["args"][0].get<int>(), FramesLeft(host)});
    }
    return landings;
}

TEST(ScreenShapeRun, EveryShapeLandsTheSameRowsWithTheSameTimeLeft) {
    const std::vector<Input> inputs = RecordRun();
    int taps = 0;
    for (const Input& i : inputs) taps += i.lane.empty() ? 0 : 1;
    ASSERT_GE(taps, 60);

    const std::vector<Landing> reference = Replay(inputs, 720, 1280);
    ASSERT_GE(reference.size(), 60u);
    // One row after another, climbing: a run, not a stand-still.
    EXPECT_GT(reference.back().row, 40);

    struct Shape {
        const char* name;
        int w, h;
    };
    for (const Shape s : {Shape{"3:4", 768, 1024}, Shape{"10:16", 800, 1280},
                          Shape{"9:18", 720, 1440}, Shape{"9:18.5", 720, 1480},
                          Shape{"9:19.5", 720, 1560}, Shape{"9:19.5 phone", 1080, 2400}}) {
        SCOPED_TRACE(s.name);
        const std::vector<Landing> landings = Replay(inputs, s.w, s.h);
        ASSERT_EQ(landings.size(), reference.size());
        for (std::size_t i = 0; i < landings.size(); ++i) {
            SCOPED_TRACE("landing " + std::to_string(i));
            EXPECT_EQ(landings[i].row, reference[i].row);
            EXPECT_EQ(landings[i].frame, reference[i].frame);
            EXPECT_NEAR(landings[i].framesLeft, reference[i].framesLeft, 1.0f);
        }
    }
}

}  // namespace
}  // namespace glumhop
