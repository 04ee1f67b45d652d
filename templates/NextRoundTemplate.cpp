#include "templates/NextRoundTemplate.h"

#include "core/CommonInfo.h"
#include "core/QXUtil.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/InGameUI_NextRound.h"
#include "ui/CaptionText.h"

namespace glumhop {

namespace {
constexpr const char* kCaptionKey = "round_0001";  // "NEXT ROUND"
}  // namespace

void NextRoundTemplate::Build(engine::Node& root) {
    auto* banner = root.AddComponent<InGameUI_NextRound>();
    // The band's height is set again when the banner wakes, from the same
    // screen height; the points are placed for it here.
    const float band = static_cast<float>(static_cast<int>(QXUtil::GetLayoutHeight()) + 180);

    engine::Node* image = root.AddChild("Sprite");
    auto* sprite = image->AddComponent<engine::Sprite>();
    sprite->atlasName = "Common";
    sprite->spriteName = "banner_next_round";
    sprite->width = CommonInfo::LAYOUT_WIDTH;
    sprite->height = band;
    sprite->pivotY = 0.0f;
    banner->mSprite = sprite;

    // The caption stays in view while the banner shows (the banner pins
    // it), above the field; the glow stays behind the footholds and the
    // character, which the field lays after the banner.
    engine::Node* text = root.AddChild("Label");
    text->SetLocalPosition({0.0f, -InGameUI_NextRound::kLabelBelowViewTop, 0.0f});
    auto* label = text->AddComponent<engine::Label>();
    QXUtil::SetText(label, kCaptionKey);
    label->fontSize = 64;
    label->width = 640.0f;
    label->height = 100.0f;
    label->depth = 60;
    label->effect = engine::Label::Effect::Outline;
    label->effectColor = {0.12f, 0.10f, 0.18f, 1.0f};
    label->effectDistance = 4.0f;
    text->AddComponent<CaptionText>()->key = kCaptionKey;
    banner->contentLabel = label;

    const engine::Vec3 pointSize{CommonInfo::LAYOUT_WIDTH, 20.0f, 0.0f};
    engine::Node* down = root.AddChild("DownPoint");
    down->AddComponent<engine::Collider>(pointSize);
    down->AddComponent<NextRound_DownTrigger>()->parentUI = banner;
    engine::Node* up = root.AddChild("UpPoint");
    up->SetLocalPosition({0.0f, band, 0.0f});
    up->AddComponent<engine::Collider>(pointSize);
    up->AddComponent<NextRound_UpTrigger>()->parentUI = banner;
}

}  // namespace glumhop
