/*
 * Shows the rating dialog and stores that it was answered. Rate, close and the back key all end in
 * Answer, which writes the preference and asks for the close; isClose then blocks further input
 * until OnEnable clears it.
 */
#include "ui/UI_RateAPP.h"

#include "core/KeyBindings.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "services/Links.h"
#include "ui/TwoLines.h"

namespace glumhop {

namespace {
// Without a table manager the key itself stands in as the text.
std::string RateCaption(const char* key) {
    auto* tables = TableManager::Instance();
    return tables ? tables->GetCaption(key) : std::string(key);
}
void SetRateCaption(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) QXUtil::SetText(label.Get(), text);
}
}  // namespace

void UI_RateAPP::Awake() {
    UIMaster::Awake();
    if (auto* tables = TableManager::Instance())
        tables->GetConstraints("app_link", url_link, std::string());
    QXUtil::Resize3vs4(GetNode());
}

void UI_RateAPP::OnEnable() {
    SetRateCaption(titleLabel, RateCaption("lobby_0006"));
    SetRateCaption(contentLabel, InTwoLines(RateCaption("warning_0006")));
    SetRateCaption(rateLabel, RateCaption("btn_0013"));
    SetRateCaption(backLabel, RateCaption("btn_0014"));
    isClose = false;
}

void UI_RateAPP::Update() {
    if (isClose || !IsTopScreen()) return;
    // The back keys (Escape unless rebound) close the dialog.
    for (engine::Key k : GetHost()->GetInput().Keys()) {
        if (KeyBindings::Current().Is(InputAction::Back, k)) {
            OnClickButton_Close();
            return;
        }
    }
}

// Closing without rating counts as an answer too. The flag goes up first, so nothing the close
// sets off can answer a second time.
void UI_RateAPP::Answer() {
    isClose = true;
    QXUtil::Prefs_Set(PrefsKey::AppRate, 1);
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_RateAPP);
}

void UI_RateAPP::OnClickButton_Link() {
    if (isClose) return;
    // A refused or failed opener is logged by the links helper; the answer
    // stands either way.
    Links::Open(Links::Addresses().store, "store page");
    Answer();
}

void UI_RateAPP::OnClickButton_Close() {
    if (isClose) return;
    Answer();
}

}  // namespace glumhop
