#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "ui/UIMaster.h"

namespace glumhop {

// Asks the player, once per installation, to rate the game. The screen
// manager shows it at a run's end instead of the death scene once enough
// runs were played; either answer is remembered (the preference AppRate), so
// it never comes again, and its close lets the death scene play.
class UI_RateAPP : public UIMaster {
public:
    UI_RateAPP() : UIMaster("UI_RateAPP") {}

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> contentLabel;
    engine::Ref<engine::Label> rateLabel;
    engine::Ref<engine::Label> backLabel;
    // The table's "app_link"; the rate button opens the store page setting.
    std::string url_link;
    // Answered in this showing: the back key and the buttons act once.
    bool isClose = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Rate: the store page in the browser, then the close.
    void OnClickButton_Link();
    void OnClickButton_Close();

private:
    void Answer();
};

}  // namespace glumhop
