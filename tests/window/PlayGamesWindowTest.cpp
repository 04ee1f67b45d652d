// The play-games windows and the cloud screens as the player sees them, in a
// real window on three screen shapes, in English and Korean: every label
// draws inside its box and on the screen. Screenshots go to
// <build>/screens/<Name>-<lang>[-<height>].png.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/SdlRenderer.h"
#include "core/AccessSettings.h"
#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "platform/AtomicFile.h"
#include "services/GPG_CloudSaveSystem.h"
#include "services/GameServiceManager.h"
#include "services/LocalPlayGames.h"
#include "support/GameHarness.h"
#include "ui/UI_PlayGamesToast.h"
#include "window/GameWindow.h"

namespace glumhop::test {
namespace {


// Each test runs once per layout height and drives the local play-games service as the game would:
// it raises a screen by a service call, a click or an event, steps frames so the screen settles,
// then measures labels found by node path. The ink measurement and the window itself come from
// GameWindow, and each screen ends as a screenshot. The service is reached through a singleton, so
// the tests sign out first and put changed settings back. A screen must be closed before the next
// one is opened, or it would cover what is measured.
class PlayGamesWindow : public ::testing::TestWithParam<int>, protected GameWindow {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so a member initialiser may read
    // it.
    const int kH = GetParam();

    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
        OpenWindow("Glumhop play-games test", 11, kW, kH);
        std::string fontTrouble;
        ASSERT_TRUE(drawer->FontsReady(fontTrouble)) << fontTrouble;
        std::filesystem::create_directories(ShotDir());
        game->StepFrames(5);
    }
    // GoogleTest calls this even when SetUp skipped, so CloseWindow is also reached with no window
    // opened. The cloud save system is a singleton and would otherwise carry its state into the
    // next test.
    void TearDown() override {
        CloseWindow();
        GPG_CloudSaveSystem::ResetInstance();
    }
    static std::filesystem::path ShotDir() {
        return std::filesystem::path(GLUMHOP_BINARY_DIR) / "screens";
    }
    // Draws afresh first, because measuring ink leaves a frame that may lack a label's text. The
    // common height gets no suffix: "UI_Cloud" in "kr" gives UI_Cloud-kr.png at 1280 and
    // UI_Cloud-kr-960.png at 960.
    void Save(const std::string& name, const std::string& lang) {
        Draw();
        std::string file = name + "-" + lang;
        if (kH != 1280) file += "-" + std::to_string(kH);
        std::string error;
        EXPECT_TRUE(drawer->SaveScreenshot(ShotDir() / (file + ".png"), error)) << error;
    }
    // The cast is unchecked: it holds only while the backend is a LocalPlayGames.
    LocalPlayGames& Service() {
        return static_cast<LocalPlayGames&>(GameServiceManager::Instance()->Backend());
    }

    // The label's text must change enough pixels inside its box and none
    // outside it (a margin for the outline), and the box lies on the screen.
    void ExpectDrawnInItsBox(const std::string& path) {
        engine::Node* node = game->Host().FindNode(path);
        ASSERT_NE(node, nullptr) << path;
        ExpectLabelDrawnInItsBox(node->GetComponent<engine::Label>(), path, 30);
    }
    // Paths are relative to root. A missing node ends only the check of that one label, so the
    // remaining paths are still measured.
    void ExpectAllDrawn(const std::string& root, const std::vector<std::string>& paths) {
        for (const std::string& p : paths) ExpectDrawnInItsBox(root + "/" + p);
    }
};

// The sign-in dialog sets its labels as it shows: at 150 % they are all
// half as large again and still drawn inside their boxes.
TEST_P(PlayGamesWindow, TheSignInDialogsLabelsFollowTheLargestTextSize) {
    AccessSettings::SetTextSizePercent(150);
    Service().SignOut();
    // The name dialog is wanted only for this Login. The flag goes back off as soon as the dialog
    // is up, before an ASSERT below could leave the test with it still set.
    Service().Settings().askName = true;
    GameServiceManager::Instance()->Login(nullptr);
    game->StepFrames(1);
    Service().Settings().askName = false;
    game->Host().GetInput().QueueText("Mira");
    game->StepFrames(1);
    const std::vector<std::string> paths = {"TitleLabel", "HintLabel", "Field/NameLabel",
                                            "SignInButton/Label", "NotNowButton/Label"};
    for (const std::string& p : paths) {
        engine::Node* node = game->Host().FindNode("UI_PlayGamesSignIn/Window/" + p);
        ASSERT_NE(node, nullptr) << p;
        const auto* label = node->GetComponent<engine::Label>();
        // A base size of 0 would slip through the next check, since (0 * 150 + 50) / 100 is 0 in
        // whole numbers.
        EXPECT_NE(label->baseFontSize, 0) << p;
        // Adding 50 before the division rounds to the nearest size: a base of 25 gives 3800 / 100
        // = 38, where plain division would give 37.
        EXPECT_EQ(label->fontSize, (label->baseFontSize * 150 + 50) / 100) << p;
    }
    ExpectAllDrawn("UI_PlayGamesSignIn/Window", paths);
    Save("PlayGamesSignIn", "150");
    AccessSettings::SetTextSizePercent(100);
}

// Each language makes one full round that starts and ends in the lobby: sign in, board, toast,
// cloud screens. The second round relies on the first having closed everything.
TEST_P(PlayGamesWindow, EveryPlayGamesScreenDrawsItsLabelsInEnglishAndKorean) {
    const std::pair<platform::SystemLanguage, const char*> languages[] = {
        {platform::SystemLanguage::English, "en"}, {platform::SystemLanguage::Korean, "kr"}};
    for (const auto& [language, lang] : languages) {
        SCOPED_TRACE(lang);
        // Set before the round opens its first screen, so that every screen is opened in this
        // language.
        game->Host().Device().systemLanguage = language;
        const bool korean = language == platform::SystemLanguage::Korean;

        // The sign-in dialog over the lobby.
        Service().SignOut();
        Service().Settings().askName = true;
        GameServiceManager::Instance()->Login(nullptr);
        game->StepFrames(1);
        Service().Settings().askName = false;
        // The field may already hold a name, such as the one typed in the round before. The step
        // after the Backspaces keeps the erasing ahead of the new text.
        for (int i = 0; i < 20; ++i) game->Key(engine::Key::Backspace);
        game->StepFrames(1);
        game->Host().GetInput().QueueText(korean ? "미라" : "Mira");
        game->StepFrames(1);
        ExpectAllDrawn("UI_PlayGamesSignIn/Window", {"TitleLabel", "HintLabel", "Field/NameLabel",
                                                     "SignInButton/Label", "NotNowButton/Label"});
        Save("PlayGamesSignIn", lang);
        game->Key(engine::Key::Return);
        game->StepFrames(2);
        // The lobby's leaderboard button opens the board only for a signed-in player, so nothing
        // below could work without this.
        ASSERT_TRUE(Service().IsSignedIn());

        // The board: the leaderboard, then the achievements.
        for (int s : {1520, 87, 12345}) GameServiceManager::Instance()->UpdateLeaderBoardScore(s);
        DataManager::GetData().achievementInfo.UpdateData(UserDataContext::achievementTable(),
                                                          UserActionType::PLAY, 1);
        // Waits a second longer than a toast stays up, so one raised by the score or the
        // achievement is gone before the board is measured.
        game->StepSeconds(UI_PlayGamesToast::kShowSeconds + 1.0);
        game->Click("UI_Main/LeaderBoardButton");
        game->StepFrames(2);
        ExpectAllDrawn("UI_PlayGamesBoard/Window",
                       {"TitleLabel", "PlayerLabel", "LeaderboardTab/Label",
                        "AchievementsTab/Label", "Row1/RankLabel", "Row1/NameLabel",
                        "Row1/DetailLabel", "Row1/ValueLabel", "CloseButton/Label"});
        Save("PlayGamesLeaderboard", lang);
        // Right turns from the leaderboard tab to the achievements tab of the same window.
        game->Key(engine::Key::Right);
        game->StepFrames(1);
        std::vector<std::string> rows = {"TitleLabel", "PageLabel"};
        // The names of all eight rows are measured, but the detail and value only on the first
        // row.
        for (int k = 1; k <= 8; ++k) rows.push_back("Row" + std::to_string(k) + "/NameLabel");
        rows.push_back("Row1/DetailLabel");
        rows.push_back("Row1/ValueLabel");
        ExpectAllDrawn("UI_PlayGamesBoard/Window", rows);
        Save("PlayGamesAchievements", lang);
        game->Key(engine::Key::Escape);
        game->StepFrames(2);

        // The unlock toast, once slid in.
        LocalPlayGames::Presenters().unlocked("achievement_gotta_get_them_all");
        game->StepSeconds(0.5);
        ExpectAllDrawn("UI_PlayGamesToast/Card", {"HeadLabel", "NameLabel"});
        Save("PlayGamesToast", lang);
        // Lets the toast run out, so it does not lie over the cloud dialog.
        game->StepSeconds(UI_PlayGamesToast::kShowSeconds + 1.0);

        // The cloud dialog, then the saved-game screen with one game listed.
        std::filesystem::create_directories(Service().CloudFolder());
        SavedGameMetadata meta;
        // Saved under the save system's own name, straight into the service's folder. The second
        // round writes the same path again, so the list still has one game. The fixed time keeps
        // the date shown from following the day of the run.
        meta.filename = GPG_CloudSaveSystem::m_saveName;
        meta.lastModifiedUnix = 1766620800;
        // The save's content is just the two bytes of an empty JSON object; the labels below need
        // only the entry and its metadata.
        ASSERT_TRUE(platform::WriteFileAtomically(Service().SavePath(meta.filename),
                                                  LocalPlayGames::EncodeSave(meta, {'{', '}'})));
        QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_CloudAlarm);
        QXUtil::Send<GameEventType::ViewAlarm_CloudSave>();
        game->StepFrames(2);
        ExpectAllDrawn("UI_CloudAlarm/Window",
                       {"TitleLabel", "ContentLabel", "ConfirmButton/Label", "BackButton/Label"});
        Save("UI_CloudAlarm", lang);
        // Confirm opens the saved-game screen on top of the dialog, which is why two Escapes
        // follow.
        game->Click("UI_CloudAlarm/Window/ConfirmButton");
        game->StepFrames(3);
        ExpectAllDrawn("UI_Cloud/Window", {"TitleLabel", "GameRow/NameLabel", "GameRow/DateLabel",
                                           "DeleteButton/Label", "NewButton/Label", "FolderLabel",
                                           "BackButton/Label"});
        Save("UI_Cloud", lang);
        game->Key(engine::Key::Escape);  // the saved-game screen
        game->StepFrames(2);
        game->Key(engine::Key::Escape);  // the dialog
        game->StepFrames(2);
        // The next round clicks a button of the lobby, so the lobby has to be back by now.
        ASSERT_TRUE(game->Host().FindNode("UI_Main")->ActiveSelf());
    }
}

// The common shape, the squarest (3:4) and the tallest.
INSTANTIATE_TEST_SUITE_P(Shapes, PlayGamesWindow, ::testing::Values(1280, 960, 1560));

}  // namespace
}  // namespace glumhop::test
