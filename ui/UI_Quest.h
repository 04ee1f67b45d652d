#pragma once

#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/UIMaster.h"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace glumhop {

// The quest screen: the one current quest of the chain with its goal, its
// progress and its reward. A complete quest pulses and is claimed through
// the reward window, whose animation ends before the reward is given and the
// next quest shown; any quest may be skipped, without its reward, by
// watching a rewarded break. When the whole chain is done it says so.
class UI_Quest : public UIMaster {
public:
    // The reward window's clip, played each time the window is shown.
    static constexpr const char* kRewardClip = "Reward_Open";

    UI_Quest() : UIMaster("UI_Quest") {}

    engine::Label* titleLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* progressLabel = nullptr;
    engine::Label* descLabel = nullptr;
    engine::Label* skipLabel = nullptr;
    engine::Label* allClearLabel = nullptr;
    engine::Label* rewardCoinValueLabel = nullptr;
    // The coins in the reward window.
    engine::Label* rewardCoinValue2Label = nullptr;
    engine::Label* claimLabel = nullptr;
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* yellowBGSprite = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* footSprite = nullptr;
    engine::Sprite* face2Sprite = nullptr;
    engine::Sprite* foot2Sprite = nullptr;
    engine::Sprite* itemSprite = nullptr;
    engine::Sprite* item2Sprite = nullptr;
    // The claim button's picture: bright while the reward waits.
    engine::Sprite* claimSprite = nullptr;
    engine::Node* contentObj = nullptr;
    engine::Node* allClearObj = nullptr;
    engine::Node* rewardCoin = nullptr;
    engine::Node* rewardChar = nullptr;
    engine::Node* rewardItem = nullptr;
    engine::Node* rewardCoin_W = nullptr;
    engine::Node* rewardChar_W = nullptr;
    engine::Node* rewardItem_W = nullptr;
    engine::Node* rewardWindow = nullptr;
    engine::ProgressBar* progressBar = nullptr;
    // On rewardWindow; plays kRewardClip as the window is shown.
    engine::Ref<engine::Animation> rewardAnim;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleGameEvent(GameEvent& ge) override;
    // Return claims a complete quest, else skips it.
    engine::Button* DefaultButton() const override;

    void SetUI();
    void OnClickButton_CompleteQuest();
    void OnClickButton_Skip();
    void OnClickButton_Currency();
    void OnClickButton_Close();

    // The reward window is playing; the reward follows at its end.
    bool IsClaiming() const { return claiming_; }

private:
    engine::Routine CheckComplete();
    void FinishClaim();
    bool claiming_ = false;
    bool skipping_ = false;
};

}  // namespace glumhop
