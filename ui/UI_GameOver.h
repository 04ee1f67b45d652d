#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/TableContext_Data.h"
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/UIMaster.h"

namespace engine {
class Random;
}

namespace glumhop {

// The result screen of a run. Opened by the screen manager as the death
// scene starts: it counts the score up, shows the run's coins and any boost
// bonus, marks a new best score, reports the run, and offers the reward
// chest (paid in coins, or every few game overs by a rewarded break). Its
// appear animation plays once the death scene is over; from then, and once
// the count-up is done, the player plays again, returns to the lobby or opens
// the coins screen.
// When the count-up ends it keeps a picture of the screen, which the share
// button hands to the share sheet with the run's text.
class UI_GameOver : public UIMaster {
public:
    UI_GameOver() : UIMaster("UI_GameOver") {}

    // Shared by every showing of the screen, kept in the game session with
    // the screen manager's flags (UIController::gameOverFlags()).
    static bool& isFirstOpen();
    static bool& isMainAnimationPlaying();
    static bool& isEnableClose();
    static int& viewCount();

    engine::Label* titleLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* rHishScoreLabel = nullptr;
    engine::Label* rScoreLabel = nullptr;
    engine::Label* rRewardLabel = nullptr;
    engine::Label* rCoinLabel = nullptr;
    engine::Label* playAgainLabel = nullptr;
    engine::Label* rewardCoinValueLabel = nullptr;
    engine::Label* getCoinLabel = nullptr;
    engine::Label* gachaPriceLabel = nullptr;
    engine::Label* gachaAdsLabel = nullptr;
    engine::Node* gachaButtonObj = nullptr;
    engine::Node* rewardCoin = nullptr;
    engine::Node* rewardItem = nullptr;
    engine::Node* rewardCharacter = nullptr;
    engine::Node* newHighScoreFXObj = nullptr;
    engine::Sprite* itemSprite = nullptr;
    engine::Sprite* face1Sprite = nullptr;
    engine::Sprite* face2Sprite = nullptr;
    engine::Sprite* footSprite = nullptr;
    engine::Ref<engine::Animation> mainAnim;
    engine::Ref<engine::Animation> gachaAnim;

    int gachaPrice = 100;
    int adviewValue = 4;
    bool isAdView = false;
    int rewardScoreValue = 0;
    bool isRewardGacha = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void HandleGameEvent(GameEvent& ge) override;

    void SetUI();
    void OnClickButton_Gacha();
    void OnClickButton_Play();
    void OnClickButton_Shop();
    void OnClickButton_Close();
    void OnClickButton_Share();
    // Opens the chest, its price taken in coins or already paid by a break.
    void RewardGacha(bool isCoinPrice);

    // The chest row a draw lands on: one entry per unit of weight, rows in
    // table order, each entry naming its row's idx and standing for the first
    // row of that idx; a row of a character `owned` says yes to is drawn
    // again. Null when no row can come out (nothing with weight, or only
    // owned characters).
    static const Gacha_Node* DrawGacha(const std::vector<std::shared_ptr<Gacha_Node>>& rows,
                                       engine::Random& random,
                                       const std::function<bool(const Gacha_Node&)>& owned);

    // The count-up's shown value `elapsed` seconds into its one second.
    static int CountUpValue(int end, float elapsed);

private:
    bool CanLeave() const;
    engine::Routine MainAnimation();
    void OnMainAnimationStart();
    void ReportRun();
};

}  // namespace glumhop
