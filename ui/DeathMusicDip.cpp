/*
 * Lowers the music when the character dies and restores it on whichever comes first: a revive, the
 * start of the game-over animation, the end of the death scene, or a change to Init or Ready. Each
 * of these goes through SetDipped, which remembers the last level asked for.
 */
#include "ui/DeathMusicDip.h"

#include "audio/AudioManager.h"
#include "core/GameEventLayout.h"
#include "core/GameState.h"
#include "engine/Host.h"

namespace glumhop {

void DeathMusicDip::Awake() {
    for (GameEventType kind : {GameEventType::Dead_Character, GameEventType::Resurrection_Character,
                               GameEventType::GameOver_MainAnimation_Start,
                               GameEventType::DeathScene_End, GameEventType::ChangeState})
        RegisterGameEvent(kind);
}

void DeathMusicDip::OnDestroy() {
    GameEventHandler::OnDestroy();
}

void DeathMusicDip::SetDipped(bool dipped) {
    // Several events can end the same dip; the repeats stop here and the audio manager hears only
    // of a change.
    if (dipped == dipped_) return;
    dipped_ = dipped;
    // Only an audio manager already running is told: none is made for this.
    engine::Host* host = GetHost();
    if (auto* audio = host ? host->FindObjectOfType<AudioManager>() : nullptr)
        audio->SetMusicLevel(dipped ? kDippedLevel : 1.0f);
}

void DeathMusicDip::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::Dead_Character:
            SetDipped(true);
            break;
        case GameEventType::Resurrection_Character:
        case GameEventType::GameOver_MainAnimation_Start:
        case GameEventType::DeathScene_End:
            SetDipped(false);
            break;
        case GameEventType::ChangeState: {
            const GameState s =
                std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)).currentState;
            // Lifts a dip that no earlier event ended. Other states leave it alone, so a state
            // change during the death scene does not cut it short.
            if (s == GameState::Init || s == GameState::Ready) SetDipped(false);
            break;
        }
        default:
            break;
    }
}

}  // namespace glumhop
