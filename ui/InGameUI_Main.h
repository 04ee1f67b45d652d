#pragma once

#include <string>
#include <vector>

#include "engine/Vec3.h"

#include "ui/UIMaster.h"

namespace engine {
class Label;
class Node;
class ProgressBar;
class Sprite;
}  // namespace engine

namespace glumhop {

// The HUD of a run: score, best score, coins, the badge of the boost item in
// use and the pause button. It listens to the bus only while shown, so the
// labels keep their last values while it is hidden and are refreshed when it
// comes back.
class InGameUI_Main : public UIMaster {
public:
    InGameUI_Main() : UIMaster("InGameUI_Main") {}

    engine::Label* scoreLabel = nullptr;
    engine::Label* highScore = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* coinItemLabel = nullptr;
    engine::Label* scoreItemLabel = nullptr;
    engine::Label* comboLabel = nullptr;
    engine::Label* feverLabel = nullptr;
    engine::Node* enableCoinItem = nullptr;
    engine::Node* enableScoreItem = nullptr;
    engine::Node* comboEffect = nullptr;
    engine::Sprite* fireSprite = nullptr;
    engine::ProgressBar* feverBar = nullptr;
    float scoreAddPercent = 0.5f;
    float coinAddPercent = 0.5f;
    bool isPlaying = false;

    // A coin picked in play flies from where it was taken to the counter's
    // icon, which pulses as it lands (for the eye and ear only: the count
    // itself changes at once).
    engine::Node* coinIcon = nullptr;
    std::vector<engine::Node*> coinFlyPool;  // hidden when not flying
    static constexpr float kCoinFlySeconds = 0.45f;
    static constexpr float kIconPulseSeconds = 0.2f;
    // A magnet's coin homes in on the character in this long first.
    static constexpr float kHomingSeconds = 0.4f;

    void OnClickButton_Pause();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void HandleGameEvent(GameEvent& ge) override;

    // A whole number with thousands separators and no fraction: 12345 -> "12,345".
    static std::string FormatCount(long long value);
    // A bonus as a percentage with at most one decimal and separators:
    // 0.5 -> "50", 0.125 -> "12.5", 12.5 -> "1,250".
    static std::string FormatPercent(float fraction);

    // Where a point of the play field (in the frame of the character's
    // parent) shows, in the HUD's world frame.
    engine::Vec3 FieldToHud(engine::Vec3 fieldLocal) const;

private:
    void SetUI();
    void StartCoinFlights();
    // Where the character's chest shows, in the HUD's world frame.
    engine::Vec3 CharacterOnHud() const;
    void StepCoinFlights(float dt);

    struct CoinFlight {
        engine::Node* node = nullptr;
        engine::Vec3 from;
        float time = 0.0f;  // below 0 while it waits, hidden, for its homing coin
    };
    std::vector<CoinFlight> flights_;
    long long shownCoins_ = 0;
    int pendingCoins_ = 0;
    int homingCoins_ = 0;  // of the pending coins, those the magnet took
    float iconPulse_ = 0.0f;
};

}  // namespace glumhop
