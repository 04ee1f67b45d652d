/*
 * Builds the alert's bar and label, then the clip that shows them, and gives the component its
 * label and animation. The clip finds its targets by node path from the root, so renaming "Bar" or
 * "Label" means changing the tracks too.
 */
#include "templates/UI_AlertMessageTemplate.h"

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/UI_AlertMessage.h"

namespace glumhop {

void UI_AlertMessageTemplate::Build(engine::Node& root) {
    auto* alert = root.AddComponent<UI_AlertMessage>();
    engine::Node* bar = root.AddChild("Bar");
    bar->SetLocalPosition({0.0f, 260.0f, 0.0f});
    auto* back = bar->AddComponent<engine::Sprite>();
    back->atlasName = "Title";
    back->spriteName = "alert_bar";
    back->type = engine::Sprite::Type::Sliced;
    back->width = 640.0f;
    back->height = 96.0f;
    back->alpha = 0.0f;
    auto* label = bar->AddChild("Label")->AddComponent<engine::Label>();
    label->width = 600.0f;
    label->height = 70.0f;
    label->fontSize = 34;
    label->depth = 1;
    label->alpha = 0.0f;
    alert->mLabel = label;

    using P = engine::AnimationClip::Property;
    engine::AnimationClip clip(UI_AlertMessage::kNoticeClip, 2.4f);
    // Fades in over 0.2 seconds, holds until 2.2 and is gone at 2.4, the clip's length. The zero
    // tangents keep the hold flat at 1.
    const auto fade = [] {
        return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                       {0.2f, 1.0f, 0.0f, 0.0f},
                                       {2.2f, 1.0f, 0.0f, 0.0f},
                                       {2.4f, 0.0f, 0.0f, 0.0f}});
    };
    clip.AddTrack("Bar", P::WidgetAlpha, fade());
    // The label has its own alpha of 0, so it needs its own fade.
    clip.AddTrack("Bar/Label", P::WidgetAlpha, fade());
    // The bar grows from 544 to its full 640 width while fading in, and the label, its child,
    // scales along.
    clip.AddTrack("Bar", P::LocalScaleX,
                  engine::AnimationCurve::EaseInOut(0.0f, 0.85f, 0.2f, 1.0f));
    clip.AddTrack("Bar", P::LocalScaleY,
                  engine::AnimationCurve::EaseInOut(0.0f, 0.85f, 0.2f, 1.0f));
    auto* anim = root.AddComponent<engine::Animation>();
    anim->AddClip(std::move(clip));
    alert->mAnim = anim;
}

}  // namespace glumhop
