/*
 * Runs the revive offer, in which a count-down and three buttons compete and ReviveCheck lets the
 * first decision through. OnEnable resets the state and starts the count-down through SetUI;
 * OnDisable stops it. decided_ closes the offer for good, while ViewVideoStart only blocks the
 * buttons until the video reports back.
 */
#include "ui/InGameUI_ViewAds.h"

#include <string>

#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "services/ADManager.h"

namespace glumhop {

namespace {
constexpr const char* kLoopTimer = "LoopTimer";

// 12345 -> "12,345".
std::string WithThousands(int value) {
    // Widened before the sign is turned, since the smallest int has no positive counterpart in an
    // int. The sign returns last, so the commas count digits only: -123456 becomes "123456",
    // "123,456", then "-123,456".
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

void SetLabel(engine::Label* label, const std::string& text) {
    if (label) QXUtil::SetText(label, text);
}
}  // namespace

void InGameUI_ViewAds::Awake() {
    UIMaster::Awake();
    TableManager::Instance()->GetConstraints("revive_price", revivePrice, 100);
    QXUtil::Resize3vs4(GetNode());
}

void InGameUI_ViewAds::OnEnable() {
    SetUI();
    QXUtil::Send<GameEventType::UI_View_Complete>(TemplateName::InGameUI_ViewAds);
}

void InGameUI_ViewAds::OnDisable() {
    StopRoutine(kLoopTimer);
    QXUtil::Send<GameEventType::UI_Hide>(TemplateName::InGameUI_ViewAds);
}

void InGameUI_ViewAds::SetUI() {
    const TableManager* tables = TableManager::Instance();
    SetLabel(contentLabel, tables->GetCaption("btn_0019"));
    SetLabel(freeLabel, tables->GetCaption("btn_0004"));
    SetLabel(endLabel, tables->GetCaption("btn_0018"));
    SetLabel(priceLabel, WithThousands(revivePrice));
    if (coinLabel) QXUtil::SetText(coinLabel, WithThousands(DataManager::GetData().commonInfo.coin));
    if (endGameObj) endGameObj->SetActive(false);
    // Cleared before the routine starts, whose loop would end at once on a flag left true by an
    // earlier showing.
    decided_ = false;
    ViewVideoStart = false;
    StartRoutine(kLoopTimer, LoopTimer());
}

engine::Routine InGameUI_ViewAds::LoopTimer() {
    int count = kCountFrom;
    while (!decided_) {
        if (count <= 0) {
            // Expiry counts as declining.
            ReviveCheck(false);
            co_return;
        }
        if (ViewVideoStart) co_await engine::Until([this] { return !ViewVideoStart; });
        // A rewarded video ends the wait and decides in the same callback, so the flag is checked
        // again before another number is shown.
        if (decided_) co_return;
        SetLabel(countLabel, std::to_string(count));
        co_await engine::RealSeconds(1.0);
        count -= 1;
        // The label shows 10, then 9, and after two seconds the end button appears along with 8.
        // The last number shown is 1.
        if (count <= kShowEndAt && endGameObj && !endGameObj->ActiveSelf())
            endGameObj->SetActive(true);
    }
}

void InGameUI_ViewAds::OnClickButton_Ads() {
    if (decided_ || ViewVideoStart) return;
    ViewVideoStart = true;
    // The answer may come after this screen is gone, so the callback holds a Ref and does nothing
    // when it yields null.
    engine::Ref<InGameUI_ViewAds> self(this);
    ADManager::Instance()->ViewVideo(ADType::InGame, [self](bool rewarded) {
        InGameUI_ViewAds* offer = self.Get();
        if (!offer) return;
        offer->ViewVideoStart = false;
        if (rewarded) {
            offer->ReviveCheck(true);
            QXUtil::Send<GameEventType::ViewAD_Ingame>();
        } else {
            QXUtil::Send<GameEventType::ShowAlertMessage>(
                TableManager::Instance()->GetCaption("warning_0007"));
        }
    });
}

void InGameUI_ViewAds::OnClickButton_Coin() {
    // ReviveCheck has its own guard, but the coins are taken before it runs, so a second press
    // must stop here or it would pay twice.
    if (decided_ || ViewVideoStart) return;
    UserData::CommonInfo& info = DataManager::GetData().commonInfo;
    if (info.coin < revivePrice) {
        QXUtil::Send<GameEventType::ShowAlertMessage>(
            TableManager::Instance()->GetCaption("warning_0005"));
        return;
    }
    info.UpdateCoin(-revivePrice);
    ReviveCheck(true);
}

void InGameUI_ViewAds::OnClickButton_EndGame() {
    if (decided_ || ViewVideoStart) return;
    ReviveCheck(false);
}

void InGameUI_ViewAds::ReviveCheck(bool isRevive) {
    if (decided_) return;
    // Set before sending, so a press made while listeners act on the event is ignored.
    decided_ = true;
    QXUtil::Send<GameEventType::Choose_Revive>(isRevive);
}

}  // namespace glumhop
