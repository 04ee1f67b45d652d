/*
 * Fills the coins screen from the offers table and counts each row's wait down until its offer can
 * be watched again. OnEnable subscribes to the coin and watch-complete events, then SetUI writes
 * the labels and starts a CheckAdsWatchState routine for each slot that has an offer and a badge.
 * A click finds its offer through the number SetUI put in the button's name and plays a video; a
 * rewarded one goes to the player's record, and the event that follows rebuilds the rows. The
 * waits live in that record, so the routines keep no time of their own.
 */
#include "ui/UI_Currency.h"

#include <charconv>
#include <memory>
#include <vector>

#include "core/KeyBindings.h"
#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "data/UserData.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "services/ADManager.h"
#include "ui/ScreenText.h"
#include "ui/UIController.h"
#include "ui/UI_Main.h"

namespace glumhop {

namespace {

constexpr const char* kReadyCaption = "btn_0003";
// The offer buttons' pictures: ready, and cooling down.
constexpr const char* kReadySprite = "button_watch";
constexpr const char* kWaitSprite = "button_watch_Grey";

using screen::Caption;
using screen::SetText;
std::vector<std::shared_ptr<Currency_Node>> Offers() {
    const auto data = TableManager::Instance()->GetData();
    return data ? data->currency_list : std::vector<std::shared_ptr<Currency_Node>>{};
}
// Finds an offer by its idx, not by its position in the table; the first match wins. The result
// shares ownership of the row, so it outlives the temporary list from Offers. An unknown idx or a
// table without data gives null.
std::shared_ptr<Currency_Node> Offer(int idx) {
    for (const auto& row : Offers())
        if (row && row->idx == idx) return row;
    return nullptr;
}
// The offer number a button's name holds; 0 when it is no number.
int OfferIndex(const engine::Node* button) {
    if (!button) return 0;
    const std::string& name = button->Name();
    int n = 0;
    // The whole name must be a number: "12" gives 12, while "12a" stops at the "a" and gives 0, as
    // do an empty name and a value too large for an int.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc{} && end == name.data() + name.size() ? n : 0;
}
void SetButtonLook(engine::Node* button, bool ready) {
    if (auto* sprite = button ? button->GetComponent<engine::Sprite>() : nullptr)
        sprite->spriteName = ready ? kReadySprite : kWaitSprite;
}

}  // namespace

std::string UI_Currency::FormatRemain(int seconds) {
    // Without this floor, -65 would come out as "-1:-5".
    if (seconds < 0) seconds = 0;
    return std::to_string(seconds / 60) + ":" + std::to_string(seconds % 60);
}

void UI_Currency::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

void UI_Currency::OnEnable() {
    RegisterGameEvent(GameEventType::Update_Coin);
    RegisterGameEvent(GameEventType::Watch_Ads_Currency_Complete);
    SetUI();
}

void UI_Currency::OnDisable() {
    StopCountDowns();
    UnregisterGameEvent();
}

void UI_Currency::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::Watch_Ads_Currency_Complete:
            // SetUI starts the count-downs afresh under the same names, so the old ones are
            // stopped first.
            StopCountDowns();
            SetUI();
            break;
        case GameEventType::Update_Coin:
            SetText(coinLabel, UI_Main::WithThousands(
                                   std::get<0>(ReadEventArgs<GameEventType::Update_Coin>(ge))));
            break;
        default:
            break;
    }
}

void UI_Currency::StopCountDowns() {
    // These names must match the ones SetUI builds when it starts the routines.
    for (int slot = 0; slot < kSlotCount; ++slot)
        StopRoutine("CheckAdsWatchState" + std::to_string(slot));
}

void UI_Currency::SetUI() {
    SetText(titleLabel, Caption("lobby_0005"));
    SetText(coinLabel, UI_Main::WithThousands(DataManager::GetData().commonInfo.GetCoin()));

    const auto offers = Offers();
    const bool fits = !offers.empty() && offers.size() == static_cast<std::size_t>(kSlotCount);
    // A table of another length than the rows shows no offers at all.
    for (engine::Node* row : rowObjs)
        if (row) row->SetActive(fits);
    if (!fits) return;

    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto& offer = offers[static_cast<std::size_t>(slot)];
        if (!offer) continue;
        engine::Node* button = buttonObjs[static_cast<std::size_t>(slot)];
        // The click handler gets only the button, so the offer's idx travels in its name and
        // OfferIndex reads it back.
        if (button) button->SetName(std::to_string(offer->idx));
        SetText(coinValueLabel[static_cast<std::size_t>(slot)],
                UI_Main::WithThousands(offer->coin_value));
        engine::Node* badge = purchaseTypeAds[static_cast<std::size_t>(slot)];
        if (!badge) continue;
        badge->SetActive(true);
        StartRoutine("CheckAdsWatchState" + std::to_string(slot),
                     CheckAdsWatchState(offer->idx, badge->GetComponent<engine::Label>(), button));
    }
}

engine::Routine UI_Currency::CheckAdsWatchState(int idx, engine::Label* label,
                                                engine::Node* button) {
    if (!Offer(idx)) co_return;
    while (true) {
        const auto offer = Offer(idx);
        if (!offer) co_return;
        // The wait is read from the record on each pass instead of being counted here, so a late
        // wake-up causes no drift. With 65 s left the label shows "1:5"; at 0 it shows the ready
        // caption and the routine ends.
        const int remain = DataManager::GetData().currencyInfo.GetRemainSeconds(*offer);
        SetButtonLook(button, remain <= 0);
        if (remain <= 0) {
            SetText(label, Caption(kReadyCaption));
            co_return;
        }
        SetText(label, FormatRemain(remain));
        // Real seconds: a paused clock does not hold the count-down.
        co_await engine::RealSeconds{1.0f};
    }
}

void UI_Currency::OnClickButton_Purchased(engine::Node* button) {
    const auto offer = Offer(OfferIndex(button));
    if (!offer || watching_) return;
    // The grey picture blocks nothing by itself, so the wait is checked again on the click.
    if (DataManager::GetData().currencyInfo.GetRemainSeconds(*offer) > 0) return;
    ADManager* ads = ADManager::Instance();
    if (!ads) {
        QXUtil::Send<GameEventType::ShowAlertMessage>(Caption("warning_0007"));
        return;
    }
    watching_ = true;
    // The callback keeps a Ref and the idx, not a raw screen pointer or the row. The row is looked
    // up again when the video ends, and the payment does not depend on the screen still being
    // there.
    engine::Ref<UI_Currency> self(this);
    const int idx = offer->idx;
    ads->ViewVideo(ADType::Currency, [self, idx](bool rewarded) {
        // Cleared before the outcome is looked at, so a video that earned nothing can be tried
        // again.
        if (UI_Currency* screen = self.Get()) screen->watching_ = false;
        if (!rewarded) {
            QXUtil::Send<GameEventType::ShowAlertMessage>(Caption("warning_0007"));
            return;
        }
        QXUtil::Send<GameEventType::ViewAD_Shop>();
        // Pays the coins (Update_Coin) and starts the wait
        // (Watch_Ads_Currency_Complete rebuilds the rows).
        if (const auto row = Offer(idx)) DataManager::GetData().currencyInfo.ViewAds(*row);
    });
}

void UI_Currency::OnClickButton_Close() {
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Currency);
}

void UI_Currency::Update() {
    const engine::Input& input = GetHost()->GetInput();
    if (input.Keys().empty()) return;
    // In the lobby the screen manager takes the back key; during the
    // game-over sequence it leaves it to this screen.
    for (engine::Key key : input.Keys())
        if (KeyBindings::Current().Is(InputAction::Back, key) && UIController::isCurrentDeathScene() &&
            IsActiveAndEnabled()) {
            OnClickButton_Close();
            return;
        }
}

}  // namespace glumhop
