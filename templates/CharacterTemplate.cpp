#include "templates/CharacterTemplate.h"

#include <string>

#include "core/EnumNames.h"
#include "core/SharedEnums.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_CharacterMagnet.h"

namespace glumhop {

namespace {
const engine::Vec3 kCharacterSize{60.0f, 60.0f, 0.0f};
// Wide enough to sweep all three lanes and a row above and below.
const engine::Vec3 kMagnetSize{720.0f, 400.0f, 0.0f};
constexpr float kBodySize = 120.0f;
constexpr float kFootSize = 60.0f;

engine::Sprite* Slot(engine::Node& pose, const std::string& name, float size, float y) {
    engine::Node* n = pose.AddChild(name);
    n->SetLocalPosition({0.0f, y, 0.0f});
    auto* sprite = n->AddComponent<engine::Sprite>();
    sprite->width = size;
    sprite->height = size;
    return sprite;
}
// An effect picture of the shared atlas around the character.
engine::Node* Effect(engine::Node& root, const char* name, const char* spriteName, float w,
                     float h, float y) {
    engine::Node* n = root.AddChild(name);
    n->SetLocalPosition({0.0f, y, 0.0f});
    auto* sprite = n->AddComponent<engine::Sprite>();
    sprite->atlasName = "Common";
    sprite->spriteName = spriteName;
    sprite->width = w;
    sprite->height = h;
    return n;
}
}  // namespace

void CharacterTemplate::Build(engine::Node& root) {
    root.SetTag(std::string(EnumName(TagNames::Character)));
    root.AddComponent<engine::Body>();
    root.AddComponent<engine::Collider>(kCharacterSize);
    auto* c = root.AddComponent<Item_Character>();

    c->landingPosition = root.AddChild("LandingPosition");
    c->animCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

    engine::Node* idle = root.AddChild("CharacterAction_Idle");
    c->characterAction_Idle = idle;
    c->idle1 = Slot(*idle, "Idle1", kBodySize, kBodySize / 2.0f + kFootSize / 2.0f);
    c->idle2 = Slot(*idle, "Idle2", kBodySize, kBodySize / 2.0f + kFootSize / 2.0f);
    c->footIdle = Slot(*idle, "FootIdle", kFootSize, kFootSize / 2.0f);

    engine::Node* jumpC = root.AddChild("CharacterAction_JumpC");
    c->characterAction_JumpC = jumpC;
    c->jump1 = Slot(*jumpC, "Jump", kBodySize, kBodySize / 2.0f + kFootSize / 2.0f);
    c->footJumpC1 = Slot(*jumpC, "FootJumpC", kFootSize, kFootSize / 2.0f);

    engine::Node* jumpL = root.AddChild("CharacterAction_JumpL");
    c->characterAction_JumpL = jumpL;
    c->jump2 = Slot(*jumpL, "Jump", kBodySize, kBodySize / 2.0f + kFootSize / 2.0f);
    c->footJumpL = Slot(*jumpL, "FootJumpL", kFootSize, kFootSize / 2.0f);

    engine::Node* jumpR = root.AddChild("CharacterAction_JumpR");
    c->characterAction_JumpR = jumpR;
    c->jump3 = Slot(*jumpR, "Jump", kBodySize, kBodySize / 2.0f + kFootSize / 2.0f);
    c->footJumpR = Slot(*jumpR, "FootJumpR", kFootSize, kFootSize / 2.0f);

    engine::Node* fallPose = root.AddChild("CharacterAction_Fall");
    c->characterAction_Fall = fallPose;
    c->fall = Slot(*fallPose, "Fall", kBodySize, kBodySize / 2.0f + kFootSize / 2.0f);
    c->footJumpC2 = Slot(*fallPose, "FootJumpC", kFootSize, kFootSize / 2.0f);

    engine::Node* magnet = root.AddChild("MagnetCollider");
    magnet->SetTag(std::string(EnumName(TagNames::Magnet_Collider)));
    magnet->AddComponent<engine::Body>();
    magnet->AddComponent<engine::Collider>(kMagnetSize);
    magnet->AddComponent<Item_CharacterMagnet>();
    magnet->SetActive(false);
    c->magnetCollider = magnet;

    // Standing, the two idle frames take turns: open eyes, then a blink.
    auto* breathe = idle->AddComponent<engine::Animation>();
    engine::AnimationClip loop("character_idle", 1.6f, engine::AnimationClip::WrapMode::Loop);
    // Active tracks switch at their keys.
    engine::AnimationCurve first, second;
    first.AddKey(0.0f, 1.0f);
    first.AddKey(1.35f, 0.0f);
    second.AddKey(0.0f, 0.0f);
    second.AddKey(1.35f, 1.0f);
    loop.AddTrack("Idle1", engine::AnimationClip::Property::Active, first);
    loop.AddTrack("Idle2", engine::AnimationClip::Property::Active, second);
    breathe->AddClip(loop);
    breathe->playAutomatically = "character_idle";
    c->idle2->GetNode()->SetActive(false);

    c->fxJetpack = Effect(root, "FX_Jetpack", "fx_jetpack", 120.0f, 160.0f, -50.0f);
    c->fxMagnet = Effect(root, "FX_Magnet", "fx_magnet", 200.0f, 200.0f, 80.0f);
    c->fxRevive = Effect(root, "FX_Revive", "fx_revive", 200.0f, 200.0f, 80.0f);
    for (engine::Node* fx : {c->fxJetpack, c->fxMagnet, c->fxRevive}) fx->SetActive(false);
}

}  // namespace glumhop
