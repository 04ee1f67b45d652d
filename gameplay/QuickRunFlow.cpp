/*
 * Runs the game in a loop from input and timers. In the Init state a tap or lane key starts a run;
 * a death requests game over after gameOverDelay, and the GameOver state sends DeathScene_End
 * after nextRunDelay. The state is a copy taken from ChangeState events, which Update relies on.
 */
#include "gameplay/QuickRunFlow.h"

#include "core/SoundKeys.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/Host.h"

namespace glumhop {

namespace {
// Two timer names, so that one can be cancelled while the other keeps running.
constexpr const char* kGameOver = "GameOver";
constexpr const char* kNextRun = "NextRun";

bool LaneKey(engine::Key k) {
    switch (k) {
        case engine::Key::Left:
        case engine::Key::A:
        case engine::Key::Down:
        case engine::Key::S:
        case engine::Key::Space:
        case engine::Key::Right:
        case engine::Key::D:
            return true;
        default:
            return false;
    }
}
}  // namespace

void QuickRunFlow::Awake() {
    RegisterGameEvent(GameEventType::ChangeState);
    RegisterGameEvent(GameEventType::Dead_Character);
    RegisterGameEvent(GameEventType::Resurrection_Character);
}

void QuickRunFlow::Update() {
    if (state != GameState::Init) return;
    const engine::Input& input = GetHost()->GetInput();
    // Taps and keys fold into one flag, so several in the same frame start one run.
    bool pressed = !input.Taps().empty();
    for (engine::Key k : input.Keys()) pressed = pressed || LaneKey(k);
    if (!pressed) return;
    // Comes before the start event, so its handlers meet stage info already initialised.
    DataManager::GetData().commonInfo.InitStageInfo();
    QXUtil::Send<GameEventType::OnClickButton_GameStart>();
}

void QuickRunFlow::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState: {
            const auto [info] = ReadEventArgs<GameEventType::ChangeState>(ge);
            state = info.currentState;
            if (state == GameState::GameOver) {
                // Drops a death timer still pending, which would otherwise request game over
                // again.
                CancelInvoke(kGameOver);
                Invoke(kNextRun, nextRunDelay,
                       [] { QXUtil::Send<GameEventType::DeathScene_End>(); });
            } else if (state == GameState::Init || state == GameState::Ready) {
                // Someone else ended or started the run.
                CancelInvoke();
            }
            // The idle field plays the lobby's music, as the lobby will.
            if (state == GameState::Init) QXUtil::Send<GameEventType::PlaySound>(sound_key::kLobbyMusic);
        } break;
        // The delay counts from the first death; another while the timer is pending does not
        // restart it.
        case GameEventType::Dead_Character:
            // A hazard's victim falls on into the dead zone: one game over.
            if (!IsInvoking(kGameOver))
                Invoke(kGameOver, gameOverDelay,
                       [] { QXUtil::Send<GameEventType::Request_GameOver>(); });
            break;
        // A revival within the delay withdraws the pending game over, and the run goes on.
        case GameEventType::Resurrection_Character:
            CancelInvoke(kGameOver);
            break;
        default:
            break;
    }
}

}  // namespace glumhop
