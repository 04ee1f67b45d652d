#pragma once

#include "core/GameEventHandler.h"

namespace glumhop {

// Turns the music down from the moment the character dies until the death
// scene has played (or a revive brings the run back), so the death is heard
// as well as seen. It only scales the music's volume through the audio
// manager: what plays, and when, stays as it was.
class DeathMusicDip : public GameEventHandler {
public:
    // The music's level while dipped, of its own.
    static constexpr float kDippedLevel = 0.3f;

    bool IsDipped() const { return dipped_; }

    void Awake() override;
    void OnDestroy() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    void SetDipped(bool dipped);
    bool dipped_ = false;
};

}  // namespace glumhop
