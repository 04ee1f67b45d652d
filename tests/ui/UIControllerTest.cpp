/*
 * Runs the real game frame by frame and checks which screens UIController shows as events, keys
 * and deaths arrive. A test steps to the lobby, may call StartRun to get into play, then sends
 * events or presses keys. It reads the result from the controller's window stack, its screen nodes
 * and GameState, and from the events the harness recorded. Sent events act at once, while a key
 * needs a frame. The fixtures differ in the templates they put into the shared TemplateRegistry,
 * so each must undo its own registrations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TemplateRegistry.h"
#include "data/UserData.h"
#include "engine/Animation.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "gameplay/FootholdController.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_Foothold.h"
#include "support/GameHarness.h"
#include "templates/GameTemplates.h"
#include "ui/UIController.h"
#include "ui/UI_AlertMessage.h"

namespace glumhop::test {
namespace {

// Screens the game may not have yet, as bare nodes; the lobby with the start
// button the game's lobby has.
void BuildTestLobby(engine::Node& root) {
    engine::Node* start = root.AddChild("StartButton");
    auto* box = start->AddComponent<engine::Sprite>();
    box->width = 200.0f;
    box->height = 100.0f;
    // The click handler runs long after this function has returned, so it captures a pointer to
    // the node. The lobby is the button's parent and therefore lives as long as the button does.
    engine::Node* lobby = &root;
    start->AddComponent<engine::Button>()->AddOnClick([lobby] {
        lobby->SetActive(false);
        // The stage record is set up before the event goes out, so whoever starts the run on that
        // event finds it ready.
        DataManager::GetData().commonInfo.InitStageInfo();
        QXUtil::Send<GameEventType::OnClickButton_GameStart>();
    });
}
void BuildBare(engine::Node&) {}

// The constructor and the destructor both walk this list, so a name added here is replaced and
// taken back without further changes.
const TemplateName kTestScreens[] = {
    TemplateName::UI_Main,
    TemplateName::UI_GameOver,
    TemplateName::UI_Currency,
    TemplateName::UI_Shop,
    TemplateName::UI_RateAPP,
    TemplateName::InGameUI_Main,
    TemplateName::InGameUI_Pause,
    TemplateName::InGameUI_ViewAds,
    TemplateName::InGameUI_DeathScene,
    TemplateName::InGameUI_Tutorial,
};

// The real game with stand-in screens registered for the names its own
// screens do not cover. They are registered after the game registered its
// templates and taken back afterwards, so no other test sees them.
class ScreenFlow : public ::testing::Test {
protected:
    // Without screens, every screen of the list is missing, the game's own
    // included, so the flow falls back on its stand-ins.
    explicit ScreenFlow(bool withScreens = true, bool showIntro = false)
        : game(4, 720, 1280, showIntro) {
        // The game member is built in the initialiser list, before this body runs. Only in that
        // order do these registrations win over the game's own.
        TemplateRegistry& registry = TemplateRegistry::Instance();
        for (TemplateName name : kTestScreens) {
            if (!withScreens)
                registry.Register(name, nullptr);
            else
                registry.Register(name,
                                  name == TemplateName::UI_Main ? &BuildTestLobby : &BuildBare);
        }
    }
    ~ScreenFlow() override {
        // The list is emptied first because it may hold test builders under names the game has no
        // template for. Registering the game's templates afterwards brings back the real ones.
        for (TemplateName name : kTestScreens) TemplateRegistry::Instance().Register(name, nullptr);
        RegisterGameTemplates();
    }

    UIController& Screens() { return *game.Host().FindObjectOfType<UIController>(); }
    // Null means the controller holds no node under this name, which differs from a node that is
    // there but hidden. Shown answers false to both.
    engine::Node* Screen(TemplateName name) {
        auto& dict = Screens().objectDict;
        const auto it = dict.find(name);
        return it == dict.end() ? nullptr : it->second;
    }
    bool Shown(TemplateName name) {
        engine::Node* n = Screen(name);
        return n && n->ActiveSelf();
    }
    bool Dimmed() { return Screens().shadowObj && Screens().shadowObj->ActiveSelf(); }
    // Counts run from the start of the recording and are not reset, so a test after something new
    // has to compare with an earlier count.
    std::size_t Count(GameEventType type) { return game.EventsOf(type).size(); }
    void Back() {
        // The key is only seen when a frame runs, so without the step the checks after Back would
        // read the old state.
        game.Key(engine::Key::Escape);
        game.StepFrames(1);
    }
    // From the lobby into play, the tutorial off unless asked for, until the
    // character has landed once (its revive foothold is then known).
    void StartRun(bool tutorial = false) {
        // The flag has to be set before the press, since the start button sends the event that
        // begins the run.
        DataManager::GetData().commonInfo.isTutorial = tutorial;
        game.Click("UI_Main/StartButton");
        // The frame limit keeps a run that never becomes ready from hanging the test. The ASSERT
        // below then reports it, but it leaves only this helper, and the calling test goes on.
        for (int i = 0; i < 300 && Screens().currentState != GameState::InPlay_Idle; ++i)
            game.StepFrames(1);
        ASSERT_EQ(Screens().currentState, GameState::InPlay_Idle);
        // Taken before the tap, so the loop below waits for a check caused by this landing and not
        // by an earlier run in the same test.
        const std::size_t checks = Count(GameEventType::Complete_CheckedReviveFoothold);
        game.Tap(TouchPosition::Center);
        // Running out of these 120 frames is not reported here. Tests that depend on the foothold
        // assert reviveFootholdItem themselves.
        for (int i = 0; i < 120 && Count(GameEventType::Complete_CheckedReviveFoothold) == checks;
             ++i)
            game.StepFrames(1);
        game.StepFrames(3);
    }
    void FallIntoDeadZone() {
        QXUtil::Send<GameEventType::Dead_Character>(DeadType::DeadZone);
        game.StepFrames(1);
    }

    GameHarness game;
};

TEST_F(ScreenFlow, StartsWithTheTitleThenTheLobby) {
    game.StepFrames(1);
    // The sign-in stand-in answers at once: the lobby is the only screen.
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_TRUE(Shown(TemplateName::UI_Main));
    EXPECT_FALSE(Shown(TemplateName::UI_Title));
    EXPECT_TRUE(Shown(TemplateName::UI_AlertMessage));
    EXPECT_TRUE(Screens().isIntroEnd);
    EXPECT_FALSE(Dimmed());
    EXPECT_FALSE(Screens().touchedPanel->ActiveSelf());
    // The title's tap sound, then the lobby's music; the lobby is announced
    // one frame later.
    const auto sounds = game.EventsOf(GameEventType::PlaySound);
    // The two entries are read by index below, so a shorter list must stop the test here.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["args"][0], "SFX_7");
    EXPECT_EQ(sounds[1]["args"][0], "BGM_3");
    // Still zero after the first frame although the lobby is already visible. The announcement
    // belongs to the next frame.
    EXPECT_EQ(Count(GameEventType::OnView_Main), 0u);
    game.StepFrames(1);
    EXPECT_EQ(Count(GameEventType::OnView_Main), 1u);
    // Screens draw at their name's value: the title above all.
    EXPECT_EQ(Screen(TemplateName::UI_Title)->GetComponent<engine::Panel>()->depth, 2000);
}

TEST_F(ScreenFlow, BackInTheLobbyAsksToQuitAndBackAgainReturns) {
    game.StepFrames(2);
    Back();
    // The lobby keeps its place at the bottom of the stack while hidden, and that is how closing
    // the dialog finds its way back.
    EXPECT_EQ(Screens().stackWindows,
              (std::vector<TemplateName>{TemplateName::UI_Main, TemplateName::UI_GameQuit}));
    EXPECT_TRUE(Shown(TemplateName::UI_GameQuit));
    EXPECT_FALSE(Shown(TemplateName::UI_Main));
    EXPECT_TRUE(Dimmed());
    Back();
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_FALSE(Shown(TemplateName::UI_GameQuit));
    EXPECT_TRUE(Shown(TemplateName::UI_Main));
    EXPECT_FALSE(Dimmed());
    EXPECT_FALSE(game.Host().QuitRequested());
}

TEST_F(ScreenFlow, TheQuitDialogsButtonsQuitOrClose) {
    game.StepFrames(2);
    Back();
    // Closing by the button has to leave the same stack as the back key. The dialog is then opened
    // anew, since the first press has used it up.
    game.Click("UI_GameQuit/CloseButton");
    game.StepFrames(1);
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_FALSE(game.Host().QuitRequested());
    Back();
    game.Click("UI_GameQuit/QuitButton");
    game.StepFrames(1);
    EXPECT_TRUE(game.Host().QuitRequested());
}

TEST_F(ScreenFlow, StackedScreensHideTheOneBelowAndAreDimmed) {
    game.StepFrames(2);
    // The event is handled inside Send, so the checks follow without a frame in between.
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Shop);
    EXPECT_FALSE(Shown(TemplateName::UI_Main));
    EXPECT_TRUE(Shown(TemplateName::UI_Shop));
    EXPECT_TRUE(Dimmed());
    // Not a screen: ignored. Any close in the lobby closes the top one.
    QXUtil::Send<GameEventType::View_UI>(TemplateName::Item_Foothold);
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Config);
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_TRUE(Shown(TemplateName::UI_Main));
    EXPECT_FALSE(Shown(TemplateName::UI_Shop));
    EXPECT_FALSE(Dimmed());
}

TEST_F(ScreenFlow, BackDuringARunPausesAndResumes) {
    game.StepFrames(2);
    StartRun();
    EXPECT_TRUE(Screens().touchedPanel->ActiveSelf());
    EXPECT_TRUE(Shown(TemplateName::InGameUI_Main));
    // The in-run screen is shown without being put on the stack, which stays empty for the whole
    // run.
    EXPECT_TRUE(Screens().stackWindows.empty());
    Back();
    EXPECT_EQ(game.Host().GetTime().timeScale, 0.0f);
    EXPECT_TRUE(Shown(TemplateName::InGameUI_Pause));
    EXPECT_FALSE(Shown(TemplateName::InGameUI_Main));
    // The touch panel goes off with the pause, so taps are not taken as hops, and comes back on
    // resuming.
    EXPECT_FALSE(Screens().touchedPanel->ActiveSelf());
    EXPECT_TRUE(Dimmed());
    // Paused, game time stands still while frames go on.
    const double t = game.Host().GetTime().time;
    // Half a second of frames that must add nothing to game time.
    game.StepFrames(30);
    EXPECT_EQ(game.Host().GetTime().time, t);
    Back();
    EXPECT_EQ(game.Host().GetTime().timeScale, 1.0f);
    EXPECT_FALSE(Shown(TemplateName::InGameUI_Pause));
    EXPECT_TRUE(Shown(TemplateName::InGameUI_Main));
    EXPECT_TRUE(Screens().touchedPanel->ActiveSelf());
    EXPECT_FALSE(Dimmed());
    // Pausing and resuming raise the same event, so one full round counts two.
    EXPECT_EQ(Count(GameEventType::InGame_Pause), 2u);
}

TEST_F(ScreenFlow, PPausesAndResumesARunAndNothingElse) {
    game.StepFrames(2);
    // Pressed before any run, this must raise nothing, so that the two events counted at the end
    // belong to the pause and the resume alone.
    game.Key(engine::Key::P);  // in the lobby: nothing
    game.StepFrames(1);
    EXPECT_EQ(Count(GameEventType::InGame_Pause), 0u);
    StartRun();
    game.Key(engine::Key::P);
    game.StepFrames(1);
    EXPECT_EQ(game.Host().GetTime().timeScale, 0.0f);
    ASSERT_TRUE(Shown(TemplateName::InGameUI_Pause));
    game.Key(engine::Key::P);
    game.StepFrames(1);
    EXPECT_EQ(game.Host().GetTime().timeScale, 1.0f);
    EXPECT_FALSE(Shown(TemplateName::InGameUI_Pause));
    EXPECT_EQ(Count(GameEventType::InGame_Pause), 2u);
}

TEST_F(ScreenFlow, BackIsIgnoredDuringTheTutorial) {
    game.StepFrames(2);
    StartRun(true);
    EXPECT_TRUE(Shown(TemplateName::InGameUI_Tutorial));
    // Touches stay off until the tutorial reports its completion, which switches the panel on
    // below.
    EXPECT_FALSE(Screens().touchedPanel->ActiveSelf());
    Back();
    EXPECT_EQ(Count(GameEventType::InGame_Pause), 0u);
    EXPECT_EQ(game.Host().GetTime().timeScale, 1.0f);
    QXUtil::Send<GameEventType::Complete_Tutorial>();
    EXPECT_FALSE(Shown(TemplateName::InGameUI_Tutorial));
    EXPECT_TRUE(Screens().touchedPanel->ActiveSelf());
}

TEST_F(ScreenFlow, OtherDeathsAreLeftToTheField) {
    game.StepFrames(2);
    StartRun();
    // Four causes in one run: none may end it, revive the character or open the offer. Only a fall
    // into the dead zone does that in these tests.
    for (DeadType cause : {DeadType::HittheFire, DeadType::HittheThorn,
                           DeadType::ThrowtheBrokenWood, DeadType::ThrowtheSign}) {
        QXUtil::Send<GameEventType::Dead_Character>(cause);
        game.StepFrames(1);
    }
    EXPECT_EQ(Count(GameEventType::Request_GameOver), 0u);
    EXPECT_EQ(Count(GameEventType::Resurrection_Character), 0u);
    EXPECT_FALSE(Screens().waitChooseRevive);
}

TEST_F(ScreenFlow, BackDeclinesTheReviveOffer) {
    game.StepFrames(2);
    StartRun();
    ASSERT_TRUE(Item_Character::reviveFootholdItem());
    FallIntoDeadZone();
    EXPECT_TRUE(Screens().waitChooseRevive);
    EXPECT_TRUE(Shown(TemplateName::InGameUI_ViewAds));
    EXPECT_FALSE(Shown(TemplateName::InGameUI_Main));
    // The back key counts as a refusal: one Choose_Revive with false goes out, and the controller
    // answers it with a single request for game over.
    Back();
    EXPECT_FALSE(Screens().waitChooseRevive);
    EXPECT_FALSE(Shown(TemplateName::InGameUI_ViewAds));
    ASSERT_EQ(Count(GameEventType::Choose_Revive), 1u);
    EXPECT_EQ(game.EventsOf(GameEventType::Choose_Revive)[0]["args"][0], false);
    EXPECT_EQ(Count(GameEventType::Request_GameOver), 1u);
    EXPECT_EQ(Screens().currentState, GameState::GameOver);
}

// With the bonus-life boost: the first fall revives at once, the second
// offers a revive, and after that is taken the third ends the run. Without
// it the first fall offers the revive.
TEST_F(ScreenFlow, TheBonusLifeRevivesOnceThenTheOfferOnce) {
    game.StepFrames(2);
    StartRun();
    // Index 2 selects the bonus life. It is set only once the run has begun, after the start
    // button has called InitStageInfo.
    DataManager::GetData().commonInfo.usedBoostItemIndex = 2;
    ASSERT_TRUE(Item_Character::reviveFootholdItem());
    FallIntoDeadZone();
    EXPECT_EQ(Count(GameEventType::Resurrection_Character), 1u);
    EXPECT_FALSE(Screens().waitChooseRevive);
    // Time for the revived character to settle. The next line makes sure a foothold is known again
    // before the second fall.
    game.StepFrames(30);
    ASSERT_TRUE(Item_Character::reviveFootholdItem());
    FallIntoDeadZone();
    EXPECT_TRUE(Screens().waitChooseRevive);
    // Still one: the offer is only waiting, and the second revive comes with the choice.
    EXPECT_EQ(Count(GameEventType::Resurrection_Character), 1u);
    QXUtil::Send<GameEventType::Choose_Revive>(true);
    EXPECT_EQ(Count(GameEventType::Resurrection_Character), 2u);
    EXPECT_TRUE(Shown(TemplateName::InGameUI_Main));
    // The flag records that the offer has been used, which is why the third fall goes straight to
    // game over.
    EXPECT_TRUE(Screens().isRetryGame);
    game.StepFrames(30);
    ASSERT_TRUE(Item_Character::reviveFootholdItem());
    FallIntoDeadZone();
    EXPECT_FALSE(Screens().waitChooseRevive);
    EXPECT_EQ(Count(GameEventType::Request_GameOver), 1u);
    // The run's flags are cleared at its end.
    EXPECT_FALSE(Screens().isRetryGame);
    EXPECT_FALSE(Screens().isReviveItem);
}

TEST_F(ScreenFlow, WithoutTheBoostTheFirstFallOffersARevive) {
    game.StepFrames(2);
    StartRun();
    // With no boost there is nothing to spend first, so the very first fall waits for a choice and
    // neither revives nor ends the run.
    DataManager::GetData().commonInfo.usedBoostItemIndex = 0;
    FallIntoDeadZone();
    EXPECT_TRUE(Screens().waitChooseRevive);
    EXPECT_EQ(Count(GameEventType::Resurrection_Character), 0u);
    EXPECT_EQ(Count(GameEventType::Request_GameOver), 0u);
}

TEST_F(ScreenFlow, TheRateDialogHoldsTheDeathSceneBack) {
    game.StepFrames(2);
    // Enough runs played, the dialog never answered.
    Screens().apprateUI_ViewCount = 0;
    StartRun();
    QXUtil::Send<GameEventType::Request_GameOver>();
    EXPECT_TRUE(Shown(TemplateName::UI_RateAPP));
    EXPECT_FALSE(Shown(TemplateName::InGameUI_DeathScene));
    EXPECT_TRUE(Dimmed());
    // The dialog is dimmed like a stacked screen but is not on the stack, so its own Close_UI has
    // to bring the death scene.
    EXPECT_TRUE(Screens().stackWindows.empty());
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_RateAPP);
    EXPECT_FALSE(Shown(TemplateName::UI_RateAPP));
    EXPECT_TRUE(Shown(TemplateName::InGameUI_DeathScene));
    EXPECT_FALSE(Dimmed());
}

TEST_F(ScreenFlow, AnAnsweredRateDialogIsNotOfferedAgain) {
    game.StepFrames(2);
    Screens().apprateUI_ViewCount = 0;
    // The same count as in the test before, so the stored answer alone keeps the dialog away.
    QXUtil::Prefs_Set(PrefsKey::AppRate, 1);
    StartRun();
    QXUtil::Send<GameEventType::Request_GameOver>();
    EXPECT_FALSE(Shown(TemplateName::UI_RateAPP));
    EXPECT_TRUE(Shown(TemplateName::InGameUI_DeathScene));
}

TEST_F(ScreenFlow, TheCoinsScreenFromTheGameOverScreenReturnsToIt) {
    game.StepFrames(2);
    StartRun();
    QXUtil::Send<GameEventType::Request_GameOver>();
    // This event puts the game-over screen on the stack above the lobby.
    QXUtil::Send<GameEventType::DeathScene_Start>();
    const std::vector<TemplateName> gameOver{TemplateName::UI_Main, TemplateName::UI_GameOver};
    EXPECT_EQ(Screens().stackWindows, gameOver);
    EXPECT_TRUE(Shown(TemplateName::UI_GameOver));
    EXPECT_TRUE(UIController::gameOverFlags().isFirstOpen);
    QXUtil::Send<GameEventType::View_UI>(TemplateName::UI_Currency);
    EXPECT_TRUE(Shown(TemplateName::UI_Currency));
    EXPECT_FALSE(Shown(TemplateName::UI_GameOver));
    // Unlike the shop in the lobby, the coins screen covers the game-over screen without being
    // stacked. Were it pushed, one close would leave the wrong screen on top.
    EXPECT_EQ(Screens().stackWindows, gameOver);
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Currency);
    EXPECT_FALSE(Shown(TemplateName::UI_Currency));
    EXPECT_TRUE(Shown(TemplateName::UI_GameOver));
    EXPECT_EQ(Screens().stackWindows, gameOver);
    // The game-over screen's close: the state first, then the lobby.
    QXUtil::Send<GameEventType::DeathScene_End>();
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_GameOver);
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_TRUE(Shown(TemplateName::UI_Main));
    EXPECT_FALSE(Shown(TemplateName::InGameUI_DeathScene));
    EXPECT_FALSE(UIController::isCurrentDeathScene());
}

TEST_F(ScreenFlow, BackIsHeldWhileTheGameOverAnimationPlays) {
    game.StepFrames(2);
    StartRun();
    QXUtil::Send<GameEventType::Request_GameOver>();
    QXUtil::Send<GameEventType::DeathScene_Start>();
    QXUtil::Send<GameEventType::DeathScene_End>();
    UIController::gameOverFlags().isMainAnimationPlaying = true;
    Back();
    EXPECT_EQ(Screens().stackWindows.size(), 2u);
    // The flags are static and shared with later tests, so this has to go back to false. The same
    // key then closes the screen.
    UIController::gameOverFlags().isMainAnimationPlaying = false;
    Back();
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
}

TEST_F(ScreenFlow, AlertsReplaceEachOtherAndStartOver) {
    game.StepFrames(2);
    engine::Node* alert = Screen(TemplateName::UI_AlertMessage);
    ASSERT_TRUE(alert);
    auto* label = alert->Find("Bar/Label")->GetComponent<engine::Label>();
    auto* anim = alert->GetComponent<engine::Animation>();
    QXUtil::Send<GameEventType::ShowAlertMessage>(std::string("first"));
    game.StepFrames(30);
    // After half a second the first notice is fully faded in, which gives the restart something to
    // fall from.
    const float shownAlpha = label->alpha;
    EXPECT_GT(shownAlpha, 0.9f);
    QXUtil::Send<GameEventType::ShowAlertMessage>(std::string("second"));
    EXPECT_EQ(label->text, "second");
    EXPECT_TRUE(anim->IsPlaying(UI_AlertMessage::kNoticeClip));
    // Two frames into the new notice the label must be faint. If only the text had changed, the
    // alpha would still be above 0.9.
    game.StepFrames(2);
    // Started over: fading in again.
    EXPECT_LT(label->alpha, 0.5f);
    game.StepFrames(200);
    EXPECT_LT(label->alpha, 0.01f);
}

// A first start with an intro to show: the back key skips it forward, and
// its close opens the lobby.
class ScreenFlowWithIntro : public ScreenFlow {
protected:
    ScreenFlowWithIntro() : ScreenFlow(true, true) {
        // The intro is not in the common list, so this class registers it and takes it back
        // itself.
        TemplateRegistry::Instance().Register(TemplateName::UI_Intro, &BuildBare);
    }
    ~ScreenFlowWithIntro() override {
        // A derived destructor runs before its base's, so the name is cleared first and the base
        // can then register the game's own templates.
        TemplateRegistry::Instance().Register(TemplateName::UI_Intro, nullptr);
    }
};

TEST_F(ScreenFlowWithIntro, TheIntroComesFirstAndItsCloseOpensTheLobby) {
    // A fresh record has the intro still to see.
    game.StepFrames(2);
    EXPECT_TRUE(DataManager::GetData().commonInfo.GetViewIntro());
    EXPECT_TRUE(Shown(TemplateName::UI_Intro));
    // The intro is shown outside the stack, so the lobby is the first window ever put on it.
    EXPECT_TRUE(Screens().stackWindows.empty());
    EXPECT_FALSE(Screens().isIntroEnd);
    // The key only raises Intro_Escape. The intro ends with the Close_UI sent below, as its real
    // screen would do.
    Back();
    EXPECT_EQ(Count(GameEventType::Intro_Escape), 1u);
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Intro);
    EXPECT_TRUE(Screens().isIntroEnd);
    EXPECT_FALSE(Shown(TemplateName::UI_Intro));
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_TRUE(Shown(TemplateName::UI_Main));
}

// The lobby, the death scene, the revive offer and the other screens of the
// list are missing, and a run still ends back in a lobby that starts the
// next one.
class ScreenFlowWithoutScreens : public ScreenFlow {
protected:
    // False clears every name of the list, the game's own screens among them, which forces the
    // controller onto its fallbacks.
    ScreenFlowWithoutScreens() : ScreenFlow(false) {}
};

// The rate dialog is due but missing: the run's end goes on without it.
TEST_F(ScreenFlowWithoutScreens, ARunEndsBackInTheLobby) {
    game.StepFrames(2);
    Screens().apprateUI_ViewCount = 0;
    // A lobby with a start button exists even though its template is missing. It is looked up by
    // its path in the host, and StartRun presses it by the same path.
    ASSERT_TRUE(game.Host().FindNode("UI_Main/StartButton"));
    StartRun();
    EXPECT_FALSE(game.Host().FindNode("UI_Main")->ActiveSelf());
    FallIntoDeadZone();
    // No offer to show: declined at the next frame.
    game.StepFrames(1);
    EXPECT_EQ(Count(GameEventType::Request_GameOver), 1u);
    EXPECT_EQ(Screens().currentState, GameState::GameOver);
    // The missing death scene is passed over within about a second: its end is announced once and
    // the state returns to Init.
    game.StepSeconds(1.1);
    EXPECT_EQ(Count(GameEventType::DeathScene_End), 1u);
    EXPECT_EQ(Screens().currentState, GameState::Init);
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_TRUE(game.Host().FindNode("UI_Main")->ActiveSelf());
    // A second run proves that nothing from the first, such as a waiting choice or the game-over
    // state, blocks a new start.
    StartRun();
    EXPECT_EQ(Screens().currentState, GameState::InPlay_Idle);
}

// Without the lobby a tap anywhere on the idle field starts a run.
TEST_F(ScreenFlowWithoutScreens, ATapOnTheIdleFieldStarts) {
    game.StepFrames(2);
    // The tap goes to the field and not to a button, and it must raise the same start event
    // exactly once and clear the stack.
    game.Tap(TouchPosition::Left);
    game.StepFrames(1);
    EXPECT_EQ(Count(GameEventType::OnClickButton_GameStart), 1u);
    EXPECT_EQ(Screens().currentState, GameState::Ready);
    EXPECT_TRUE(Screens().stackWindows.empty());
}

TEST_F(ScreenFlowWithoutScreens, AMissingGameOverScreenClosesItself) {
    game.StepFrames(2);
    StartRun();
    QXUtil::Send<GameEventType::Request_GameOver>();
    // Opens the game-over screen, whose template is missing. Nobody can close it, so after 1.1 s
    // the controller must have gone back to the lobby by itself.
    QXUtil::Send<GameEventType::DeathScene_Start>();
    game.StepSeconds(1.1);
    EXPECT_EQ(Screens().currentState, GameState::Init);
    EXPECT_EQ(Screens().stackWindows, std::vector<TemplateName>{TemplateName::UI_Main});
    EXPECT_TRUE(game.Host().FindNode("UI_Main")->ActiveSelf());
    // This state is static, so if it stayed set it would carry over into the next run and into
    // later tests.
    EXPECT_FALSE(UIController::isCurrentDeathScene());
}

}  // namespace
}  // namespace glumhop::test
