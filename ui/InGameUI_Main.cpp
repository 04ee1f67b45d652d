#include "ui/InGameUI_Main.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"

namespace glumhop {

namespace {

constexpr GameEventType kShownKinds[] = {GameEventType::Update_InGame_Score,
                                         GameEventType::Update_Coin, GameEventType::ChangeState,
                                         GameEventType::Fever_End, GameEventType::Fever_Start};

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// Groups the digits of a non-negative whole number in threes.
std::string Grouped(unsigned long long value) {
    std::string digits = std::to_string(value);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string InGameUI_Main::FormatCount(long long value) {
    if (value < 0) return "-" + Grouped(0ULL - static_cast<unsigned long long>(value));
    return Grouped(static_cast<unsigned long long>(value));
}

std::string InGameUI_Main::FormatPercent(float fraction) {
    double percent = static_cast<double>(fraction) * 100.0;
    if (!std::isfinite(percent)) percent = 0.0;
    // Tenths, rounded half away from zero; a whole value shows no decimal.
    const long long tenths = std::llround(percent * 10.0);
    const bool negative = tenths < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(tenths)
                                                  : static_cast<unsigned long long>(tenths);
    std::string text = (negative ? "-" : "") + Grouped(magnitude / 10);
    if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
    return text;
}

void InGameUI_Main::Awake() {
    UIMaster::Awake();
    TableManager* tables = TableManager::Instance();
    tables->GetConstraints("trophy_percent", scoreAddPercent, 0.5f);
    tables->GetConstraints("wallet_percent", coinAddPercent, 0.5f);
    if (feverLabel) {
        QXUtil::SetText(feverLabel, tables->GetCaption("fever_0002"));
        Show(feverLabel->GetNode(), false);
    }
    if (feverBar) {
        feverBar->SetValue(0.0f);
        Show(feverBar->GetNode(), false);
    }
}

void InGameUI_Main::OnEnable() {
    for (GameEventType t : kShownKinds) RegisterGameEvent(t);
    SetUI();
}

void InGameUI_Main::OnDisable() {
    for (GameEventType t : kShownKinds) UnregisterGameEvent(t);
}

void InGameUI_Main::SetUI() {
    const UserData::CommonInfo& info = DataManager::GetData().commonInfo;
    TableManager* tables = TableManager::Instance();
    QXUtil::SetText(scoreLabel, FormatCount(info.lastScore));
    QXUtil::SetText(comboLabel, tables->GetCaption("fever_0001"));
    QXUtil::SetText(highScore, FormatCount(info.highScore));
    QXUtil::SetText(coinLabel, FormatCount(info.coin));
    Show(enableCoinItem, false);
    Show(enableScoreItem, false);
    Show(comboEffect, false);
    // Boost items 3 and 4 are the score and the coin bonus.
    if (info.usedBoostItemIndex == 3) {
        QXUtil::SetText(scoreItemLabel, "+" + FormatPercent(scoreAddPercent) + "%");
        Show(enableScoreItem, true);
    } else if (info.usedBoostItemIndex == 4) {
        QXUtil::SetText(coinItemLabel, "+" + FormatPercent(coinAddPercent) + "%");
        Show(enableCoinItem, true);
    }
}

void InGameUI_Main::Update() {
    UserData::CommonInfo& info = DataManager::GetData().commonInfo;
    if (info.isFever) {
        if (feverBar) feverBar->SetValue(1.0f);
    } else {
        info.InGameAddComboProgress(info.minusFeverNum);
        if (feverBar) feverBar->SetValue(info.comboValue);
    }
}

void InGameUI_Main::OnApplicationPause(bool paused) {
    if (paused && isPlaying) OnClickButton_Pause();
}

void InGameUI_Main::OnClickButton_Pause() {
    QXUtil::Send<GameEventType::InGame_Pause>(true);
}

void InGameUI_Main::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::ChangeState: {
            const GameState s =
                std::get<0>(ReadEventArgs<GameEventType::ChangeState>(ge)).currentState;
            isPlaying = s == GameState::InPlay_Idle || s == GameState::InPlay_Jumping;
            break;
        }
        case GameEventType::Update_Coin:
            QXUtil::SetText(
                coinLabel, FormatCount(std::get<0>(ReadEventArgs<GameEventType::Update_Coin>(ge))));
            break;
        case GameEventType::Update_InGame_Score:
            QXUtil::SetText(
                scoreLabel,
                FormatCount(std::get<0>(ReadEventArgs<GameEventType::Update_InGame_Score>(ge))));
            QXUtil::SetText(comboLabel, TableManager::Instance()->GetCaption("fever_0001"));
            break;
        default:
            break;  // the fever kinds are listened to but not shown yet
    }
}

}  // namespace glumhop
