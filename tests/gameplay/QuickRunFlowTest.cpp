// Into and out of runs before the lobby and the death screen exist.
#include "audio/AudioManager.h"
#include "gameplay/ClimbFixture.h"
#include "data/AssetBundleManager.h"
#include "engine/AudioSource.h"
#include "engine/HeadlessAudioBackend.h"

namespace glumhop::test {
namespace {

class QuickRunFlowTest : public ClimbTest {
protected:
    QuickRunFlowTest() : ClimbTest(5, true) {}
    // Past the tutorial, so that the climb starts with play.
    void SetUp() override {
        ClimbTest::SetUp();
        DataManager::GetData().commonInfo.CompleteTutorial();
    }
    std::string State() {
        const auto changes = game.EventsOf(GameEventType::ChangeState);
        return changes.empty() ? "" : changes.back()["args"][1].get<std::string>();
    }
};

TEST_F(QuickRunFlowTest, AFirstTapStartsARunAndADeathLeadsBackToAFreshField) {
    game.StepFrames(60);
    EXPECT_EQ(State(), "Init");
    game.Key(engine::Key::Up);  // not a lane key
    game.StepFrames(2);
    EXPECT_EQ(State(), "Init");
    game.Tap(TouchPosition::Center);
    game.StepFrames(2);
    EXPECT_EQ(game.EventsOf(GameEventType::OnClickButton_GameStart).size(), 1u);
    EXPECT_EQ(State(), "Ready");
    // That tap only started the run: no jump came of it.
    ASSERT_TRUE(StepUntil(GameEventType::ChangeState, "InPlay_Idle", 90));
    EXPECT_TRUE(game.EventsOf(GameEventType::JumpStart).empty());

    // The game's own dead zone ends a run nobody plays.
    GameDeadZone()->SetActive(true);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "", 600));
    const int died = LastFrame(GameEventType::Dead_Character);
    ASSERT_TRUE(StepUntil(GameEventType::ChangeState, "GameOver", 120));
    EXPECT_NEAR(LastFrame(GameEventType::ChangeState) - died, 90, 2);
    ASSERT_TRUE(StepUntil(GameEventType::ChangeState, "Init", 90));
    EXPECT_EQ(game.EventsOf(GameEventType::Request_GameOver).size(), 1u);

    // And a lane key starts the next.
    game.Key(engine::Key::Left);
    game.StepFrames(2);
    EXPECT_EQ(game.EventsOf(GameEventType::OnClickButton_GameStart).size(), 2u);
}

// The idle field asks for the lobby's music on its first frame, before the
// sound bank is loaded in that frame: the music plays all the same.
TEST_F(QuickRunFlowTest, TheIdleFieldPlaysTheLobbyMusicFromTheFirstFrame) {
    if (!std::filesystem::exists(AssetBundleManager::PackagedSoundFolder() /
                                 "Sounds/bgm_lobby.ogg"))
        GTEST_SKIP() << "the sounds are made only in builds with the window front end";
    game.StepFrames(1);
    auto* audio = game.Host().FindObjectOfType<AudioManager>();
    ASSERT_NE(audio, nullptr);
    auto& mixer = static_cast<engine::HeadlessAudioBackend&>(game.Host().Audio());
    const int music = audio->instanceAudioSource[0].mAudioSource->Voice();
    EXPECT_EQ(std::filesystem::path(mixer.PlayingClip(music)).filename(), "bgm_lobby.ogg");
    EXPECT_TRUE(mixer.IsLooping(music));
}

TEST_F(QuickRunFlowTest, ARevivedCharacterKeepsItsRun) {
    StartRun();
    GameDeadZone()->SetActive(true);
    ASSERT_TRUE(StepUntil(GameEventType::Dead_Character, "", 600));
    QXUtil::Send<GameEventType::Resurrection_Character>();
    game.StepFrames(180);
    EXPECT_TRUE(game.EventsOf(GameEventType::Request_GameOver).empty());
}

}  // namespace
}  // namespace glumhop::test
