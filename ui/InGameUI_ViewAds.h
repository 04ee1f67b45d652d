#pragma once

#include "engine/Routine.h"
#include "ui/UIMaster.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace glumhop {

// The revive offer: a ten-second count-down and three choices (a rewarded
// video, coins, or the end of the run), reported with Choose_Revive. The
// count-down stands still while a video plays and counts real seconds.
class InGameUI_ViewAds : public UIMaster {
public:
    static constexpr int kCountFrom = 10;
    static constexpr int kShowEndAt = 8;

    InGameUI_ViewAds() : UIMaster("InGameUI_ViewAds") {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetUI();
    void OnClickButton_Ads();
    void OnClickButton_Coin();
    void OnClickButton_EndGame();
    // Raises Choose_Revive once per showing.
    void ReviveCheck(bool isRevive);

    engine::Label* contentLabel = nullptr;
    engine::Label* freeLabel = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::Label* endLabel = nullptr;
    engine::Label* countLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Node* endGameObj = nullptr;
    int revivePrice = 100;
    bool ViewVideoStart = false;

private:
    engine::Routine LoopTimer();
    bool decided_ = false;
};

}  // namespace glumhop
