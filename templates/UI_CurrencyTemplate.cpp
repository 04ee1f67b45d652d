/*
 * Builds the coins screen as a node tree and hands its component the nodes and labels to work with
 * later. UI_Currency goes on the root first, because the steps after it store pointers in its
 * fields or capture it in click handlers. BuildRow runs once per slot and fills the same index in
 * the component's arrays, so a slot's row, value label, button and badge stay matched. The focus
 * order follows the calls: row buttons from the top down, then the close button. The layer is set
 * last so that it reaches the nodes already added.
 */
#include "templates/UI_CurrencyTemplate.h"

#include <string>

#include "core/QXUtil.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/PlayField.h"
#include "templates/HudWidgets.h"
#include "templates/TemplateKit.h"
#include "ui/CaptionText.h"
#include "ui/UI_Currency.h"

namespace glumhop {

namespace {

using engine::Anchor;
using hud::AddLabel;
using hud::AddSprite;
using hud::Child;

constexpr const char* kCurrencyAtlas = "Currency";
constexpr const char* kShared = "GameOver";
using kit::kGold;
constexpr float kOfferRowTop = 125.0f;
// Measured centre to centre: with row sprites 160 high, a step of 190 leaves a gap of 30. Slot 0
// sits at 125, slot 1 at -65 and slot 2 at -255.
constexpr float kOfferRowStep = 190.0f;

using kit::EdgeScale;

void BuildRow(engine::Node& offers, UI_Currency* c, int slot) {
    const auto at = static_cast<std::size_t>(slot);
    const std::string n = std::to_string(slot + 1);
    engine::Node* row =
        Child(offers, ("Row" + n).c_str(), 0.0f, kOfferRowTop - kOfferRowStep * static_cast<float>(slot));
    c->rowObjs[at] = row;
    AddSprite(*row, "offer_row", 580.0f, 160.0f, 2, kCurrencyAtlas);
    // Bigger offers show bigger piles.
    AddSprite(*Child(*row, "Pile", -208.0f, 0.0f), "coin_pile_" + n, 120.0f, 120.0f, 4, kCurrencyAtlas);
    c->coinValueLabel[at] =
        AddLabel(*Child(*row, "ValueLabel", -58.0f, 0.0f), 48, 150.0f, 64.0f, 6, kGold);

    engine::Node* button = Child(*row, ("Slot" + n).c_str(), 158.0f, 0.0f);
    AddSprite(*button, "button_watch", 230.0f, 104.0f, 4, kCurrencyAtlas);
    // The click passes the node, not the slot, so the screen has to tell the offer from the node
    // itself.
    hud::AddButton(*button, [c, button] { c->OnClickButton_Purchased(button); });
    c->buttonObjs[at] = button;
    engine::Node* badge = Child(*button, "Badge", 26.0f, 2.0f);
    AddLabel(*badge, 34, 150.0f, 52.0f, 6);
    AddSprite(*Child(*badge, "Video", -104.0f, 0.0f), "video_badge", 52.0f, 44.0f, 5, kShared);
    // The badge's node is stored rather than its label, so switching it off hides the text and the
    // video icon together.
    c->purchaseTypeAds[at] = badge;
    // The Button is read back from the node, so this has to follow hud::AddButton.
    c->focusOrder.push_back(button->GetComponent<engine::Button>());
}

}  // namespace

void UI_CurrencyTemplate::Build(engine::Node& root) {
    auto* c = root.AddComponent<UI_Currency>();
    const float k = EdgeScale();

    engine::Node* coins = root.AddChild("CoinPanel");
    coins->AddComponent<Anchor>(Anchor::Side::Top, -200.0f * k, -70.0f * k);
    AddSprite(*coins, "coin_pill", 240.0f, 76.0f, 10, kShared);
    AddSprite(*Child(*coins, "Coin", -88.0f, 0.0f), "coin", 56.0f, 56.0f, 12, kShared);
    c->coinLabel = AddLabel(*Child(*coins, "CoinLabel", 24.0f, 0.0f), 36, 150.0f, 56.0f, 12);

    engine::Node* window = root.AddChild("Window");
    window->AddComponent<Anchor>(Anchor::Side::Center, 0.0f, -20.0f * k);
    AddSprite(*window, "currency_panel", 640.0f, 860.0f, 1, kCurrencyAtlas);
    engine::Node* ribbon = Child(*window, "Title", 0.0f, 405.0f);
    AddSprite(*ribbon, "currency_ribbon", 440.0f, 92.0f, 4, kCurrencyAtlas);
    c->titleLabel = AddLabel(*Child(*ribbon, "TitleLabel", 0.0f, 6.0f), 50, 360.0f, 64.0f, 6);
    engine::Node* close = Child(*window, "CloseButton", 276.0f, 404.0f);
    AddSprite(*close, "button_close", 84.0f, 84.0f, 8, kShared);
    hud::AddButton(*close, [c] { c->OnClickButton_Close(); });

    engine::Node* hint = Child(*window, "HintLabel", 0.0f, 290.0f);
    AddLabel(*hint, 32, 540.0f, 80.0f, 6, hud::kInk)->effect = engine::Label::Effect::None;
    hint->AddComponent<CaptionText>()->key = "currency_0001";

    engine::Node* offers = Child(*window, "Offers", 0.0f, 0.0f);
    for (int slot = 0; slot < UI_Currency::kSlotCount; ++slot) BuildRow(*offers, c, slot);
    c->focusOrder.push_back(close->GetComponent<engine::Button>());

    // Lobby screens draw through the UI camera.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
