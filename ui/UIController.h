#pragma once

#include <map>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/GameState.h"
#include "core/SharedEnums.h"
#include "engine/Node.h"
#include "engine/Routine.h"

namespace glumhop {

// Opens and closes every screen. Lobby screens (TemplateName >= 100) form a
// stack under UI_BaseParent, with the dimming shadowObj behind any screen
// above the lobby; in-game overlays (< 100) are made under the anchor node of
// their own name and switched on and off as the state changes. It also runs
// the start sequence (title, sign-in, intro or lobby), the back key, the
// pause, and the choice at a fall into the dead zone between a free revive,
// the revive offer and the end of the run.
class UIController : public GameEventHandler {
public:
    // True from DeathScene_Start to DeathScene_End: the game-over sequence
    // is on screen. Kept in the game session.
    static bool& isCurrentDeathScene();
    // The game-over screen's shared flags: its first-open flag and whether
    // its main animation plays (the controller sets or reads these two),
    // whether it may be left, and its first showings since the start.
    struct GameOverFlags {
        bool isFirstOpen = true;
        bool isMainAnimationPlaying = false;
        bool isEnableClose = false;
        int viewCount = 0;
    };
    static GameOverFlags& gameOverFlags();
    // Set: the start sequence goes to the lobby even for a record that has
    // not seen the intro (scripted runs and tests of what follows it).
    static bool& introSkipped(engine::Host& host);

    engine::Node* UI_BaseParent = nullptr;
    engine::Node* InGameUI_NextRound = nullptr;
    engine::Node* InGameUI_Main = nullptr;
    engine::Node* InGameUI_DeathScene = nullptr;
    engine::Node* InGameUI_Pause = nullptr;
    engine::Node* InGameUI_Tutorial = nullptr;
    engine::Node* InGameUI_ViewAds = nullptr;
    engine::Node* InGameUI_Combo = nullptr;
    engine::Node* touchedPanel = nullptr;
    engine::Node* shadowObj = nullptr;

    std::map<TemplateName, engine::Node*> objectDict;
    std::vector<TemplateName> stackWindows;
    GameState currentState = GameState::Invalid;
    bool isIntroEnd = false;
    bool isGameOver = false;
    bool isReviveItem = false;
    bool isRetryGame = false;
    bool waitChooseRevive = false;
    int apprateUI_ViewCount = 5;

    void Awake() override;
    void Start() override;
    void Update() override;
    void HandleGameEvent(GameEvent& ge) override;

    // The screen of that name, made on first use; null when it has no
    // template (or, for an overlay, no anchor).
    engine::Node* GetObject(TemplateName name);
    void ViewUI(TemplateName name);
    void CloseUI(TemplateName name);
    // Blur effects are always off; the dimming overlay follows the argument.
    void SetBlur(bool isEnable);
    void SetNextRound();
    // An object made elsewhere that serves as the screen of that name.
    void Adopt(TemplateName name, engine::Node* object) { objectDict[name] = object; }

private:
    // The game-over screen is missing: its stand-in waits for the death
    // scene to end.
    bool awaitingDeathSceneEnd_ = false;
    void OnBackKey();
    void OnPauseKey();
    void OnChangeState(const GameStateInfo& info);
    void OnDeadZone();
    void OnChooseRevive(bool accepted);
    void OnPause(bool paused);
    void Show(TemplateName name, bool shown);
    engine::Routine StartSequence();
};

}  // namespace glumhop
