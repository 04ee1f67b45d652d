// A pad alone: SDL's virtual joystick, pressed button by button through SDL's
// own event queue, walks the focus over every lobby screen, opens and closes
// each, then plays a run, pauses it, resumes it and comes back from the end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/SdlGamepads.h"
#include "core/GameState.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "services/GameServiceManager.h"
#include "services/LocalPlayGames.h"
#include "support/GameHarness.h"
#include "ui/FocusNavigator.h"
#include "ui/InGameUI_Pause.h"
#include "ui/UIController.h"
#include "ui/UIMaster.h"
#include "ui/UI_Main.h"

namespace glumhop::test {
namespace {

class PadPlays : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index_, 0) << SDL_GetError();
        // Plugged in before the game looks, as a pad on the desk is.
        pads_.OpenAttached();
        ASSERT_EQ(pads_.OpenCount(), 1u);
        joystick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        game.StepFrames(2);
        DataManager::GetData().commonInfo.isTutorial = false;
    }
    void TearDown() override {
        pads_.CloseAll();
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Whatever SDL queued goes to the pads, as the window's loop does.
    void Pump() {
        SDL_PumpEvents();
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) pads_.HandleEvent(ev, game.Host().GetInput());
    }
    // Down for a frame, up for a frame.
    void Press(SDL_GameControllerButton button) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, 1), 0) << SDL_GetError();
        Pump();
        game.StepFrames(1);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, 0), 0) << SDL_GetError();
        Pump();
        game.StepFrames(1);
    }

    UIMaster* Top() { return UIMaster::TopScreen(game.Host()); }
    FocusNavigator& Focus() { return *game.Host().FindObjectOfType<FocusNavigator>(); }
    UIController& Screens() { return *game.Host().FindObjectOfType<UIController>(); }
    UI_Main& Lobby() { return *game.Host().FindObjectOfType<UI_Main>(); }

    // The focus one on: down on the d-pad, or the right shoulder where the
    // d-pad turns the screen's pages.
    void NextFocus() {
        Press(Top() && Top()->KeepsUpDown() ? SDL_CONTROLLER_BUTTON_RIGHTSHOULDER
                                            : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    // The focus on `target`; false when it never gets there.
    bool FocusOn(engine::Button* target) {
        const std::size_t n = Top() ? Top()->focusOrder.size() : 0;
        for (std::size_t i = 0; i <= n + 1; ++i) {
            if (Focus().Showing() && Focus().Focused() == target) return true;
            NextFocus();
        }
        return Focus().Showing() && Focus().Focused() == target;
    }
    // Every button of the top screen the focus reaches, walking down once round.
    std::set<engine::Button*> WalkFocus() {
        std::set<engine::Button*> seen;
        const std::size_t n = Top() ? Top()->focusOrder.size() : 0;
        for (std::size_t i = 0; i <= n; ++i) {
            NextFocus();
            if (engine::Button* b = Focus().Focused()) seen.insert(b);
        }
        return seen;
    }
    // B until the lobby is on top again.
    bool BackToLobby() {
        for (int i = 0; i < 6 && Top() != &Lobby(); ++i) {
            Press(SDL_CONTROLLER_BUTTON_B);
            game.StepFrames(30);
        }
        return Top() == &Lobby();
    }
    static engine::Button* ButtonOf(UIMaster& screen, const char* name) {
        for (auto& ref : screen.focusOrder)
            if (ref.Get() && ref.Get()->GetNode()->Name() == name) return ref.Get();
        return nullptr;
    }

    GameHarness game{3};
    app::SdlGamepads pads_;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(PadPlays, EveryLobbyScreenOpensFocusesEachOfItsButtonsAndCloses) {
    ASSERT_EQ(Top(), &Lobby());
    // Signed in, so the leaderboard opens rather than the sign-in.
    static_cast<LocalPlayGames&>(GameServiceManager::Instance()->Backend()).SignInAs("Pad");
    const char* openers[] = {"ShopButton", "QuestButton", "LeaderBoardButton", "CoinButton",
                             "SettingsButton"};
    std::set<std::string> opened;
    for (const char* name : openers) {
        SCOPED_TRACE(name);
        engine::Button* button = ButtonOf(Lobby(), name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(FocusOn(button));
        Press(SDL_CONTROLLER_BUTTON_A);
        game.StepFrames(30);
        UIMaster* screen = Top();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen, &Lobby()) << "A on " << name << " opened nothing";
        opened.insert(screen->GetNode()->Name());
        // The focus reaches every usable button of the screen.
        std::set<engine::Button*> usable;
        for (engine::Button* b : FocusNavigator::Usable(*screen)) usable.insert(b);
        EXPECT_FALSE(usable.empty());
        EXPECT_EQ(WalkFocus(), usable);
        EXPECT_TRUE(BackToLobby());
    }
    EXPECT_EQ(opened.size(), std::size(openers)) << "two buttons opened the same screen";
}

TEST_F(PadPlays, TheSettingsPagesOpenFromTheSettingsAndBCloseOnlyThem) {
    ASSERT_TRUE(FocusOn(ButtonOf(Lobby(), "SettingsButton")));
    Press(SDL_CONTROLLER_BUTTON_A);
    game.StepFrames(30);
    UIMaster* settings = Top();
    ASSERT_NE(settings, &Lobby());
    for (const char* name : {"ControlsButton", "CreditsButton", "GachaOddsButton"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(FocusOn(ButtonOf(*settings, name)));
        Press(SDL_CONTROLLER_BUTTON_A);
        game.StepFrames(30);
        UIMaster* page = Top();
        ASSERT_NE(page, settings) << "A on " << name << " opened nothing";
        std::set<engine::Button*> usable;
        for (engine::Button* b : FocusNavigator::Usable(*page)) usable.insert(b);
        EXPECT_EQ(WalkFocus(), usable);
        Press(SDL_CONTROLLER_BUTTON_B);
        game.StepFrames(30);
        EXPECT_EQ(Top(), settings);
    }
    EXPECT_TRUE(BackToLobby());
}

TEST_F(PadPlays, ARunStartsHopsPausesResumesAndEndsBackInTheLobby) {
    engine::Button* start = ButtonOf(Lobby(), "StartButton");
    ASSERT_NE(start, nullptr);
    // Before the focus moves, A presses the lobby's main button: the start.
    Press(SDL_CONTROLLER_BUTTON_A);
    for (int i = 0; i < 300 && Screens().currentState != GameState::InPlay_Idle; ++i)
        game.StepFrames(1);
    ASSERT_EQ(Screens().currentState, GameState::InPlay_Idle);

    Press(SDL_CONTROLLER_BUTTON_START);
    game.StepFrames(5);
    EXPECT_NE(dynamic_cast<InGameUI_Pause*>(Top()), nullptr) << "Start did not pause";
    Press(SDL_CONTROLLER_BUTTON_B);
    game.StepFrames(5);
    EXPECT_EQ(dynamic_cast<InGameUI_Pause*>(Top()), nullptr) << "B did not resume";

    // A hop up the middle lane.
    game.ClearEvents();
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    game.StepFrames(5);
    EXPECT_EQ(game.EventsOf(GameEventType::JumpStart).size(), 1u);

    // Hands off: the dead zone ends the run; B declines what is offered and
    // closes the game over.
    for (int i = 0; i < 3000 && Screens().currentState != GameState::GameOver; ++i)
        game.StepFrames(1);
    ASSERT_EQ(Screens().currentState, GameState::GameOver);
    for (int i = 0; i < 40 && Top() != &Lobby(); ++i) {
        Press(SDL_CONTROLLER_BUTTON_B);
        game.StepFrames(20);
    }
    EXPECT_EQ(Top(), &Lobby());
}

}  // namespace
}  // namespace glumhop::test
