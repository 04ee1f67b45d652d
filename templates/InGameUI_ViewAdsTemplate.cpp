/*
 * Assembles the revive offer as a node tree and connects it to the InGameUI_ViewAds component on
 * the root. The local helpers create a named child, place it and give it a sprite or a label, so
 * one call makes one finished element. Labels whose text changes are stored in the component, and
 * the three buttons call its handlers. The end button starts hidden, with its node kept in the
 * component so that it can be shown later.
 */
#include "templates/InGameUI_ViewAdsTemplate.h"

#include "core/CommonInfo.h"
#include "core/QXUtil.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/PlayField.h"
#include "ui/InGameUI_ViewAds.h"

namespace glumhop {

namespace {

// Used for the outlines and also as the text colour of the coin count and the end label, which
// have no outline.
constexpr engine::Color kBreakInk{0.18f, 0.14f, 0.28f, 1.0f};

// Returns the sprite rather than its node; the buttons below use GetNode() to reach the node and
// add a Button and children to it.
engine::Sprite* AddSprite(engine::Node& parent, const char* name, const char* sprite, float w,
                          float h, float x, float y, int depth) {
    engine::Node* n = parent.AddChild(name);
    n->SetLocalPosition({x, y, 0.0f});
    auto* s = n->AddComponent<engine::Sprite>();
    s->atlasName = "Adverts";
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

// Sets neither colour nor effect, so the label keeps the engine's defaults until the caller
// changes them.
engine::Label* AddLabel(engine::Node& parent, const char* name, float x, float y, float w,
                        float h, int size, int depth) {
    engine::Node* n = parent.AddChild(name);
    n->SetLocalPosition({x, y, 0.0f});
    auto* l = n->AddComponent<engine::Label>();
    l->fontSize = size;
    l->width = w;
    l->height = h;
    l->depth = depth;
    return l;
}

// Changes the given label and returns the same pointer, so it can wrap AddLabel inside an
// assignment.
engine::Label* Outlined(engine::Label* l) {
    l->effect = engine::Label::Effect::Outline;
    l->effectColor = kBreakInk;
    l->effectDistance = 3.0f;
    return l;
}

}  // namespace

void InGameUI_ViewAdsTemplate::Build(engine::Node& root) {
    auto* offer = root.AddComponent<InGameUI_ViewAds>();

    // The dim takes the taps that miss the buttons, so the lanes stay still.
    engine::Node* dimNode = root.AddChild("Dim");
    auto* dim = dimNode->AddComponent<engine::Sprite>();
    dim->atlasName = "Adverts";
    dim->spriteName = "solid";
    dim->width = CommonInfo::LAYOUT_WIDTH;
    // Centred, the extra 400 gives 200 beyond the top and the bottom of the layout.
    dim->height = QXUtil::GetLayoutHeight() + 400.0f;
    dim->color = {0.05f, 0.04f, 0.10f, 1.0f};
    dim->alpha = 0.6f;
    // No handler is added: this button exists only to catch the tap.
    dimNode->AddComponent<engine::Button>();

    AddSprite(root, "Panel", "revive_panel", 600.0f, 840.0f, 0.0f, 5.0f, 1);

    offer->contentLabel = Outlined(AddLabel(root, "ContentLabel", 0.0f, 330.0f, 520.0f, 80.0f, 54, 3));

    engine::Node* coins = root.AddChild("CoinInfo");
    coins->SetLocalPosition({0.0f, 245.0f, 0.0f});
    AddSprite(*coins, "CoinIcon", "icon_coin", 48.0f, 48.0f, -90.0f, 0.0f, 3);
    offer->coinLabel = AddLabel(*coins, "CoinLabel", 40.0f, 0.0f, 200.0f, 56.0f, 38, 3);
    // Left alignment keeps the number beside the icon however many digits it has: the icon ends at
    // -90 + 24 = -66 and the label's box begins at 40 - 100 = -60.
    offer->coinLabel->alignment = engine::Label::Alignment::Left;
    offer->coinLabel->color = kBreakInk;

    engine::Node* timer = root.AddChild("Timer");
    timer->SetLocalPosition({0.0f, 100.0f, 0.0f});
    AddSprite(*timer, "Ring", "revive_timer", 200.0f, 200.0f, 0.0f, 0.0f, 2);
    offer->countLabel = Outlined(AddLabel(*timer, "CountLabel", 0.0f, 0.0f, 150.0f, 120.0f, 96, 3));

    // The buttons stack down the panel: this one covers y = -10 to -130, the coin button -150 to
    // -270 and the end button -291 to -379, above the panel's lower edge at -415.
    engine::Node* video = AddSprite(root, "ViewAdsButton", "button_video", 460.0f, 120.0f, 0.0f,
                                    -70.0f, 2)->GetNode();
    video->AddComponent<engine::Button>()->AddOnClick([offer] { offer->OnClickButton_Ads(); });
    AddSprite(*video, "Icon", "icon_video", 72.0f, 72.0f, -160.0f, 0.0f, 3);
    offer->freeLabel = Outlined(AddLabel(*video, "FreeLabel", 40.0f, 0.0f, 300.0f, 80.0f, 48, 3));

    engine::Node* coin = AddSprite(root, "CoinButton", "button_coin", 460.0f, 120.0f, 0.0f,
                                   -210.0f, 2)->GetNode();
    coin->AddComponent<engine::Button>()->AddOnClick([offer] { offer->OnClickButton_Coin(); });
    AddSprite(*coin, "Icon", "icon_coin", 56.0f, 56.0f, -160.0f, 0.0f, 3);
    offer->priceLabel = Outlined(AddLabel(*coin, "PriceLabel", 40.0f, 0.0f, 300.0f, 80.0f, 48, 3));

    engine::Node* end = AddSprite(root, "EndGameButton", "button_end", 320.0f, 88.0f, 0.0f,
                                  -335.0f, 2)->GetNode();
    end->AddComponent<engine::Button>()->AddOnClick([offer] { offer->OnClickButton_EndGame(); });
    offer->endLabel = AddLabel(*end, "EndLabel", 0.0f, 0.0f, 280.0f, 64.0f, 38, 3);
    offer->endLabel->color = kBreakInk;
    // The pointer stays valid while the node is inactive, since hiding it does not remove it from
    // the tree.
    offer->endGameObj = end;
    end->SetActive(false);
    // The hidden end button is listed too, so it already has its place in the order when it
    // appears.
    offer->AppendFocusOrder({"ViewAdsButton", "CoinButton", "EndGameButton"});
    // Drawn by the overlay camera, above the climb, wherever it is anchored.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
