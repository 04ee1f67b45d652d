#pragma once

#include "ui/UIMaster.h"

namespace engine {
class Label;
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace glumhop {

// The pause screen: the run's scores and coins, the current quest with its
// progress and reward, and the music and effect switches. It is refilled each
// time it is shown; resuming is the screen manager's answer to
// InGame_Pause(false).
class InGameUI_Pause : public UIMaster {
public:
    InGameUI_Pause() : UIMaster("InGameUI_Pause") {}

    engine::Label* titleLabel = nullptr;
    engine::Label* headScoreLabel = nullptr;
    engine::Label* headHighScoreLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* currentScoreLabel = nullptr;
    engine::Label* highScoreLabel = nullptr;
    engine::Label* questDescLabel = nullptr;
    engine::Label* questProgressLabel = nullptr;
    engine::Label* questAllClearLabel = nullptr;
    engine::ProgressBar* questProgressbar = nullptr;
    engine::Sprite* faceSprite = nullptr;
    engine::Sprite* footSprite = nullptr;
    engine::Sprite* itemSprite = nullptr;
    engine::Sprite* bgmSprite = nullptr;
    engine::Sprite* sfxSprite = nullptr;
    engine::Node* rewardCoin = nullptr;
    engine::Node* rewardCharacter = nullptr;
    engine::Node* rewardItem = nullptr;
    engine::Node* questProgressingObj = nullptr;
    engine::Node* questAllClearObj = nullptr;

    void OnClickButton_BGM();
    void OnClickButton_SFX();
    void OnClickButton_Back();

    void Awake() override;
    void OnEnable() override;

private:
    void SetUI();
    void SetQuest();
};

}  // namespace glumhop
