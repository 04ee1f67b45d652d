/*
 * Assembles the node tree of one foothold: a root with its Item_Foothold and collider, a plate
 * node for each Property, then the pickups, score label, landing puff and hazards. Build stores
 * the nodes and components it makes in the Item_Foothold's fields as it goes, and the helpers
 * above it supply the clips, picture sizes and hazard triggers. The order matters. Hazard hangs
 * its trigger under an entry of fhPropertyObj, so the plate loop has to run first, and the closing
 * sweep into hazardSprites has to wait until the hazard pictures exist.
 */
#include "templates/FootholdTemplate.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/MotionRule.h"
#include "core/SharedEnums.h"
#include "data/TableEnums.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/EventChecker_GetCoin.h"
#include "gameplay/FootholdSpecialTrigger.h"
#include "gameplay/Item_Foothold.h"
#include "gameplay/TriggerChecker.h"
#include "templates/TemplateKit.h"

namespace glumhop {

namespace {
constexpr const char* kFootholdAtlas = "Foothold";
// Serves as the foothold's collider, the collider of each hazard and the default picture size, so
// a change here moves drawing and contact together.
const engine::Vec3 kFootholdSize{200.0f, 60.0f, 0.0f};
const engine::Vec3 kPickupSize{80.0f, 80.0f, 0.0f};

// The foothold's box is 60 high around its origin, so its top edge is at 30; the goo's origin lies
// 4 units below that edge.
constexpr float kGooOnPlank = 26.0f;

// A hop on a sticky plank: the goo pulls up after the feet (0.1 s up, 0.1 s
// down, as the hop goes) and stays on as a blob, while the plank squashes
// and springs back.
engine::AnimationClip StickyWobble() {
    using P = engine::AnimationClip::Property;
    // The tracks all close at 0.3 s with the value 1, so both goo and plank are back at their
    // natural scale when the clip ends.
    engine::AnimationClip clip("foothold_sticky", 0.3f);
    auto keys = [](std::initializer_list<std::pair<float, float>> points) {
        engine::AnimationCurve c;
        for (const auto& [t, v] : points) c.AddKey(t, v);
        return c;
    };
    // Height and width work against each other: at 0.1 s the goo is 1.6 times as tall but only
    // 0.75 times as wide, which makes it look pulled thin.
    clip.AddTrack("StickyGoo", P::LocalScaleY,
                  keys({{0.0f, 0.2f}, {0.1f, 1.6f}, {0.2f, 0.8f}, {0.25f, 1.1f}, {0.3f, 1.0f}}));
    clip.AddTrack("StickyGoo", P::LocalScaleX,
                  keys({{0.0f, 0.9f}, {0.1f, 0.75f}, {0.2f, 1.05f}, {0.3f, 1.0f}}));
    // An empty path means the node that carries the Animation, here the sticky plate. The goo is
    // its child, so the plank's squash multiplies into the goo's own scale.
    clip.AddTrack("", P::LocalScaleX,
                  keys({{0.0f, 1.0f}, {0.05f, 1.06f}, {0.15f, 0.96f}, {0.22f, 1.02f}, {0.3f, 1.0f}}));
    clip.AddTrack("", P::LocalScaleY,
                  keys({{0.0f, 1.0f}, {0.05f, 0.9f}, {0.15f, 1.05f}, {0.22f, 0.98f}, {0.3f, 1.0f}}));
    return clip;
}

using kit::Keys;

// The landing dust: it spreads out and thins away, then the node hides.
engine::AnimationClip LandingPuff() {
    using P = engine::AnimationClip::Property;
    // Build names the same constant in playAutomatically, so the clip and the request to play it
    // cannot drift apart.
    engine::AnimationClip clip(Item_Foothold::kLandingPuffClip, 0.35f);
    clip.AddTrack("", P::LocalScaleX, Keys({{0.0f, 0.7f}, {0.35f, 1.5f}}));
    clip.AddTrack("", P::LocalScaleY, Keys({{0.0f, 0.6f}, {0.35f, 1.25f}}));
    // Alpha reaches 0 exactly at the clip's end, when onEnd deactivates the node, so the puff
    // doesn't vanish while still visible.
    clip.AddTrack("", P::WidgetAlpha, Keys({{0.0f, 0.95f}, {0.12f, 0.8f}, {0.35f, 0.0f}}));
    return clip;
}

// The landing's score rises off the plank and fades. Calm, the pop lasts
// half as long and rises half as far.
engine::AnimationClip LandingScore(bool calm) {
    using P = engine::AnimationClip::Property;
    // At full length share is 1: the label climbs from 30 to 140 and stays opaque until 0.45 s. At
    // half length, 0.375 s, share is 0.5: it climbs to 85 and stays opaque until 0.225 s.
    const float length = MotionRule::FlashSeconds(0.75f, calm);
    const float share = length / 0.75f;
    engine::AnimationClip clip(Item_Foothold::kLandingScoreClip, length);
    // The first key equals the y of 30 that Build gives the label node, so the label doesn't jump
    // when the clip starts.
    clip.AddTrack("", P::LocalPositionY, Keys({{0.0f, 30.0f}, {length, 30.0f + 110.0f * share}}));
    clip.AddTrack("", P::WidgetAlpha, Keys({{0.0f, 1.0f}, {0.45f * share, 1.0f}, {length, 0.0f}}));
    return clip;
}

// The drawn size of each picture, one layout unit per atlas pixel.
engine::Vec3 SpriteSize(const std::string& spriteName) {
    // The prefix covers the coin, jetpack and magnet pictures, which share one size with their
    // colliders.
    if (spriteName.starts_with("item_")) return kPickupSize;
    if (spriteName == "plate_sticky_goo") return {200.0f, 40.0f, 0.0f};
    if (spriteName == "plate_fire_flame") return {60.0f, 80.0f, 0.0f};
    if (spriteName == "plate_sign_down") return {160.0f, 100.0f, 0.0f};
    if (spriteName == "fx_coin_get") return {120.0f, 120.0f, 0.0f};
    if (spriteName == "fx_landing") return {240.0f, 50.0f, 0.0f};
    // Names not listed above, the plates and both states of the broken plank among them, get the
    // foothold's size. A new picture with other proportions needs its own case or it is stretched
    // to 200 x 60.
    return kFootholdSize;
}

// Returns the node instead of the sprite because callers go on to place it, hide it or add
// components. The size comes from the picture's name, not from the node's.
engine::Node* SpriteNode(engine::Node& parent, const std::string& name,
                         const std::string& spriteName) {
    engine::Node* n = parent.AddChild(name);
    auto* sprite = n->AddComponent<engine::Sprite>();
    sprite->atlasName = kFootholdAtlas;
    sprite->spriteName = spriteName;
    const engine::Vec3 size = SpriteSize(spriteName);
    sprite->width = size.x;
    sprite->height = size.y;
    return n;
}

// Each hazard sits under its own plate image, so it is switched on exactly
// while its kind is shown: a standing character never meets another kind.
FootholdSpecialTrigger* Hazard(Item_Foothold& item, const std::string& name, Property kind) {
    // The kind's enum value is the index into fhPropertyObj, the same mapping the plate loop in
    // Build uses.
    engine::Node* n = item.fhPropertyObj[static_cast<std::size_t>(kind)]->AddChild(name);
    n->AddComponent<engine::Collider>(kFootholdSize);
    auto* trigger = n->AddComponent<FootholdSpecialTrigger>();
    trigger->specialType = kind;
    return trigger;
}
}  // namespace

void FootholdTemplate::Build(engine::Node& root) {
    // The tag is taken from the enumerator's name, so renaming TagNames::Foothold also changes the
    // tag text.
    root.SetTag(std::string(EnumName(TagNames::Foothold)));
    auto* item = root.AddComponent<Item_Foothold>();
    root.AddComponent<engine::Collider>(kFootholdSize);

    // Left at the root's origin, the height at which a character lands.
    item->landingPosition = root.AddChild("LandingPosition");

    engine::Node* images = root.AddChild("Images");
    // Relies on the Property values running from 0 without gaps. The enumerator's name becomes
    // both node name and sprite name, so renaming one also changes which atlas picture is asked
    // for.
    for (int i = 0; i < Item_Foothold::kPropertyCount; ++i) {
        const auto property = static_cast<Property>(i);
        const std::string name(EnumName(property));
        // The broken plank's whole and broken images belong to its hazard.
        item->fhPropertyObj[static_cast<std::size_t>(i)] = property == Property::plate_brokenwood
                                                               ? images->AddChild(name)
                                                               : SpriteNode(*images, name, name);
    }
    engine::Node* sticky = item->fhPropertyObj[static_cast<std::size_t>(Property::plate_sticky)];
    item->stickyChild = SpriteNode(*sticky, "StickyGoo", "plate_sticky_goo");
    // The goo sits on the plank's top and stretches up from there.
    item->stickyChild->SetLocalPosition({0.0f, kGooOnPlank, 0.0f});
    // The Animation sits on the plate, not on the root, because StickyWobble's paths start there:
    // "StickyGoo" has to be a direct child of this node.
    item->stickyAnim = sticky->AddComponent<engine::Animation>();
    item->stickyAnim->AddClip(StickyWobble());

    // The three pickups share one spot. At y 70 an 80-unit box spans 30 to 110, so its lower edge
    // just meets the top of the foothold's box.
    item->coinObj = SpriteNode(root, "Coin", "item_coin");
    item->coinObj->SetLocalPosition({0.0f, 70.0f, 0.0f});
    item->coinObj->AddComponent<engine::Collider>(kPickupSize);
    // The checker sits on the pickup's own node, so it needs this pointer to reach the foothold it
    // belongs to.
    item->coinObj->AddComponent<TriggerChecker_Coin>()->parentItem = item;
    item->jetpackObj = SpriteNode(root, "Jetpack", "item_jetpack");
    item->jetpackObj->SetLocalPosition({0.0f, 70.0f, 0.0f});
    item->jetpackObj->AddComponent<engine::Collider>(kPickupSize);
    item->jetpackObj->AddComponent<TriggerChecker_Jetpack>()->parentItem = item;
    item->magnetObj = SpriteNode(root, "Magnet", "item_magnet");
    item->magnetObj->SetLocalPosition({0.0f, 70.0f, 0.0f});
    item->magnetObj->AddComponent<engine::Collider>(kPickupSize);
    item->magnetObj->AddComponent<TriggerChecker_Magnet>()->parentItem = item;

    item->getCoinAnimObj = SpriteNode(root, "GetCoinAnim", "fx_coin_get");
    item->getCoinAnimObj->SetLocalPosition({0.0f, 70.0f, 0.0f});
    auto* coinAnim = item->getCoinAnimObj->AddComponent<engine::Animation>();
    // The clip has no tracks: it acts as a 0.4 s timer whose end calls EndAnimation.
    coinAnim->AddClip(engine::AnimationClip("coin_get", 0.4f));
    coinAnim->playAutomatically = "coin_get";
    auto* coinAnimEnd = item->getCoinAnimObj->AddComponent<EventChecker_GetCoin>();
    coinAnim->onEnd = [coinAnimEnd](const std::string&) { coinAnimEnd->EndAnimation(); };
    item->getCoinAnimObj->SetActive(false);

    engine::Node* labelNode = root.AddChild("Label");
    labelNode->SetLocalPosition({0.0f, 30.0f, 0.0f});
    item->textLabel = labelNode->AddComponent<engine::Label>();
    item->textLabel->width = 200.0f;
    item->textLabel->height = 64.0f;
    item->textLabel->fontSize = 46;
    item->textLabel->color = {1.0f, 0.93f, 0.45f, 1.0f};
    item->textLabel->effect = engine::Label::Effect::Outline;
    item->textLabel->effectColor = {0.25f, 0.12f, 0.05f, 1.0f};
    // Over the character, which stands on the plank.
    item->textLabel->depth = 5;
    item->scoreAnim = labelNode->AddComponent<engine::Animation>();
    // Both variants are built up front, the full one first and the calm one second.
    labelNode->AddComponent<CalmClips>()->Add(*item->scoreAnim, LandingScore(false),
                                              LandingScore(true));
    // Clearing the text keeps an old score from lingering on the label after it has faded. The
    // lambda copies the label pointer, and label and Animation share a node.
    item->scoreAnim->onEnd = [label = item->textLabel](const std::string&) { label->text.clear(); };

    item->landingEffect = SpriteNode(root, "LandingEffect", "fx_landing");
    auto* puff = item->landingEffect->AddComponent<engine::Animation>();
    puff->AddClip(LandingPuff());
    puff->playAutomatically = Item_Foothold::kLandingPuffClip;
    puff->onEnd = [node = item->landingEffect](const std::string&) { node->SetActive(false); };

    // The returned trigger is dropped because the thorns have no extra pictures to switch.
    Hazard(*item, "Hazard_Thorn", Property::plate_thorn);

    FootholdSpecialTrigger* broken = Hazard(*item, "Hazard_BrokenWood", Property::plate_brokenwood);
    // The order is fixed: index 0 is the whole plank and index 1 the broken one. Only the whole
    // one starts out active.
    broken->valueObjs = {SpriteNode(*broken->GetNode(), "Whole", "plate_brokenwood"),
                         SpriteNode(*broken->GetNode(), "Broken", "plate_brokenwood_broken")};
    broken->valueObjs[1]->SetActive(false);

    FootholdSpecialTrigger* fire = Hazard(*item, "Hazard_Fire", Property::plate_fire);
    for (int i = 0; i < 3; ++i) {
        engine::Node* flame =
            SpriteNode(*fire->GetNode(), "Flame" + std::to_string(i), "plate_fire_flame");
        // The flames stand at x -60, 0 and 60. Each is 60 wide, so they sit edge to edge and cover
        // 180 of the plank's 200 units.
        flame->SetLocalPosition({-60.0f + 60.0f * static_cast<float>(i), 40.0f, 0.0f});
        flame->SetLocalScale({});
        fire->valueObjs.push_back(flame);
    }

    FootholdSpecialTrigger* sign = Hazard(*item, "Hazard_Sign", Property::plate_sign);
    // The sign has a single picture to switch, kept in valueObj, while the planks and flames use
    // the valueObjs list.
    sign->valueObj = SpriteNode(*sign->GetNode(), "SignDown", "plate_sign_down");
    sign->valueObj->SetActive(false);

    // Every picture under a hazard's plate image (the plates themselves, the
    // goo, the flames, the broken halves and the sign) has a colour-blind-safe
    // twin; the plain and springy planks keep theirs.
    for (Property kind : {Property::plate_thorn, Property::plate_brokenwood, Property::plate_fire,
                          Property::plate_sign, Property::plate_sticky})
        item->fhPropertyObj[static_cast<std::size_t>(kind)]
            ->GetComponentsInChildren<engine::Sprite>(item->hazardSprites, true);
}

}  // namespace glumhop
