#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/TableContext_Data.h"
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/UIMaster.h"

namespace engine {
class Random;
}

namespace glumhop {

class DeathSceneSoundEvent;

// The short scene in which the character meets its end as a run is over.
// Shown by the screen manager at game over: it raises DeathScene_Start, puts
// the current character into every shot and plays one death animation drawn
// from the game-over rows of the stage the run ended in. The animation's last
// event raises GameOver_MainAnimation_Start; a stage without rows skips the
// animation and raises DeathScene_End at once.
class InGameUI_DeathScene : public UIMaster {
public:
    InGameUI_DeathScene() : UIMaster("InGameUI_DeathScene") {}

    engine::Ref<engine::Animation> mAnimation;
    std::vector<engine::Sprite*> characterSprite;
    // One per body sprite, at the same index.
    std::vector<engine::Sprite*> footSprite;
    engine::Node* triggerObj = nullptr;
    // Receives the animations' sound events; the one on the scene's node when
    // not set.
    engine::Ref<DeathSceneSoundEvent> soundEvent;

    void Awake() override;
    void OnEnable() override;

    void SetUI();
    void EndAnimation();
    // The scene's touch area swallows taps meant for the field below.
    void OnClickButton_Trigger() {}

    // The clip to play for the stage's rows (in table order): the only row's
    // whatever its weight, otherwise a draw where each row counts its weight
    // (negative counts as none). Empty when there is nothing to choose from.
    static std::string ChooseAnimation(const std::vector<std::shared_ptr<GameOver_Node>>& rows,
                                       int stage, engine::Random& random);

private:
    // Calls the hook an animation event names.
    void OnAnimationEvent(const std::string& eventName);
};

}  // namespace glumhop
