/*
 * Builds the node tree for an advert break and starts the break. Present creates the root under
 * the UI root, or as a node of its own when there is none, has Build add the widgets and fill in
 * the label pointers of AdvertBreakCard, then hands the request's length and callbacks to Begin.
 * Build alone starts nothing. The title, timer and close button are placed from the layout height,
 * while the art, tip and hint keep fixed offsets.
 */
#include "templates/AdvertBreakTemplate.h"

#include <cstddef>
#include <string>

#include "core/CommonInfo.h"
#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRoot.h"
#include "gameplay/PlayField.h"
#include "services/LocalAdNetwork.h"
#include "ui/AdvertBreakCard.h"

namespace glumhop {

namespace {

constexpr const char* kTips[] = {"advert_0003", "advert_0004", "advert_0005"};

engine::Label* AddLabel(engine::Node& parent, const char* name, float y, float w, float h,
                        int size) {
    engine::Node* n = parent.AddChild(name);
    n->SetLocalPosition({0.0f, y, 0.0f});
    auto* l = n->AddComponent<engine::Label>();
    l->fontSize = size;
    l->width = w;
    l->height = h;
    // One above the depth 2 set in AddSprite, so the count is drawn over the ring.
    l->depth = 3;
    l->effect = engine::Label::Effect::Outline;
    l->effectColor = {0.10f, 0.08f, 0.18f, 1.0f};
    l->effectDistance = 3.0f;
    return l;
}

engine::Sprite* AddSprite(engine::Node& parent, const char* name, const char* sprite, float size,
                          float x, float y) {
    engine::Node* n = parent.AddChild(name);
    n->SetLocalPosition({x, y, 0.0f});
    auto* s = n->AddComponent<engine::Sprite>();
    s->atlasName = "Adverts";
    s->spriteName = sprite;
    s->width = size;
    s->height = size;
    s->depth = 2;
    return s;
}

}  // namespace

void AdvertBreakTemplate::Build(engine::Node& root) {
    root.AddComponent<engine::Panel>()->depth = kDepth;
    auto* card = root.AddComponent<AdvertBreakCard>();
    const float height = QXUtil::GetLayoutHeight();
    const TableManager* tables = TableManager::Instance();

    auto* back = root.AddChild("Backdrop")->AddComponent<engine::Sprite>();
    back->atlasName = "Adverts";
    back->spriteName = "solid";
    back->width = CommonInfo::LAYOUT_WIDTH;
    back->height = height + 400.0f;
    back->color = {0.11f, 0.09f, 0.22f, 1.0f};
    back->GetNode()->AddComponent<engine::Button>();

    // With a layout height of 1280 the title sits at 640 - 200 = 440, and the timer further down
    // at -640 + 150 = -490.
    card->titleLabel = AddLabel(root, "TitleLabel", height / 2.0f - 200.0f, 600.0f, 90.0f, 60);
    QXUtil::SetText(card->titleLabel, tables->GetCaption("advert_0001"));
    AddSprite(root, "Art", "break_art", 560.0f, 0.0f, 60.0f);

    // The tips take turns, without touching the run's random draws.
    static std::size_t nextTip = 0;
    engine::Label* tip = AddLabel(root, "TipLabel", -280.0f, 620.0f, 120.0f, 34);
    // The counter is static and outlives the card: the first three breaks show advert_0003,
    // advert_0004 and advert_0005, and the fourth is back at advert_0003.
    QXUtil::SetText(tip, tables->GetCaption(kTips[nextTip++ % std::size(kTips)]));
    card->tipLabel = tip;

    engine::Label* hint = AddLabel(root, "HintLabel", -380.0f, 620.0f, 60.0f, 28);
    QXUtil::SetText(hint, tables->GetCaption("advert_0002"));

    engine::Node* timer = root.AddChild("Timer");
    timer->SetLocalPosition({0.0f, -height / 2.0f + 150.0f, 0.0f});
    AddSprite(*timer, "Ring", "break_timer", 150.0f, 0.0f, 0.0f);
    card->countLabel = AddLabel(*timer, "CountLabel", 0.0f, 110.0f, 90.0f, 72);

    engine::Node* close = AddSprite(root, "CloseButton", "break_close", 88.0f,
                                    CommonInfo::LAYOUT_WIDTH / 2.0f - 70.0f,
                                    height / 2.0f - 70.0f)
                              ->GetNode();
    // The captured pointer is to a component on root, and this button sits on a child of root, so
    // both belong to the same tree.
    close->AddComponent<engine::Button>()->AddOnClick([card] { card->Close(); });
}

bool AdvertBreakTemplate::Present(const AdBreakRequest& request) {
    engine::Host* host = engine::Host::Current();
    if (!host) return false;
    engine::Node* parent = nullptr;
    if (auto* ui = host->FindObjectOfType<engine::UIRoot>()) parent = ui->GetNode();
    host->BeginActivationBatch();
    engine::Node* root = parent ? parent->AddChild(kNodeName) : host->CreateNode(kNodeName);
    Build(*root);
    // Must follow Build, so that the recursion reaches the nodes added there; a node created later
    // has to be given the layer itself.
    root->SetLayerRecursively(field_layers::kUI);
    host->EndActivationBatch();
    // Comes last because the card's label pointers are filled in by Build and are null or unset
    // before it.
    root->GetComponent<AdvertBreakCard>()->Begin(request.lengthSeconds, request.onReward,
                                                 request.onClosed);
    return true;
}

}  // namespace glumhop
