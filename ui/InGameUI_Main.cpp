/*
 * Runs the in-play HUD: the score, fever and coin lines, the boost item badges and the coins that
 * fly to the counter. Game events change the labels and only count coins; Update then turns those
 * counts into flights and moves them, so a flight never starts inside an event. Coin nodes come
 * from a fixed pool, and a flight holds its node until it lands. SetUI brings everything back to
 * the saved data and drops flights under way. Positions on the field pass through FieldToHud,
 * because field and HUD are drawn by different cameras.
 */
#include "ui/InGameUI_Main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/AudioManager.h"
#include "core/GameEventLayout.h"
#include "core/MotionRule.h"
#include "core/NodeHelpers.h"
#include "core/QXUtil.h"
#include "core/SoundKeys.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "gameplay/Item_Character.h"
#include "gameplay/PlayField.h"
#include "gameplay/PlayerController.h"

namespace glumhop {

namespace {

// The fever line's caption id, made once: the HUD sets it on every score.
const std::string kMainFeverCaption = "fever_0001";

// OnEnable and OnDisable both walk this one list, so what is registered is also unregistered. A
// kind added here needs its own case in HandleGameEvent, or it ends in the default.
constexpr GameEventType kShownKinds[] = {
    GameEventType::Update_InGame_Score, GameEventType::Update_Coin,
    GameEventType::ChangeState,         GameEventType::Fever_End,
    GameEventType::Fever_Start,         GameEventType::Start_HomingCoin};

// How far above the character's feet a coin it takes shows: its chest.
constexpr float kCoinOnCharacter = 90.0f;

// The first camera in the host's order that shows the layer, or null when none does.
const engine::Camera* CameraShowing(const engine::Host& host, int layer) {
    for (const engine::Camera* cam : host.Cameras())
        if (cam->Shows(layer)) return cam;
    return nullptr;
}


// Groups the digits of a non-negative whole number in threes.
std::string Grouped(unsigned long long value) {
    std::string digits = std::to_string(value);
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left, giving 1,234,567. The test on i keeps 123456 from starting
        // with a comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string InGameUI_Main::FormatCount(long long value) {
    // Negated as unsigned, because the lowest long long has no positive counterpart and negating
    // it as signed would overflow.
    if (value < 0) return "-" + Grouped(0ULL - static_cast<unsigned long long>(value));
    return Grouped(static_cast<unsigned long long>(value));
}

std::string InGameUI_Main::FormatPercent(float fraction) {
    double percent = static_cast<double>(fraction) * 100.0;
    // A NaN or infinite fraction shows as 0, since llround has no defined result for it.
    if (!std::isfinite(percent)) percent = 0.0;
    // Tenths, rounded half away from zero; a whole value shows no decimal.
    const long long tenths = std::llround(percent * 10.0);
    // The sign is taken after rounding, so a tiny negative fraction shows 0 and not -0. For
    // example, 0.125 becomes 125 tenths and shows 12.5, while 0.5 becomes 500 tenths and shows 50.
    const bool negative = tenths < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(tenths)
                                                  : static_cast<unsigned long long>(tenths);
    std::string text = (negative ? "-" : "") + Grouped(magnitude / 10);
    if (magnitude % 10 != 0) text += "." + std::to_string(magnitude % 10);
    return text;
}

void InGameUI_Main::Awake() {
    UIMaster::Awake();
    // More coins than ever fly at once.
    flights_.reserve(32);
    TableManager* tables = TableManager::Instance();
    tables->GetConstraints("trophy_percent", scoreAddPercent, 0.5f);
    tables->GetConstraints("wallet_percent", coinAddPercent, 0.5f);
    if (feverLabel) {
        QXUtil::SetText(feverLabel, tables->GetCaption("fever_0002"));
        SetActiveIf(feverLabel->GetNode(), false);
    }
    if (feverBar) {
        feverBar->SetValue(0.0f);
        SetActiveIf(feverBar->GetNode(), false);
    }
}

void InGameUI_Main::OnEnable() {
    // These events are not listened to while the HUD is disabled, so SetUI reads the current
    // totals again on each enable.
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
    QXUtil::SetText(comboLabel, tables->CaptionText(kMainFeverCaption));
    QXUtil::SetText(highScore, FormatCount(info.highScore));
    QXUtil::SetText(coinLabel, FormatCount(info.coin));
    // The baseline for later coin events: coins already owned here never fly, only those gained
    // from now on.
    shownCoins_ = info.coin;
    pendingCoins_ = 0;
    homingCoins_ = 0;
    // The nodes must be hidden before the list is cleared, as the flights are what points to them.
    for (CoinFlight& f : flights_) SetActiveIf(f.node, false);
    flights_.clear();
    for (engine::Node* n : coinFlyPool) SetActiveIf(n, false);
    iconPulse_ = 0.0f;
    if (coinIcon) coinIcon->SetLocalScale(engine::Vec3::One());
    SetActiveIf(enableCoinItem, false);
    SetActiveIf(enableScoreItem, false);
    SetActiveIf(comboEffect, false);
    // Boost items 3 and 4 are the score and the coin bonus.
    if (info.usedBoostItemIndex == 3) {
        QXUtil::SetText(scoreItemLabel, "+" + FormatPercent(scoreAddPercent) + "%");
        SetActiveIf(enableScoreItem, true);
    } else if (info.usedBoostItemIndex == 4) {
        QXUtil::SetText(coinItemLabel, "+" + FormatPercent(coinAddPercent) + "%");
        SetActiveIf(enableCoinItem, true);
    }
}

engine::Vec3 InGameUI_Main::FieldToHud(engine::Vec3 fieldLocal) const {
    const engine::Host* host = GetHost();
    if (!host) return fieldLocal;
    engine::Vec3 world = fieldLocal;
    Item_Character* c = PlayerController::charInstanceObj().Get();
    engine::Node* character = c ? c->GetNode() : nullptr;
    if (character && character->Parent()) {
        const engine::Node* field = character->Parent();
        // The field's scale and position are applied by hand, without rotation. With no character
        // in a field, the input is taken as a world position already.
        const engine::Vec3 origin = field->WorldPosition(), scale = field->WorldScale();
        world = {origin.x + fieldLocal.x * scale.x, origin.y + fieldLocal.y * scale.y,
                 origin.z + fieldLocal.z * scale.z};
    }
    const engine::Camera* fieldCam = CameraShowing(*host, field_layers::kPlay);
    const engine::Camera* hudCam = CameraShowing(*host, field_layers::kUI);
    // Without both cameras there is nothing to convert between, and a field view of zero height
    // would divide by zero below, so the world position is returned as it is.
    if (!fieldCam || !hudCam || fieldCam->orthographicSize <= 0.0f) return world;
    // Both cameras fill the same screen: the same offset from each camera,
    // in units of its view's height, is the same point on screen.
    const float k = hudCam->orthographicSize / fieldCam->orthographicSize;
    const engine::Vec3 fc = fieldCam->GetNode()->WorldPosition();
    const engine::Vec3 hc = hudCam->GetNode()->WorldPosition();
    // With view sizes of 5 for the field and 10 for the HUD, k is 2, and a point 3 right of the
    // field camera lands 6 right of the HUD camera. The depth is the HUD camera's own.
    return {hc.x + (world.x - fc.x) * k, hc.y + (world.y - fc.y) * k, hc.z};
}

engine::Vec3 InGameUI_Main::CharacterOnHud() const {
    Item_Character* c = PlayerController::charInstanceObj().Get();
    engine::Node* character = c ? c->GetNode() : nullptr;
    return FieldToHud(character
                          ? character->LocalPosition() + engine::Vec3{0.0f, kCoinOnCharacter, 0.0f}
                          : engine::Vec3{});
}

void InGameUI_Main::StartCoinFlights() {
    // The homing count is kept here, so a homing coin announced before its coin is counted still
    // finds its match in a later frame.
    if (pendingCoins_ <= 0) return;
    for (; pendingCoins_ > 0; --pendingCoins_) {
        const auto free =
            std::find_if(coinFlyPool.begin(), coinFlyPool.end(), [this](engine::Node* n) {
                // A node is free when no flight holds it. Its active flag would not do as a test,
                // because a coin waiting on its homing time is hidden but taken.
                return n && std::none_of(flights_.begin(), flights_.end(),
                                         [n](const CoinFlight& f) { return f.node == n; });
            });
        if (free == coinFlyPool.end()) break;  // every coin of the pool is taken
        // A coin the magnet took reaches the character first, on its homing
        // coin: it leaves for the counter from there when that one arrives.
        const bool homing = homingCoins_ > 0;
        if (homing) --homingCoins_;
        // A negative time is a wait still to run. With 3 coins pending and 1 homing, the first
        // flight waits kHomingSeconds and the other two leave at once.
        CoinFlight flight{*free, CharacterOnHud(), homing ? -kHomingSeconds : 0.0f};
        (*free)->SetWorldPosition(flight.from);
        (*free)->SetLocalScale(engine::Vec3::One());
        SetActiveIf(*free, !homing);
        flights_.push_back(flight);
    }
    // Coins beyond the pool get no flight later; the label already shows the full total.
    pendingCoins_ = 0;
    homingCoins_ = 0;
}

void InGameUI_Main::StepCoinFlights(float dt) {
    if (coinIcon && iconPulse_ > 0.0f) {
        // The icon shrinks back as the pulse runs out: with half of it left the scale is 1.175,
        // and at zero it is exactly 1. The min below caps the scale at 1.35 if the pulse is longer
        // than the current flash length.
        iconPulse_ = std::max(0.0f, iconPulse_ - dt);
        const float length = MotionRule::FlashSeconds(kIconPulseSeconds);
        const float s =
            1.0f + 0.35f * (std::min(iconPulse_, length) / length);  // 1.35 at the landing
        coinIcon->SetLocalScale({s, s, 1.0f});
    }
    if (flights_.empty()) return;
    const engine::Vec3 to = coinIcon ? coinIcon->WorldPosition() : engine::Vec3{};
    bool landed = false;
    for (CoinFlight& f : flights_) {
        if (f.time < 0.0f) {
            f.time += dt;
            if (f.time < 0.0f) continue;
            // The start is read again, as the character may have moved during the wait.
            f.from = CharacterOnHud();
            f.time = 0.0f;
            SetActiveIf(f.node, true);
        }
        f.time = std::min(kCoinFlySeconds, f.time + dt);
        // The easing keeps both ends fixed: a quarter of the time covers about 0.16 of the way,
        // half the time covers half.
        const float u = f.time / kCoinFlySeconds;
        // Slow off the mark, quick into the counter.
        const float e = u * u * (3.0f - 2.0f * u);
        f.node->SetWorldPosition(f.from + (to - f.from) * e);
        const float s = 1.2f - 0.45f * e;
        f.node->SetLocalScale({s, s, 1.0f});
        if (f.time >= kCoinFlySeconds) {
            SetActiveIf(f.node, false);
            // A null node marks the flight for removal after the loop, since erasing here would
            // upset the iteration. Once it is gone, the node is free for another coin.
            f.node = nullptr;
            landed = true;
        }
    }
    std::erase_if(flights_, [](const CoinFlight& f) { return f.node == nullptr; });
    // Coins that land in the same frame share one pulse and one ring.
    if (!landed) return;
    iconPulse_ = MotionRule::FlashSeconds(kIconPulseSeconds);
    if (coinIcon) coinIcon->SetLocalScale({1.35f, 1.35f, 1.0f});
    // Played straight on the audio manager, not through the bus: the ring
    // is the counter's own and no part of the run's events.
    engine::Host* host = GetHost();
    if (auto* audio = host ? host->FindObjectOfType<AudioManager>() : nullptr)
        audio->SetSound(std::string(sound_key::kCoin));
}

void InGameUI_Main::Update() {
    if (const engine::Host* host = GetHost()) {
        // Started before stepping, so coins counted since the last frame begin to move in this
        // one.
        StartCoinFlights();
        StepCoinFlights(host->GetTime().deltaTime);
    }
    UserData::CommonInfo& info = DataManager::GetData().commonInfo;
    if (info.isFever) {
        if (feverBar) feverBar->SetValue(1.0f);
    } else {
        // Outside fever the combo progress is changed once per Update, before the bar reads it;
        // during fever it is left alone and the bar stays full.
        info.InGameAddComboProgress(info.minusFeverNum);
        if (feverBar) feverBar->SetValue(info.comboValue);
    }
}

void InGameUI_Main::OnApplicationPause(bool paused) {
    // Only going into the background during play asks for a pause; coming back sends nothing.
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
        case GameEventType::Update_Coin: {
            const long long coins = std::get<0>(ReadEventArgs<GameEventType::Update_Coin>(ge));
            QXUtil::SetText(coinLabel, FormatCount(coins));
            // Only a gain during play flies: from 120 shown to 125 adds 5. The limit of 64 per
            // event also keeps the cast to int in range.
            if (isPlaying && coins > shownCoins_)
                pendingCoins_ += static_cast<int>(std::min<long long>(coins - shownCoins_, 64));
            // Moved on every change, in play or not, so spent coins lower the baseline and the
            // next gain is measured from the true total.
            shownCoins_ = coins;
            break;
        }
        case GameEventType::Start_HomingCoin:
            // Only counted here; StartCoinFlights uses it to decide which of the pending coins
            // must wait.
            ++homingCoins_;
            break;
        case GameEventType::Update_InGame_Score:
            QXUtil::SetText(
                scoreLabel,
                FormatCount(std::get<0>(ReadEventArgs<GameEventType::Update_InGame_Score>(ge))));
            QXUtil::SetText(comboLabel, TableManager::Instance()->CaptionText(kMainFeverCaption));
            break;
        default:
            break;  // the fever kinds are listened to but not shown yet
    }
}

}  // namespace glumhop
