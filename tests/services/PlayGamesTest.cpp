// The play-games service through Glumhop's own desktop service: cloud saves
// and loads driven from the cloud dialog and the saved-game screen, the
// leaderboard's sign-in, achievements and the score post, each on a real game
// in a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "platform/AtomicFile.h"
#include "services/GPGSIds.h"
#include "services/GPG_CloudSaveSystem.h"
#include "services/GameServiceManager.h"
#include "services/LocalPlayGames.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"
#include "ui/UI_CloudAlarm.h"
#include "ui/UI_PlayGamesBoard.h"
#include "ui/UI_PlayGamesSignIn.h"
#include "ui/UI_PlayGamesToast.h"

namespace glumhop::test {
namespace {

// Drives the running game the way a player would, by events, clicks and keys, then steps frames so
// that the service's answers can arrive before anything is checked. Results are read from three
// places: the alert events the game sent, the saved-game files on disk, and the record in memory
// or in the preferences. Alerts are compared by caption key, so the tests do not depend on the
// wording of a message. The fixture owns one game at a time, and the service's default settings
// have to be in place before that game is built. The last tests need no screens and call the
// service's own classes directly.
std::string Caption(const char* key) {
    return TableManager::Instance()->GetCaption(key);
}

class PlayGames : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    // The game goes first, while the cloud save instance it may still use exists. The default
    // settings are static, so they are put back to keep one test's cloud folder out of the next.
    void TearDown() override {
        game.reset();
        GPG_CloudSaveSystem::ResetInstance();
        LocalPlayGames::SetDefaultSettings(PlayGamesSettings{});
    }

    // A game on a fresh data folder, in the lobby; saved games in `cloud`
    // when given.
    void Open(const std::filesystem::path& cloud = {}) {
        // Tests call Open() again to get a second game. Without this reset the assignment below
        // would build the new harness while the old one was still alive.
        game.reset();
        GPG_CloudSaveSystem::ResetInstance();
        // The start's sign-in fails without asking, so the lobby opens;
        // later sign-ins ask for a name.
        PlayGamesSettings settings;
        settings.cloudFolder = cloud;
        LocalPlayGames::SetDefaultSettings(settings);
        game = std::make_unique<GameHarness>(5);
        game->StepFrames(5);
        ASSERT_TRUE(game->Host().FindNode("UI_Main")->ActiveSelf());
        // Set on the running service, not on the defaults, and only after the start has finished;
        // set earlier, it would make the start's own sign-in ask for a name.
        Service().Settings().askName = true;
    }

    // The cast is unchecked and relies on the desktop service being the backend. The backend is
    // looked up on each call, so after another Open() call this again instead of keeping the
    // reference.
    LocalPlayGames& Service() {
        return static_cast<LocalPlayGames&>(GameServiceManager::Instance()->Backend());
    }

    // Gives the alert texts in the order they were sent since the events were last cleared. The
    // text is the first argument of each event.
    std::vector<std::string> Alerts() const {
        std::vector<std::string> out;
        for (const auto& e : game->EventsOf(GameEventType::ShowAlertMessage))
            out.push_back(e["args"][0].get<std::string>());
        return out;
    }

    // The settings screen's cloud button: the dialog, then its direction.
    void OpenDialog(bool save) {
        QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_CloudAlarm);
        if (save) {
            QXUtil::Send<GameEventType::ViewAlarm_CloudSave>();
        } else {
            QXUtil::Send<GameEventType::ViewAlarm_CloudLoad>();
        }
        game->StepFrames(1);
    }

    // Confirms the dialog and, when the saved-game screen opens, clicks
    // `pick` on it; then lets every answer arrive.
    void Confirm(const std::string& pick) {
        // Earlier alerts are dropped here, so after Confirm() a test sees only what this one
        // confirmation caused.
        game->ClearEvents();
        game->Click("UI_CloudAlarm/Window/ConfirmButton");
        game->StepFrames(3);
        if (!pick.empty()) {
            // A failed ASSERT returns from this helper only, and the macro needs a void function,
            // which is why the helpers that use it return nothing.
            ASSERT_NE(game->Host().FindNode("UI_Cloud/Window/" + pick), nullptr) << pick;
            game->Click("UI_Cloud/Window/" + pick);
        }
        game->StepFrames(5);
    }

    void WriteSave(const std::string& name, const std::string& text) {
        // The folder may not exist yet when a test plants a file before the service has saved
        // anything.
        std::filesystem::create_directories(Service().CloudFolder());
        SavedGameMetadata meta;
        meta.filename = name;
        // A fixed time keeps the planted file the same from run to run.
        meta.lastModifiedUnix = 1700000000;
        // Encoding goes through the service's own function, so planted files follow its format.
        // Tests that need a broken file write the raw text themselves.
        ASSERT_TRUE(platform::WriteFileAtomically(
            Service().SavePath(name),
            LocalPlayGames::EncodeSave(meta, {text.begin(), text.end()})));
    }

    // A file that cannot be read, one that does not decode and one that holds no bytes all give an
    // empty string. Tests that care whether the file is there ask the file system instead.
    std::string ReadSave(const std::string& name) {
        const auto text = platform::ReadWholeFile(Service().SavePath(name), 1u << 20);
        if (!text) return {};
        const auto bytes = LocalPlayGames::DecodeSave(*text);
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(PlayGames, ASaveWritesTheOneSavedGameWhicheverEntryIsPickedWithTheRecordAsItIsNow) {
    // SignInAs skips the name dialog, so confirming leads straight to the saved-game screen.
    Service().SignInAs("Mira");
    WriteSave("old_slot", "not this one");
    DataManager::GetData().commonInfo.coin = 111;
    OpenDialog(true);
    Confirm("GameRow");  // the listed entry, another saved game
    EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0015")});
    EXPECT_EQ(ReadSave("old_slot"), "not this one");
    // The picked row was old_slot, yet the record lands under the fixed save name; the pick does
    // not choose the target.
    EXPECT_EQ(ReadSave(GPG_CloudSaveSystem::m_saveName), *DataManager::GetUserDataString());

    // A later save of the same process takes the record of that moment.
    DataManager::GetData().commonInfo.coin = 222;
    // The dialog is still open after the first save, so it can be confirmed again without
    // OpenDialog().
    Confirm("NewButton");
    EXPECT_EQ(ReadSave(GPG_CloudSaveSystem::m_saveName), *DataManager::GetUserDataString());
    // The comparison above would also hold if both texts still carried 111, so the new amount is
    // looked for by itself.
    EXPECT_NE(ReadSave(GPG_CloudSaveSystem::m_saveName).find("\"coin\":222"), std::string::npos);
}

TEST_F(PlayGames, AFailedWriteFollowsTheSavingMessageWithTheFailure) {
    Service().SignInAs("Mira");
    Service().Settings().failWrite = true;
    OpenDialog(true);
    Confirm("NewButton");
    // warning_0015 is sent before the result of the write is known. A good save shows it alone; a
    // failed one adds warning_0017 after it, so the order matters here.
    EXPECT_EQ(Alerts(),
              (std::vector<std::string>{Caption("warning_0015"), Caption("warning_0017")}));
    EXPECT_FALSE(std::filesystem::exists(Service().SavePath(GPG_CloudSaveSystem::m_saveName)));
}

TEST_F(PlayGames, AFailedOpenIsALoadFailureInBothDirections) {
    Service().SignInAs("Mira");
    WriteSave(GPG_CloudSaveSystem::m_saveName, "{}");
    Service().Settings().failOpen = true;
    OpenDialog(true);
    Confirm("GameRow");
    // The save stops at the open, before the saving message, so warning_0015 is absent and the
    // "{}" on disk stays as planted.
    EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0018")});
    EXPECT_EQ(ReadSave(GPG_CloudSaveSystem::m_saveName), "{}");
    OpenDialog(false);
    Confirm("GameRow");
    // failOpen is still set from the first half. Confirm() cleared the earlier alert, so this one
    // belongs to the load.
    EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0018")});
}

// Loads that cannot give a record: each says the load failed and leaves the
// record in use (and the stored one) as they were.
TEST_F(PlayGames, ALoadThatGivesNoRecordFailsAndKeepsTheRecord) {
    struct Case {
        const char* name;
        std::string file;  // the saved game's file; empty: a game with no data
        bool failRead;
        bool emptyData;
    };
    const std::vector<Case> cases = {
        {"a game that holds no data", "", false, true},
        {"a read that fails", "", true, false},
        {"a file that is no saved game", "{\"data\": 12", false, false},
        {"bytes that are no Base64", "{\"data\": \"@@@\"}", false, false},
        {"a text that is no record", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new game, so failure flags, alerts and the record of one row cannot leak
        // into the next.
        Open();
        Service().SignInAs("Mira");
        // This row needs a file that decodes properly and fails only when its content is read as a
        // record, so "hello" goes through the encoder instead of the raw file column.
        if (std::string(c.name) == "a text that is no record") {
            WriteSave(GPG_CloudSaveSystem::m_saveName, "hello");
        } else {
            WriteSave(GPG_CloudSaveSystem::m_saveName, "{}");
            if (!c.file.empty()) {
                // Replaces the valid file with raw text, bypassing the encoder, which could not
                // produce these broken contents.
                ASSERT_TRUE(platform::WriteFileAtomically(
                    Service().SavePath(GPG_CloudSaveSystem::m_saveName), c.file));
            }
        }
        Service().Settings().failRead = c.failRead;
        Service().Settings().emptyData = c.emptyData;
        // A fresh record has 0 coins, so 55 would be lost if a failed load reset or replaced it.
        // The record is stored before the snapshot is taken, so the preferences can be compared as
        // well.
        DataManager::GetData().commonInfo.coin = 55;
        DataManager::SetUserData();
        const std::string stored = QXUtil::Prefs_Get(PrefsKey::UserData, std::string());
        OpenDialog(false);
        Confirm("GameRow");
        EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0018")});
        EXPECT_EQ(DataManager::GetData().commonInfo.coin, 55);
        EXPECT_EQ(QXUtil::Prefs_Get(PrefsKey::UserData, std::string()), stored);
    }
}

// Saved on one computer, loaded on another with a fresh data folder that
// shares the saved-game folder (a synced one).
TEST_F(PlayGames, ARecordSavedToTheFolderLoadsOnAFreshDataFolder) {
    // Declared outside both games so that it outlives the second Open(), which replaces the data
    // folder but is given the same cloud folder.
    TempDir cloud;
    Open(cloud.Path());
    Service().SignInAs("Mira");
    auto& mine = DataManager::GetData().commonInfo;
    mine.coin = 1234;
    mine.highScore = 5678;
    OpenDialog(true);
    Confirm("NewButton");
    // The file name is spelled out instead of taken from SavePath(), so a change to the name or
    // the extension fails here; such a change would leave existing saves unfound.
    ASSERT_TRUE(std::filesystem::exists(cloud.Path() / "game_save_name.glumsave"));

    Open(cloud.Path());
    // Starting from 0 shows that the 1234 checked later can only have come from the saved game.
    EXPECT_EQ(DataManager::GetData().commonInfo.coin, 0);
    Service().SignInAs("Mira");
    OpenDialog(false);
    // These are the steps of Confirm() written out, because the create button has to be inspected
    // between the screen opening and the pick.
    game->ClearEvents();
    game->Click("UI_CloudAlarm/Window/ConfirmButton");
    game->StepFrames(3);
    engine::Node* create = game->Host().FindNode("UI_Cloud/Window/NewButton");
    ASSERT_NE(create, nullptr);
    EXPECT_FALSE(create->ActiveSelf()) << "a load offers no new saved game";
    game->Click("UI_Cloud/Window/GameRow");
    game->StepFrames(5);
    EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0016")});
    EXPECT_EQ(DataManager::GetData().commonInfo.coin, 1234);
    EXPECT_EQ(DataManager::GetData().commonInfo.highScore, 5678);
    EXPECT_NE(QXUtil::Prefs_Get(PrefsKey::UserData, std::string()).find("\"coin\":1234"),
              std::string::npos)
        << "the loaded record is stored";
}

TEST_F(PlayGames, ClosingTheSavedGameScreenDoesNothing) {
    Service().SignInAs("Mira");
    OpenDialog(true);
    game->Click("UI_CloudAlarm/Window/ConfirmButton");
    game->StepFrames(3);
    // If the screen had not opened, Escape would act on whatever else was on top and the checks
    // below would prove nothing.
    ASSERT_NE(game->Host().FindNode("UI_Cloud"), nullptr);
    game->ClearEvents();
    game->Key(engine::Key::Escape);  // the back key closes the top screen
    game->StepFrames(5);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(std::filesystem::exists(Service().SavePath(GPG_CloudSaveSystem::m_saveName)));
    // Only the top screen closes; the cloud dialog under it stays, so the player can confirm
    // again.
    EXPECT_TRUE(game->Host().FindNode("UI_CloudAlarm")->ActiveSelf());
}

TEST_F(PlayGames, TheDeleteButtonRemovesTheListedGame) {
    Service().SignInAs("Mira");
    WriteSave(GPG_CloudSaveSystem::m_saveName, "{}");
    OpenDialog(false);
    game->Click("UI_CloudAlarm/Window/ConfirmButton");
    game->StepFrames(3);
    game->Click("UI_Cloud/Window/DeleteButton");
    game->StepFrames(2);
    EXPECT_FALSE(std::filesystem::exists(Service().SavePath(GPG_CloudSaveSystem::m_saveName)));
    // The row's node survives the deletion and is only switched off, with the empty label taking
    // its place.
    EXPECT_FALSE(game->Host().FindNode("UI_Cloud/Window/GameRow")->ActiveSelf());
    EXPECT_TRUE(game->Host().FindNode("UI_Cloud/Window/EmptyLabel")->ActiveSelf());
}

// A declined or failed sign-in leaves the dialog done, with its failure.
TEST_F(PlayGames, AFailedSignInForTheCloudTurnsTheDialogToDone) {
    // Both directions end in the same dialog state and differ only in the alert: warning_0017 for
    // a save, warning_0018 for a load.
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "load");
        Open();
        OpenDialog(save);
        game->ClearEvents();
        game->Click("UI_CloudAlarm/Window/ConfirmButton");
        game->StepFrames(2);
        auto* dialog = game->Host().FindObjectOfType<UI_PlayGamesSignIn>();
        ASSERT_NE(dialog, nullptr) << "the sign-in asks for a name";
        game->Key(engine::Key::Escape);  // not now
        game->StepFrames(3);
        auto* alarm = game->Host().FindNode("UI_CloudAlarm")->GetComponent<UI_CloudAlarm>();
        EXPECT_EQ(alarm->AlarmType, GameEventType::Cloud_DONE);
        EXPECT_EQ(alarm->backLabel->text, Caption("btn_0023"));
        EXPECT_EQ(alarm->titleLabel->text, Caption("warning_0014"));
        EXPECT_EQ(Alerts(),
                  std::vector<std::string>{Caption(save ? "warning_0017" : "warning_0018")});
        // The saved-game screen is not even created when the sign-in fails.
        EXPECT_EQ(game->Host().FindNode("UI_Cloud"), nullptr);
        EXPECT_TRUE(game->Host().FindNode("UI_CloudAlarm")->ActiveSelf())
            << "the back key went to the sign-in, not to the dialog below";
    }
}

TEST_F(PlayGames, TheLeaderboardOpensRightAfterASignInWithoutASecondPress) {
    game->Click("UI_Main/LeaderBoardButton");
    game->StepFrames(2);
    ASSERT_NE(game->Host().FindObjectOfType<UI_PlayGamesSignIn>(), nullptr);
    // The board has to wait for the sign-in's answer, so at this point only the name dialog may
    // exist.
    EXPECT_EQ(game->Host().FindObjectOfType<UI_PlayGamesBoard>(), nullptr);
    // Twenty presses exceed the 16 characters a name may have, so whatever the field starts with
    // is gone before "Jo" is typed. The frame after them lets the deletions be handled before the
    // text is queued.
    for (int i = 0; i < 20; ++i) game->Key(engine::Key::Backspace);
    game->StepFrames(1);
    game->Host().GetInput().QueueText("Jo");
    game->StepFrames(1);
    game->Key(engine::Key::Return);
    game->StepFrames(3);
    EXPECT_TRUE(Service().IsSignedIn());
    EXPECT_EQ(Service().DisplayName(), "Jo");
    auto* board = game->Host().FindObjectOfType<UI_PlayGamesBoard>();
    // No second click was made: the press that led to the sign-in also opens the board once it
    // succeeds.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->playerLabel->text, Caption("pgs_0012") + " Jo");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(PlayGames, ADeclinedSignInForTheLeaderboardShowsThePlatformsWarning) {
    game->Click("UI_Main/LeaderBoardButton");
    game->StepFrames(2);
    game->Click("UI_PlayGamesSignIn/Window/NotNowButton");
    game->StepFrames(3);
    EXPECT_FALSE(Service().IsSignedIn());
    EXPECT_EQ(game->Host().FindObjectOfType<UI_PlayGamesBoard>(), nullptr);
    EXPECT_EQ(Alerts(), std::vector<std::string>{Caption("warning_0002")});
    EXPECT_TRUE(game->Host().FindNode("UI_Main")->ActiveSelf());
}

TEST_F(PlayGames, AnAchievementReachedSignedOutIsReportedAtALaterCountOnceSignedIn) {
    const std::string code = GPGSIds::achievement_just_getting_started;  // one run played
    auto& achievements = DataManager::GetData().achievementInfo;
    const auto& table = UserDataContext::achievementTable();
    // This count reaches the achievement while signed out. It must not be marked as submitted, or
    // the later count would have no reason to report it.
    achievements.UpdateData(table, UserActionType::PLAY, 1);
    game->StepFrames(2);
    EXPECT_FALSE(achievements.IsAlreadySubmit(code));
    EXPECT_FALSE(Service().IsUnlocked(code));

    Service().SignInAs("Mira");
    // Reporting happens when a count is updated, so one more run is counted after the sign-in.
    achievements.UpdateData(table, UserActionType::PLAY, 1);
    game->StepFrames(2);
    EXPECT_TRUE(achievements.IsAlreadySubmit(code));
    EXPECT_TRUE(Service().IsUnlocked(code));
    auto* toast = game->Host().FindObjectOfType<UI_PlayGamesToast>();
    ASSERT_NE(toast, nullptr) << "the unlock is announced";
    EXPECT_EQ(toast->nameLabel->text, Caption("pgs_0101"));
    // One second more than the show time, so the toast has surely ended. The same object is asked
    // again, since it hides instead of being destroyed.
    game->StepSeconds(UI_PlayGamesToast::kShowSeconds + 1.0);
    EXPECT_FALSE(toast->Showing());

    // Kept in the data folder: a new service on it knows the unlock.
    LocalPlayGames again(game->DataDir(), PlayGamesSettings{});
    // The first service is still running, so this one can only know the unlock and the name if
    // they were already written to disk when they changed.
    again.Initialize({true, false});
    EXPECT_TRUE(again.IsUnlocked(code));
    EXPECT_TRUE(again.IsSignedIn());
    EXPECT_EQ(again.DisplayName(), "Mira");
}

TEST_F(PlayGames, TheScoreGoesToTheFirstLeaderboardRowAndNowhereWithoutOne) {
    Service().SignInAs("Mira");
    GameServiceManager::Instance()->UpdateLeaderBoardScore(321);
    GameServiceManager::Instance()->UpdateLeaderBoardScore(900);
    ASSERT_EQ(Service().Scores().size(), 2u);
    // 321 was posted first, but the later and higher 900 leads the list.
    EXPECT_EQ(Service().Scores()[0].score, 900);
    EXPECT_EQ(Service().Scores()[0].name, "Mira");

    auto& rows = TableManager::Instance()->GetData()->achievement_list;
    // rows refers to the shared table itself, so a copy is kept to undo the removal below.
    const auto kept = rows;
    // Null entries are tested before use and stay in the list; only leaderboard rows go.
    std::erase_if(rows, [](const auto& r) { return r && r->ach_group == GroupType::LEADERBOARD; });
    GameServiceManager::Instance()->UpdateLeaderBoardScore(5000);
    // The table is restored right after the one call that needs it without the row, so nothing
    // later sees it incomplete.
    rows = kept;
    EXPECT_EQ(Service().Scores().size(), 2u);
}

TEST_F(PlayGames, AnUnreadableProfileIsKeptAsideAndAFreshOneStarts) {
    TempDir folder;
    ASSERT_TRUE(platform::WriteFileAtomically(folder.Path() / LocalPlayGames::kStateFile, "{oops"));
    LocalPlayGames service(folder.Path(), PlayGamesSettings{});
    service.Initialize({true, false});
    EXPECT_FALSE(service.IsSignedIn());
    // Initialize must clear the state file's name, so that the sign-in below can write a new
    // profile there. The second service then reads that profile back.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / LocalPlayGames::kStateFile));
    service.SignInAs("Ana");
    LocalPlayGames again(folder.Path(), PlayGamesSettings{});
    again.Initialize({true, false});
    EXPECT_EQ(again.DisplayName(), "Ana");
}

TEST(PlayGamesNames, TheDialogTakesATrimmedPrintableNameOfLimitedLength) {
    EXPECT_EQ(LocalPlayGames::CleanName("  Mira  "), "Mira");
    // Control characters are removed, not turned into spaces, while a space inside a name is kept,
    // as the Korean name shows.
    EXPECT_EQ(LocalPlayGames::CleanName("a\tb\nc"), "abc");
    EXPECT_EQ(LocalPlayGames::CleanName("   "), "");
    // The limit counts characters, not bytes: this name has 8 characters but takes 22 bytes in
    // UTF-8, and it still comes back whole under the limit of 16.
    EXPECT_EQ(LocalPlayGames::CleanName("글럼홉 플레이어"), "글럼홉 플레이어");
    // A name that is too long is cut, not refused.
    EXPECT_EQ(LocalPlayGames::CleanName(std::string(40, 'x')), std::string(16, 'x'));
    // The byte 0xff cannot occur in UTF-8, so it is dropped and the rest of the name is kept.
    EXPECT_EQ(LocalPlayGames::CleanName("ok\xff"), "ok");
}

TEST(PlayGamesSettingsTest, FailuresAreNamedOneByOne) {
    PlayGamesSettings s;
    // One object takes all five names in turn, so each call must add its flag without clearing
    // those set before. An unknown name gives false.
    for (const char* what : {"signin", "open", "write", "read", "empty"}) EXPECT_TRUE(s.Fail(what));
    EXPECT_TRUE(s.failSignIn && s.failOpen && s.failWrite && s.failRead && s.emptyData);
    EXPECT_FALSE(s.Fail("network"));
}

}  // namespace
}  // namespace glumhop::test
