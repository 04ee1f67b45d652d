#include "templates/CharacterTemplate.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/EnumNames.h"
#include "core/MotionRule.h"
#include "core/SharedEnums.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "gameplay/Item_Character.h"
#include "gameplay/Item_CharacterMagnet.h"
#include "templates/TemplateKit.h"

namespace glumhop {

namespace {
const engine::Vec3 kCharacterSize{60.0f, 60.0f, 0.0f};
// Wide enough to sweep all three lanes and a row above and below.
const engine::Vec3 kMagnetSize{720.0f, 400.0f, 0.0f};
constexpr float kBodySize = 120.0f;
constexpr float kFootSize = 60.0f;
constexpr float kBodyY = kBodySize / 2.0f + kFootSize / 2.0f;

// Draw order around the body (higher on top): the magnet's glow and the
// jetpack behind it, so neither hides the face; a flying homing coin (depth
// 0) passes behind it too; the death effects over it.
constexpr int kBehindDepth = 1;
constexpr int kPackDepth = 2;
constexpr int kBodyDepth = 3;
constexpr int kOverDepth = 4;

engine::Sprite* Slot(engine::Node& pose, const std::string& name, float size, float y) {
    engine::Node* n = pose.AddChild(name);
    n->SetLocalPosition({0.0f, y, 0.0f});
    auto* sprite = n->AddComponent<engine::Sprite>();
    sprite->width = size;
    sprite->height = size;
    sprite->depth = kBodyDepth;
    return sprite;
}
// An effect picture of the shared atlas around the character.
engine::Node* Effect(engine::Node& root, const char* name, const char* spriteName, float w, float h,
                     float y, int depth) {
    engine::Node* n = root.AddChild(name);
    n->SetLocalPosition({0.0f, y, 0.0f});
    auto* sprite = n->AddComponent<engine::Sprite>();
    sprite->atlasName = "Common";
    sprite->spriteName = spriteName;
    sprite->width = w;
    sprite->height = h;
    sprite->depth = depth;
    return n;
}

using kit::Keys;

using P = engine::AnimationClip::Property;

// Landing: the body squashes onto its feet and springs back (the pose
// object scales about the feet, at its origin).
engine::AnimationClip LandingSquash() {
    engine::AnimationClip clip(Item_Character::kLandingClip, 0.24f);
    clip.AddTrack("CharacterAction_Idle", P::LocalScaleX,
                  Keys({{0.0f, 1.22f}, {0.08f, 0.92f}, {0.16f, 1.04f}, {0.24f, 1.0f}}));
    clip.AddTrack("CharacterAction_Idle", P::LocalScaleY,
                  Keys({{0.0f, 0.76f}, {0.08f, 1.1f}, {0.16f, 0.97f}, {0.24f, 1.0f}}));
    return clip;
}

// The body trembling on the spot.
engine::AnimationCurve Shake(float amount, float until) {
    engine::AnimationCurve c;
    float t = 0.0f;
    for (int i = 0; t < until; ++i, t += 0.04f)
        c.AddKey(t, i == 0 ? 0.0f : (i % 2 == 0 ? amount : -amount));
    c.AddKey(until, 0.0f);
    return c;
}

// Thorns: a flash over the body, twice, and the pained pose (hunched,
// trembling) through the half second before the pop. Calm, the flash comes
// once at half its length and the body does not tremble.
engine::AnimationClip ThornMoment(bool calm) {
    constexpr float kFlash = 0.36f;
    engine::AnimationClip clip(Item_Character::kDeathClipThorn, 0.6f);
    const float flash = MotionRule::FlashSeconds(kFlash, calm);
    clip.AddTrack("FX_HitFlash", P::Active, Keys({{0.0f, 1.0f}, {flash, 0.0f}}));
    clip.AddTrack("FX_HitFlash", P::WidgetAlpha,
                  calm ? MotionRule::Flash(0.0f, 1.0f, kFlash, calm)
                       : Keys({{0.0f, 1.0f}, {0.08f, 0.15f}, {0.16f, 0.9f}, {kFlash, 0.0f}}));
    const float grown = calm ? 0.16f * MotionRule::kCalmFlashShare : 0.16f;
    clip.AddTrack("FX_HitFlash", P::LocalScaleX, Keys({{0.0f, 0.6f}, {grown, 1.15f}}));
    clip.AddTrack("FX_HitFlash", P::LocalScaleY, Keys({{0.0f, 0.6f}, {grown, 1.15f}}));
    if (MotionRule::Shakes(calm))
        clip.AddTrack("CharacterAction_Fall", P::LocalPositionX, Shake(7.0f, 0.48f));
    clip.AddTrack("CharacterAction_Fall", P::LocalScaleX,
                  Keys({{0.0f, 1.12f}, {0.5f, 1.08f}, {0.6f, 1.0f}}));
    clip.AddTrack("CharacterAction_Fall", P::LocalScaleY,
                  Keys({{0.0f, 0.86f}, {0.5f, 0.9f}, {0.6f, 1.0f}}));
    return clip;
}

// Fire: soot rises off the blackened body while it shakes (calm: still).
engine::AnimationClip FireMoment(bool calm) {
    engine::AnimationClip clip(Item_Character::kDeathClipFire, 0.9f);
    clip.AddTrack("FX_Soot", P::Active, Keys({{0.0f, 1.0f}, {0.9f, 0.0f}}));
    clip.AddTrack("FX_Soot", P::LocalPositionY, Keys({{0.0f, kBodyY}, {0.9f, kBodyY + 90.0f}}));
    clip.AddTrack("FX_Soot", P::WidgetAlpha,
                  Keys({{0.0f, 0.2f}, {0.12f, 1.0f}, {0.6f, 0.8f}, {0.9f, 0.0f}}));
    if (MotionRule::Shakes(calm))
        clip.AddTrack("CharacterAction_Fall", P::LocalPositionX, Shake(4.0f, 0.48f));
    return clip;
}

// A breaking plank: splinters burst at the feet and the body drops a
// notch as the plank goes. Calm, the burst is over in half the time.
engine::AnimationClip BrokenWoodMoment(bool calm) {
    const float burst = MotionRule::FlashSeconds(0.4f, calm);
    engine::AnimationClip clip(Item_Character::kDeathClipBrokenWood, 0.4f);
    clip.AddTrack("FX_Crack", P::Active, Keys({{0.0f, 1.0f}, {burst, 0.0f}}));
    clip.AddTrack("FX_Crack", P::LocalScaleX, Keys({{0.0f, 0.6f}, {burst, 1.35f}}));
    clip.AddTrack("FX_Crack", P::WidgetAlpha,
                  Keys({{0.0f, 1.0f},
                        {calm ? 0.15f * MotionRule::kCalmFlashShare : 0.15f, 0.9f},
                        {burst, 0.0f}}));
    clip.AddTrack("CharacterAction_Fall", P::LocalPositionY,
                  Keys({{0.0f, 0.0f}, {0.06f, -30.0f}, {0.14f, -18.0f}}));
    return clip;
}

// A sign coming down: the body is squashed flat under it, then pops back.
engine::AnimationClip SignMoment() {
    engine::AnimationClip clip(Item_Character::kDeathClipSign, 0.55f);
    clip.AddTrack("CharacterAction_Fall", P::LocalScaleY,
                  Keys({{0.0f, 1.0f}, {0.06f, 0.42f}, {0.3f, 0.5f}, {0.45f, 1.1f}, {0.55f, 1.0f}}));
    clip.AddTrack(
        "CharacterAction_Fall", P::LocalScaleX,
        Keys({{0.0f, 1.0f}, {0.06f, 1.38f}, {0.3f, 1.3f}, {0.45f, 0.95f}, {0.55f, 1.0f}}));
    return clip;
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

    c->fxJetpack = Effect(root, "FX_Jetpack", "fx_jetpack", 120.0f, 160.0f, -50.0f, kPackDepth);
    // The pack itself rides on the back, its tanks showing either side of the
    // body, the flames coming out under it.
    engine::Node* pack = c->fxJetpack->AddChild("Pack");
    pack->SetLocalPosition({0.0f, kBodyY + 50.0f, 0.0f});
    auto* packSprite = pack->AddComponent<engine::Sprite>();
    packSprite->atlasName = "Foothold";
    packSprite->spriteName = "item_jetpack";
    packSprite->width = 150.0f;
    packSprite->height = 150.0f;
    packSprite->depth = kPackDepth;
    c->fxMagnet = Effect(root, "FX_Magnet", "fx_magnet", 200.0f, 200.0f, 80.0f, kBehindDepth);
    c->fxRevive = Effect(root, "FX_Revive", "fx_revive", 200.0f, 200.0f, 80.0f, kBehindDepth);
    for (engine::Node* fx : {c->fxJetpack, c->fxMagnet, c->fxRevive}) fx->SetActive(false);

    c->fxHitFlash = Effect(root, "FX_HitFlash", "fx_hit_flash", 220.0f, 220.0f, kBodyY, kOverDepth);
    c->fxSoot = Effect(root, "FX_Soot", "fx_soot", 180.0f, 200.0f, kBodyY, kOverDepth);
    c->fxCrack = Effect(root, "FX_Crack", "fx_crack", 240.0f, 90.0f, 0.0f, kOverDepth);
    for (engine::Node* fx : {c->fxHitFlash, c->fxSoot, c->fxCrack}) fx->SetActive(false);

    c->feedbackAnim = root.AddComponent<engine::Animation>();
    for (engine::AnimationClip clip : {LandingSquash(), SignMoment()})
        c->feedbackAnim->AddClip(std::move(clip));
    // The moments that flash or tremble have calm variants (MotionRule::Play).
    auto* calm = root.AddComponent<CalmClips>();
    calm->Add(*c->feedbackAnim, ThornMoment(false), ThornMoment(true));
    calm->Add(*c->feedbackAnim, FireMoment(false), FireMoment(true));
    calm->Add(*c->feedbackAnim, BrokenWoodMoment(false), BrokenWoodMoment(true));
}

}  // namespace glumhop
