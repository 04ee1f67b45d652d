// The cloud dialog's modes and the desktop play-games service's own windows
// (sign-in, board), by mouse and by keyboard, on a real game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/EnumNames.h"
#include "core/GameEventLayout.h"
#include "core/KeyBindings.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "data/UserDataContext.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "services/GPGSIds.h"
#include "services/GPG_CloudSaveSystem.h"
#include "services/GameServiceManager.h"
#include "services/LocalPlayGames.h"
#include "support/GameHarness.h"
#include "ui/UI_CloudAlarm.h"
#include "ui/UI_PlayGamesBoard.h"
#include "ui/UI_PlayGamesSignIn.h"
#include "ui/UI_PlayGamesToast.h"

namespace glumhop::test {
namespace {

// Expected texts come from the caption table by key, so the tests pin which caption a screen shows
// and not its wording: rewording a caption leaves them passing, while showing another key's text
// fails them.
std::string Caption(const char* key) {
    return TableManager::Instance()->GetCaption(key);
}

// A new game for each test, stepped a few frames before the body runs so the lobby is up. The
// tests then send events, keys or clicks and step again before reading nodes, because screens
// opened or closed by input are checked after the frames that handle it.
class PlayGamesScreens : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>(3);
        game->StepFrames(5);
    }
    // The game goes down before the cloud save singleton is reset, so nothing in the game outlives
    // the instance it may have used. Resetting an already empty pointer does nothing, which lets a
    // test end the game itself.
    void TearDown() override {
        game.reset();
        GPG_CloudSaveSystem::ResetInstance();
    }
    // The cast is unchecked: it holds only while the game manager's backend is the desktop
    // service. With another backend behind it, using the result would be undefined.
    LocalPlayGames& Service() {
        return static_cast<LocalPlayGames&>(GameServiceManager::Instance()->Backend());
    }
    std::unique_ptr<GameHarness> game;
};

TEST_F(PlayGamesScreens, TheCloudDialogTakesTheTextsOfEachMode) {
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_CloudAlarm);
    game->StepFrames(1);
    auto* alarm = game->Host().FindNode("UI_CloudAlarm")->GetComponent<UI_CloudAlarm>();
    struct Mode {
        GameEventType event;
        const char* title;
        const char* content;
        const char* confirm;
        const char* back;
    };
    // Done keeps the texts of the mode before it and only renames the back
    // button.
    const Mode modes[] = {
        {GameEventType::ViewAlarm_CloudLoad, "warning_0014", "warning_0020", "btn_0021",
         "btn_0002"},
        {GameEventType::ViewAlarm_CloudSave, "warning_0014", "warning_0019", "btn_0020",
         "btn_0002"},
        {GameEventType::Cloud_DONE, "warning_0014", "warning_0019", "btn_0020", "btn_0023"},
    };
    // The rows run in order on one dialog. The last row expects "warning_0019" and "btn_0020"
    // because the save row ran just before it; put after the load row it would have to expect
    // "warning_0020" and "btn_0021".
    for (const Mode& m : modes) {
        SCOPED_TRACE(std::string(EnumName(m.event)));
        // The event is a template argument and must be known at compile time, so the row's value
        // can't be passed to Send directly. A new row needs its own branch here, or nothing is
        // sent and the dialog stays in the previous mode.
        if (m.event == GameEventType::ViewAlarm_CloudLoad)
            QXUtil::Send<GameEventType::ViewAlarm_CloudLoad>();
        if (m.event == GameEventType::ViewAlarm_CloudSave)
            QXUtil::Send<GameEventType::ViewAlarm_CloudSave>();
        if (m.event == GameEventType::Cloud_DONE) QXUtil::Send<GameEventType::Cloud_DONE>();
        EXPECT_EQ(alarm->AlarmType, m.event);
        EXPECT_EQ(alarm->titleLabel->text, Caption(m.title));
        EXPECT_EQ(alarm->contentLabel->text, Caption(m.content));
        EXPECT_EQ(alarm->confirmLabel->text, Caption(m.confirm));
        EXPECT_EQ(alarm->backLabel->text, Caption(m.back));
        // In the done mode the confirm button is hidden while its label keeps the old text, so the
        // label check above still applies to it.
        EXPECT_EQ(alarm->confirmButton->ActiveSelf(), m.event != GameEventType::Cloud_DONE);
    }
    // Done: Return is the back button.
    game->Key(engine::Key::Return);
    game->StepFrames(2);
    EXPECT_FALSE(game->Host().FindNode("UI_CloudAlarm")->ActiveSelf());
    EXPECT_TRUE(game->Host().FindNode("UI_Main")->ActiveSelf());
}

TEST_F(PlayGamesScreens, TheSignInTakesNoEmptyNameAndErasesWholeCharacters) {
    Service().Settings().askName = true;
    // Two flags, so that no answer yet can be told from an answer of false.
    bool answered = false, signedIn = false;
    GameServiceManager::Instance()->Login([&](bool ok) {
        answered = true;
        signedIn = ok;
    });
    game->StepFrames(1);
    auto* dialog = game->Host().FindObjectOfType<UI_PlayGamesSignIn>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Name(), LocalPlayGames::SystemUserName()) << "offered from the system";
    while (!dialog->Name().empty()) dialog->Erase();
    // Return on an empty name must leave the login pending: the callback stays silent and the hint
    // tells the player why.
    game->Key(engine::Key::Return);
    game->StepFrames(2);
    EXPECT_FALSE(answered) << "an empty name does not sign in";
    EXPECT_EQ(dialog->hintLabel->text, Caption("pgs_0005"));
    // Each of these two characters takes three bytes in UTF-8. One Erase has to cut the six bytes
    // to three; cutting a single byte would leave a broken character.
    dialog->Type("글럼");
    dialog->Erase();
    EXPECT_EQ(dialog->Name(), "글");
    // The label shows a bar after the name that is not part of Name(), so it doesn't end up in the
    // display name checked below.
    EXPECT_EQ(dialog->nameLabel->text, "글|");
    game->Key(engine::Key::Return);
    game->StepFrames(2);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(Service().DisplayName(), "글");
    EXPECT_EQ(game->Host().FindObjectOfType<UI_PlayGamesSignIn>(), nullptr);
}

TEST_F(PlayGamesScreens, TheBoardTurnsTabsAndPagesByKeyAndTheBackKeyClosesOnlyIt) {
    Service().SignInAs("Mira");
    // Sent out of order to show the sorting: the rows read 900, 120, 40, and the fourth row,
    // having no score, is hidden.
    for (int s : {40, 900, 120}) GameServiceManager::Instance()->UpdateLeaderBoardScore(s);
    // One play is enough to unlock the first achievement, so the first two rows of the other tab
    // carry different detail captions.
    DataManager::GetData().achievementInfo.UpdateData(UserDataContext::achievementTable(),
                                                      UserActionType::PLAY, 1);
    game->Click("UI_Main/LeaderBoardButton");
    game->StepFrames(2);
    auto* board = game->Host().FindObjectOfType<UI_PlayGamesBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->ShowingAchievements());
    EXPECT_EQ(board->rows[0].nameLabel->text, "Mira");
    EXPECT_EQ(board->rows[0].valueLabel->text, "900");
    EXPECT_EQ(board->rows[2].valueLabel->text, "40");
    EXPECT_FALSE(board->rows[3].node->ActiveSelf());
    EXPECT_FALSE(board->prevButton->ActiveSelf());

    game->Key(engine::Key::Right);
    game->StepFrames(1);
    ASSERT_TRUE(board->ShowingAchievements());
    EXPECT_EQ(board->titleLabel->text, Caption("pgs_0011"));
    EXPECT_EQ(board->rows[0].nameLabel->text, Caption("pgs_0101"));
    EXPECT_EQ(board->rows[0].detailLabel->text, Caption("pgs_0015"));
    EXPECT_EQ(board->rows[1].detailLabel->text, Caption("pgs_0014"));
    const int pages = board->PageCount();
    // Division rounded up, so a partly filled last page counts. With 11 entries and 5 rows, for
    // example, (11 + 4) / 5 gives 3 pages.
    EXPECT_EQ(pages,
              static_cast<int>((GPGSIds::kAchievements.size() + UI_PlayGamesBoard::kRows - 1) /
                               UI_PlayGamesBoard::kRows));
    // From the first page, pages - 1 presses reach the last one; the three left over must change
    // nothing.
    for (int i = 0; i < pages + 2; ++i) game->Key(engine::Key::Down);
    game->StepFrames(1);
    EXPECT_EQ(board->Page(), pages - 1) << "the last page, and no further";
    // The last page starts at entry (pages - 1) * kRows: with 3 pages of 5 rows, that is index 10.
    EXPECT_EQ(
        board->rows[0].nameLabel->text,
        Caption(std::string(GPGSIds::kAchievements[static_cast<std::size_t>(
                                                       (pages - 1) * UI_PlayGamesBoard::kRows)]
                                .captionKey)
                    .c_str()));
    game->Key(engine::Key::Up);
    game->StepFrames(1);
    EXPECT_EQ(board->Page(), pages - 2);
    game->Key(engine::Key::Left);
    game->StepFrames(1);
    EXPECT_FALSE(board->ShowingAchievements());

    game->Key(engine::Key::Escape);
    game->StepFrames(2);
    EXPECT_EQ(game->Host().FindObjectOfType<UI_PlayGamesBoard>(), nullptr);
    EXPECT_TRUE(game->Host().FindNode("UI_Main")->ActiveSelf());
    // The quit window may not exist at all, which counts as not shown, so the node is tested
    // before its state.
    EXPECT_FALSE(game->Host().FindNode("UI_GameQuit") &&
                 game->Host().FindNode("UI_GameQuit")->ActiveSelf())
        << "the back key closed the board, not the lobby";
}

// The windows' back keys are the player's: rebound from Esc to Q and Up,
// Esc no longer answers, Up does, and Q typed into the name stays a letter.
TEST_F(PlayGamesScreens, TheWindowsBackKeysFollowTheBindingsAndTypedLettersStayText) {
    KeyBindings rebound = KeyBindings::Defaults();
    // Both slots of the action are replaced; binding just one would leave the other default key
    // working as back.
    ASSERT_EQ(rebound.Bind(InputAction::Back, 0, engine::Key::Q), KeyBindings::BindResult::Bound);
    ASSERT_EQ(rebound.Bind(InputAction::Back, 1, engine::Key::Up), KeyBindings::BindResult::Bound);
    KeyBindings::Store(rebound);

    Service().Settings().askName = true;
    int answers = 0;
    // Starts as true, so the false expected at the end can come only from the callback.
    bool signedIn = true;
    GameServiceManager::Instance()->Login([&](bool ok) {
        ++answers;
        signedIn = ok;
    });
    game->StepFrames(1);
    auto* dialog = game->Host().FindObjectOfType<UI_PlayGamesSignIn>();
    ASSERT_NE(dialog, nullptr);
    while (!dialog->Name().empty()) dialog->Erase();
    game->Key(engine::Key::Escape);
    game->StepFrames(2);
    EXPECT_EQ(answers, 0) << "Esc is no longer a back key";
    // A typed letter reaches the game twice, as text and as a key press. Both are sent, since the
    // dialog must take the text and ignore that the same key is bound to back.
    game->Host().GetInput().QueueText("Q");
    game->Key(engine::Key::Q);
    game->StepFrames(2);
    EXPECT_EQ(answers, 0) << "a bound letter types";
    EXPECT_EQ(dialog->Name(), "Q");
    // Up produces no text, so here it acts as back and answers the login once, with false.
    game->Key(engine::Key::Up);
    game->StepFrames(2);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(signedIn);
    EXPECT_EQ(game->Host().FindObjectOfType<UI_PlayGamesSignIn>(), nullptr);

    Service().SignInAs("Mira");
    game->Click("UI_Main/LeaderBoardButton");
    game->StepFrames(2);
    ASSERT_NE(game->Host().FindObjectOfType<UI_PlayGamesBoard>(), nullptr);
    game->Key(engine::Key::Escape);
    game->StepFrames(2);
    EXPECT_NE(game->Host().FindObjectOfType<UI_PlayGamesBoard>(), nullptr);
    // The board has no name to type into, so the same Q that was a letter in the dialog closes it.
    game->Key(engine::Key::Q);
    game->StepFrames(2);
    EXPECT_EQ(game->Host().FindObjectOfType<UI_PlayGamesBoard>(), nullptr);
    EXPECT_TRUE(game->Host().FindNode("UI_Main")->ActiveSelf());
}

// The toast takes no keys: the screen under it keeps them.
TEST_F(PlayGamesScreens, TheScreenBelowKeepsItsKeysWhileAnUnlockIsAnnounced) {
    Service().SignInAs("Mira");
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_CloudAlarm);
    QXUtil::Send<GameEventType::Cloud_DONE>();
    DataManager::GetData().achievementInfo.UpdateData(UserDataContext::achievementTable(),
                                                      UserActionType::PLAY, 1);
    game->StepFrames(2);
    auto* toast = game->Host().FindObjectOfType<UI_PlayGamesToast>();
    ASSERT_NE(toast, nullptr);
    // Without a toast on show at this moment, the key press below would prove nothing about who
    // receives it.
    ASSERT_TRUE(toast->Showing());
    game->Key(engine::Key::Return);  // the done dialog's back button
    game->StepFrames(2);
    EXPECT_FALSE(game->Host().FindNode("UI_CloudAlarm")->ActiveSelf());
}

// By keyboard alone: Return confirms the dialog, Return on the saved-game
// screen takes a new saved game (none is listed yet), and the save goes ahead.
TEST_F(PlayGamesScreens, ACloudSaveByKeyboardAlone) {
    Service().SignInAs("Mira");
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_CloudAlarm);
    QXUtil::Send<GameEventType::ViewAlarm_CloudSave>();
    game->StepFrames(1);
    // In the save mode Return stands for the confirm button, unlike the done mode, where it goes
    // back.
    game->Key(engine::Key::Return);
    game->StepFrames(2);
    engine::Node* cloud = game->Host().FindNode("UI_Cloud");
    ASSERT_NE(cloud, nullptr);
    ASSERT_TRUE(cloud->ActiveSelf());
    EXPECT_EQ(cloud->Find("Window/TitleLabel")->GetComponent<engine::Label>()->text,
              "Mira's saves");
    // Forgets the events so far, so that the single alert counted below stems from the second
    // Return.
    game->ClearEvents();
    game->Key(engine::Key::Return);
    game->StepFrames(4);
    const auto alerts = game->EventsOf(GameEventType::ShowAlertMessage);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]["args"][0], Caption("warning_0015"));
    // The alert alone doesn't prove a save, so the file is looked for on disk under the name the
    // save system uses.
    EXPECT_TRUE(std::filesystem::exists(Service().SavePath(GPG_CloudSaveSystem::m_saveName)));
    EXPECT_FALSE(cloud->ActiveSelf());
    EXPECT_TRUE(game->Host().FindNode("UI_CloudAlarm")->ActiveSelf()) << "back on the dialog";
}

// A game that ends with the service's windows open: the windows' answers go
// nowhere, whatever is taken down first.
TEST_F(PlayGamesScreens, AGameEndingWithTheServiceWindowsOpenEndsCleanly) {
    Service().Settings().askName = true;
    int answers = 0;
    GameServiceManager::Instance()->Login([&answers](bool) { ++answers; });
    game->StepFrames(1);
    ASSERT_NE(game->Host().FindObjectOfType<UI_PlayGamesSignIn>(), nullptr);
    // Ended here and not left to TearDown, because the callback refers to a local counter that
    // must still exist if the login is answered during the teardown.
    game.reset();
    // The pending login may be answered once or dropped, but not answered twice.
    EXPECT_LE(answers, 1);
}

}  // namespace
}  // namespace glumhop::test
