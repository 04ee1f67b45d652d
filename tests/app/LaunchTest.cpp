// The launch through the title: the start-up controller's settings of the
// host, the order of its frames, and its count of the runs afterwards.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "data/AssetBundleManager.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "support/GameHarness.h"
#include "support/LogWatch.h"
#include "support/TempDir.h"

namespace glumhop::test {
namespace {

TEST(Launch, TheTitleLoadsThePackagedTablesAndHoldsMainUntilItIsLoaded) {
    GameHarness::Setup setup;
    setup.throughTitle = false;
    GameHarness game(setup);
    game.StepFrames(1);
    engine::Host& host = game.Host();
    ASSERT_EQ(host.ActiveScene()->Name(), "Title");
    const auto* manager = host.FindObjectOfType<GameManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(host.targetFrameRate, 60);
    EXPECT_EQ(host.vSyncCount, 0);
    // The first frame: the tables, then the managers that need them, in the
    // persistent scene; "Main" is asked for but not shown yet.
    EXPECT_TRUE(manager->IsAssetBundleInit());
    EXPECT_NE(TableManager::Instance()->GetData(), nullptr);
    ASSERT_NE(host.FindObjectOfType<AudioManager>(), nullptr);
    // Its clips were asked for (a build without sounds keeps them as empty).
    EXPECT_FALSE(AssetBundleManager::Instance()->soundDict.empty());
    EXPECT_TRUE(manager->IsMainSceneRequested());
    EXPECT_FALSE(manager->IsMainSceneReady());
    EXPECT_TRUE(DataManager::IsNull()) << "the record waits for the play scene";
    // A bundle-less start shows no progress.
    EXPECT_FALSE(host.FindNode("UIRoot/UI/TitleLoading/Progress")->ActiveSelf());
    game.StepFrames(1);
    EXPECT_EQ(host.ActiveScene()->Name(), "Title");
    EXPECT_TRUE(manager->IsMainSceneReady()) << "loaded to 0.9, activation allowed";
    game.StepFrames(1);
    EXPECT_EQ(host.ActiveScene()->Name(), "Main");
    EXPECT_EQ(host.FindObjectOfType<GameManager>(), manager) << "it lives on";
    EXPECT_FALSE(DataManager::IsNull());
}

TEST(Launch, PackagedTablesThatDoNotLoadKeepTheTitleWithItsLine) {
    TempDir empty;
    AssetBundleManager::SetPackagedDataFolder(empty.Path());
    {
        ExpectErrorLog failed("start-up: table folder", 1);
        GameHarness game;
        game.StepSeconds(1.0);
        EXPECT_EQ(game.Host().ActiveScene()->Name(), "Title");
        const auto* manager = game.Host().FindObjectOfType<GameManager>();
        EXPECT_FALSE(manager->IsMainSceneRequested());
        EXPECT_NE(manager->StartupFailure().find("DT_QF_Datas.xlsx is missing"), std::string::npos)
            << manager->StartupFailure();
        const engine::Node* line = game.Host().FindNode("UIRoot/UI/TitleLoading/Failure");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->ActiveSelf());
        EXPECT_FALSE(game.Host().FindNode("UIRoot/UI/TitleLoading/Progress")->ActiveSelf());
        EXPECT_TRUE(DataManager::IsNull());
    }
    AssetBundleManager::SetPackagedDataFolder({});
}

TEST(Launch, EveryGameOverCountsOnce) {
    GameHarness game(11);
    game.StepFrames(2);
    DataManager::GetData().commonInfo.isTutorial = false;
    const auto before = DataManager::GetData().commonInfo.UserDieCount;
    // Three runs, each left to sink into the dead zone, the back key pressed
    // once a second (on the way down it pauses and resumes; at the revive
    // offer it declines), then the game-over screen's Play.
    game.StepSeconds(1.0);
    game.Click("UI_Main/StartButton");
    for (int run = 0; run < 3; ++run) {
        for (int s = 0;
             s < 60 && game.EventsOf(GameEventType::GameOver_MainAnimation_Start).size() <=
                           static_cast<std::size_t>(run);
             ++s) {
            game.Key(engine::Key::Escape);
            game.StepSeconds(1.0);
        }
        game.StepSeconds(3.0);
        if (run < 2) game.Click("UI_GameOver/Content/PlayButton");
        game.StepSeconds(0.5);
    }
    EXPECT_EQ(game.EventsOf(GameEventType::GameOver_MainAnimation_Start).size(), 3u);
    EXPECT_EQ(DataManager::GetData().commonInfo.UserDieCount - before, 3u);
}

}  // namespace
}  // namespace glumhop::test
