/*
 * Places a card, texts, stars and two buttons round the root's centre and ties them to UI_RateAPP.
 * The component comes first, since the helpers bind clicks to it and its fields receive the
 * labels. No wording is set here; it comes through those stored labels.
 */
#include "templates/UI_RateAPPTemplate.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "templates/TemplateKit.h"
#include "ui/UI_RateAPP.h"

namespace glumhop {

namespace {
constexpr const char* kRateAtlas = "Rate";
using kit::kInk;
using kit::kGold;

engine::Sprite* AddSprite(engine::Node& n, const char* sprite, float w, float h, int depth) {
    auto* s = n.AddComponent<engine::Sprite>();
    s->atlasName = kRateAtlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

engine::Label* AddLabel(engine::Node& parent, const char* name, float y, float w, float h,
                        int size) {
    engine::Node* n = parent.AddChild(name);
    n->SetLocalPosition({0.0f, y, 0.0f});
    auto* label = n->AddComponent<engine::Label>();
    label->width = w;
    label->height = h;
    label->fontSize = size;
    // In front of the card at 1 and of the stars and buttons at 2.
    label->depth = 4;
    return label;
}

using Handler = void (UI_RateAPP::*)();
// The label comes back through the reference, into a field of the dialog, because the return value
// is already used for the button.
engine::Button* AddButton(engine::Node& parent, const char* name, const char* sprite, float x,
                          UI_RateAPP* dialog, Handler handler, engine::Ref<engine::Label>& label) {
    engine::Node* node = parent.AddChild(name);
    node->SetLocalPosition({x, -210.0f, 0.0f});
    AddSprite(*node, sprite, 250.0f, 96.0f, 2);
    auto* button = node->AddComponent<engine::Button>();
    button->AddOnClick([dialog, handler] { (dialog->*handler)(); });
    engine::Label* text = AddLabel(*node, "Label", 0.0f, 210.0f, 60.0f, 36);
    text->effect = engine::Label::Effect::Outline;
    text->effectColor = kInk;
    text->effectDistance = 3.0f;
    label = text;
    return button;
}
}  // namespace

void UI_RateAPPTemplate::Build(engine::Node& root) {
    auto* dialog = root.AddComponent<UI_RateAPP>();
    AddSprite(*root.AddChild("Card"), "rate_card", 600.0f, 640.0f, 1);

    engine::Label* title = AddLabel(root, "TitleLabel", 235.0f, 500.0f, 80.0f, 48);
    title->color = kGold;
    title->effect = engine::Label::Effect::Outline;
    title->effectColor = kInk;
    title->effectDistance = 3.0f;
    dialog->titleLabel = title;

    engine::Node* stars = root.AddChild("Stars");
    // Rows from the top: title 275 to 195, stars 163 to 67, text 40 to -110, buttons -162 to -258,
    // inside a card ending at -320.
    stars->SetLocalPosition({0.0f, 115.0f, 0.0f});
    AddSprite(*stars, "rate_stars", 420.0f, 96.0f, 2);

    engine::Label* content = AddLabel(root, "ContentLabel", -35.0f, 520.0f, 150.0f, 34);
    content->color = kInk;
    dialog->contentLabel = content;

    // At 135 either side with a width of 250, the buttons leave a gap of 20 between them and 40 to
    // the card's edges.
    engine::Button* rate = AddButton(root, "RateButton", "button_rate", -135.0f, dialog,
                                     &UI_RateAPP::OnClickButton_Link, dialog->rateLabel);
    engine::Button* back = AddButton(root, "BackButton", "button_later", 135.0f, dialog,
                                     &UI_RateAPP::OnClickButton_Close, dialog->backLabel);
    dialog->focusOrder = {rate, back};
}

}  // namespace glumhop
