/*
 * Sets up the shop screen: a panel, a looping carousel of cards between two arrows, a name below
 * it and one submit button with three possible faces. Build adds UI_Shop first, then stores
 * widgets in its fields and binds the buttons to its methods. Content is left empty here, with
 * only its clipping, wrapping and spacing prepared for the cards. Two panel depths, both taken
 * from TemplateName::UI_Shop, keep the arrows in front of the cards.
 */
#include "templates/UI_ShopTemplate.h"

#include <string>

#include "core/QXUtil.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterOnChild.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/WrapContent.h"
#include "gameplay/PlayField.h"
#include "templates/TemplateKit.h"
#include "ui/UI_Shop.h"

namespace glumhop {

namespace {

using Side = engine::Anchor::Side;
constexpr const char* kShopAtlas = "Shop";
using kit::kInk;
using kit::kGold;

// Layout about the screen's centre (y up).
constexpr float kPanelY = 10.0f;
constexpr float kPanelW = 690.0f, kPanelH = 840.0f;
// The rows fit the panel's -410 to 430: title from 325 to 405, strip from -110 to 290, name from
// -201 to -129, submit button from -360 to -240.
constexpr float kTitleY = 365.0f;
constexpr float kShopCarouselY = 90.0f;
constexpr float kStripW = 590.0f, kStripH = 400.0f;
// The arrow's inner edge is at 288 and the strip's edge at 295, a small overlap that the arrows'
// own panel settles.
constexpr float kArrowX = 318.0f;
constexpr float kNameY = -165.0f;
constexpr float kSubmitY = -300.0f;

// On the 3:4 shape the screen shrinks to three quarters (every pinned node
// scales); the distances shrink with it.
using kit::EdgeScale;

engine::Node* Pinned(engine::Node& root, const char* name, Side side, float x, float y) {
    engine::Node* n = root.AddChild(name);
    // Read once at build and applied to the offsets only: at 0.75, 318 becomes 238.5.
    const float k = EdgeScale();
    n->AddComponent<engine::Anchor>(side, x * k, y * k);
    return n;
}

using kit::Child;

engine::Sprite* AddSprite(engine::Node& n, const std::string& sprite, float w, float h, int depth) {
    auto* s = n.AddComponent<engine::Sprite>();
    s->atlasName = kShopAtlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

engine::Label* AddLabel(engine::Node& n, float w, float h, int size, int depth) {
    auto* l = n.AddComponent<engine::Label>();
    l->width = w;
    l->height = h;
    l->fontSize = size;
    l->depth = depth;
    // Names and prices vary in length, so long text shrinks instead of running past its box.
    l->overflow = engine::Label::Overflow::ShrinkToFit;
    l->effect = engine::Label::Effect::Outline;
    l->effectColor = kInk;
    l->effectDistance = 3.0f;
    return l;
}

using Handler = void (UI_Shop::*)();
engine::Button* MakeButton(engine::Node& n, const std::string& sprite, float w, float h,
                           UI_Shop* screen, Handler handler) {
    // Depth 10 leaves 12 for the icons and labels that callers put on the button.
    AddSprite(n, sprite, w, h, 10);
    auto* b = n.AddComponent<engine::Button>();
    b->pressedSprite = sprite + "_Pressed";
    // The captured pointer is bare, so the screen has to live as long as the button does.
    b->AddOnClick([screen, handler] { (screen->*handler)(); });
    return b;
}

}  // namespace

void UI_ShopTemplate::Build(engine::Node& root) {
    auto* screen = root.AddComponent<UI_Shop>();

    engine::Node* panel = Pinned(root, "Panel", Side::Center, 0.0f, kPanelY);
    AddSprite(*panel, "shop_panel", kPanelW, kPanelH, 0);

    engine::Node* coins = Pinned(root, "CoinButton", Side::Top, -200.0f, -70.0f);
    engine::Button* coinButton =
        MakeButton(*coins, "coin_pill", 260.0f, 80.0f, screen, &UI_Shop::OnClickButton_Currency);
    AddSprite(*Child(*coins, "Coin", -92.0f, 0.0f), "icon_coin", 56.0f, 56.0f, 12);
    screen->coinLabel = AddLabel(*Child(*coins, "CoinLabel", 22.0f, 0.0f), 160.0f, 52.0f, 38, 12);

    engine::Node* close = Pinned(root, "CloseButton", Side::Top, 290.0f, -70.0f);
    engine::Button* closeButton =
        MakeButton(*close, "button_close", 96.0f, 96.0f, screen, &UI_Shop::OnClickButton_Close);

    engine::Node* title = Pinned(root, "TitleLabel", Side::Center, 0.0f, kTitleY);
    screen->titleLabel = AddLabel(*title, 460.0f, 80.0f, 56, 12);
    screen->titleLabel->color = kGold;

    // The carousel: a box for the finger and the wheel, the centring, and
    // the cards wrapping round under a panel that keeps them inside.
    engine::Node* carousel = Pinned(root, "Carousel", Side::Center, 0.0f, kShopCarouselY);
    // Same size as the clip, so the touch area matches the part where cards can be seen.
    auto* strip = carousel->AddComponent<engine::Widget>();
    strip->width = kStripW;
    strip->height = kStripH;
    screen->mScrollView = carousel->AddComponent<engine::ScrollView>();
    screen->mScrollView->snapSeconds = 0.15f;
    screen->mCenter = carousel->AddComponent<engine::CenterOnChild>();
    screen->mCenter->seconds = 0.2f;
    engine::Node* content = carousel->AddChild("Content");
    auto* clip = content->AddComponent<engine::Panel>();
    clip->clipping = true;
    clip->clipWidth = kStripW;
    clip->clipHeight = kStripH;
    // The screen's panel gets its depth when it wakes; the cards draw over it.
    clip->depth = static_cast<int>(TemplateName::UI_Shop);
    screen->mScrollView->content = content;
    screen->mWarpContent = content->AddComponent<engine::WrapContent>();
    // Wrapping works in steps of this distance, so whoever adds the cards has to use the same
    // spacing.
    screen->mWarpContent->itemSpacing = kCardSpacing;

    engine::Node* left = Pinned(root, "LeftButton", Side::Center, -kArrowX, kShopCarouselY);
    engine::Button* leftButton =
        MakeButton(*left, "arrow_left", 60.0f, 90.0f, screen, &UI_Shop::OnClickButton_Left);
    engine::Node* right = Pinned(root, "RightButton", Side::Center, kArrowX, kShopCarouselY);
    engine::Button* rightButton =
        MakeButton(*right, "arrow_right", 60.0f, 90.0f, screen, &UI_Shop::OnClickButton_Right);
    // Over the cards' panel.
    for (engine::Node* arrow : {left, right}) {
        auto* over = arrow->AddComponent<engine::Panel>();
        // Counted from the same value as the cards' panel, so the two must change together.
        over->depth = static_cast<int>(TemplateName::UI_Shop) + 1;
    }

    engine::Node* name = Pinned(root, "NameLabel", Side::Center, 0.0f, kNameY);
    screen->charNameLabel = AddLabel(*name, 520.0f, 72.0f, 50, 12);

    engine::Node* submit = Pinned(root, "SubmitButton", Side::Center, 0.0f, kSubmitY);
    engine::Button* submitButton = MakeButton(*submit, "button_submit", 380.0f, 120.0f, screen,
                                              &UI_Shop::OnClickButton_Submit);
    screen->submitButtonObj = submit;
    // The three faces overlap on the button, so no more than one should be active.
    screen->submitCommon =
        AddLabel(*Child(*submit, "CommonLabel", 0.0f, 6.0f), 320.0f, 70.0f, 44, 12);
    engine::Node* coinPrice = Child(*submit, "CoinLabel", 26.0f, 6.0f);
    screen->submitCoin = AddLabel(*coinPrice, 220.0f, 70.0f, 46, 12);
    // A child of the price label, so both hide together. It ends at -86 on the button, 2 before
    // the label's box begins at -84.
    AddSprite(*Child(*coinPrice, "Coin", -140.0f, 0.0f), "icon_coin", 56.0f, 56.0f, 12);
    engine::Node* adsCount = Child(*submit, "AdsLabel", 26.0f, 6.0f);
    screen->submitAds = AddLabel(*adsCount, 220.0f, 70.0f, 46, 12);
    AddSprite(*Child(*adsCount, "Video", -140.0f, 0.0f), "icon_video", 56.0f, 48.0f, 12);
    // Faces and button start off, so showing the button takes two steps: activating
    // submitButtonObj and the node of one label.
    for (engine::Label* l : {screen->submitCommon, screen->submitCoin, screen->submitAds})
        l->GetNode()->SetActive(false);
    submit->SetActive(false);

    // The submit button leads the list although it starts inactive.
    screen->focusOrder = {submitButton, leftButton, rightButton, coinButton, closeButton};
    // Lobby screens draw through the UI camera.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
