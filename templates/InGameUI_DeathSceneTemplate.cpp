/*
 * Builds the death cutscene: four shots, each an inactive subtree with a clip of its own, all
 * played by one Animation on the root. Each shot function adds its nodes, hands its copy of the
 * character's sprites to the scene and returns its clip. Track paths start at the root, as in
 * "Crusher/Press", so they must match the node names letter for letter. Build registers the clips,
 * three of them paired with a calm variant, and lays a transparent button over everything that
 * forwards clicks to the scene.
 */
#include "templates/InGameUI_DeathSceneTemplate.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "audio/DeathSceneSoundEvent.h"
#include "core/CommonInfo.h"
#include "core/MotionRule.h"
#include "core/QXUtil.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "gameplay/PlayField.h"
#include "ui/InGameUI_DeathScene.h"

namespace glumhop {

namespace {

using Property = engine::AnimationClip::Property;
using Key = std::pair<float, float>;  // time, value

constexpr const char* kDeathAtlas = "DeathScene";
// Where the character's feet rest in the shots that have a floor.
constexpr float kFloor = -260.0f;
// Above the top of the tallest screen: where falls start.
constexpr float kSky = 900.0f;
// Backdrops cover the tallest screen and are cropped by shorter ones.
constexpr float kBackdropHeight = 1560.0f;
// The body overlaps the feet: the feet span 0 to 60 and the body 30 to 150, so the whole figure is
// 150 units tall.
constexpr float kShotBodySize = 120.0f;
constexpr float kShotFootSize = 60.0f;

// These names are node names, track paths and clip name endings at once. A shot missing from this
// list would not be switched off by the other shots' clips.
const char* const kShots[] = {"Crusher", "Furnace", "Cook", "Alien"};

// Straight segments between the keys, so a slam keeps its speed to the end.
engine::AnimationCurve Lines(std::initializer_list<Key> keys) {
    // Copied into a vector because an initializer_list cannot be indexed, and each key needs its
    // neighbours.
    std::vector<Key> k(keys);
    std::vector<engine::AnimationCurve::Keyframe> frames;
    for (std::size_t i = 0; i < k.size(); ++i) {
        // Slope in value per second. Two keys at the same time would divide by zero, so key times
        // must strictly increase; sudden changes are therefore written as two keys 0.01 s apart.
        auto slope = [&](std::size_t a, std::size_t b) {
            return (k[b].second - k[a].second) / (k[b].first - k[a].first);
        };
        // Each key arrives with the slope of the segment before it and leaves with that of the
        // segment after. For {0, 900} and {0.5, -260} both inner tangents are -1160 / 0.5 = -2320,
        // which gives a straight line. The outer sides get 0, so a single key makes a flat curve.
        frames.push_back({k[i].first, k[i].second, i > 0 ? slope(i - 1, i) : 0.0f,
                          i + 1 < k.size() ? slope(i, i + 1) : 0.0f});
    }
    return engine::AnimationCurve(std::move(frames));
}

// At rest at every key: for moves that settle.
engine::AnimationCurve Eased(std::initializer_list<Key> keys) {
    engine::AnimationCurve c;
    for (const Key& k : keys) c.AddKey(k.first, k.second);
    return c;
}

// Returns the sprite so that callers can still change its pivot or starting alpha. The position is
// local to the parent.
engine::Sprite* AddSprite(engine::Node& parent, const std::string& node, const char* sprite,
                          float w, float h, float x, float y, int depth) {
    engine::Node* n = parent.AddChild(node);
    n->SetLocalPosition({x, y, 0.0f});
    auto* s = n->AddComponent<engine::Sprite>();
    s->atlasName = kDeathAtlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

// The character as it falls: body over feet, the node at the feet.
engine::Node* AddCharacter(engine::Node& shot, InGameUI_DeathScene& scene, int depth) {
    engine::Node* c = shot.AddChild("Character");
    auto* body = c->AddChild("Body")->AddComponent<engine::Sprite>();
    // Half the foot plus half the body is 30 + 60 = 90, so the body's centre is 90 above the
    // feet's resting point.
    body->GetNode()->SetLocalPosition({0.0f, kShotFootSize / 2.0f + kShotBodySize / 2.0f, 0.0f});
    body->width = body->height = kShotBodySize;
    // The character takes two depths, the one passed in and the next. The shots pass 10, which
    // leaves 11 for the body, and put whatever should cover it at 20 or more.
    body->depth = depth + 1;
    auto* foot = c->AddChild("Foot")->AddComponent<engine::Sprite>();
    foot->GetNode()->SetLocalPosition({0.0f, kShotFootSize / 2.0f, 0.0f});
    foot->width = foot->height = kShotFootSize;
    foot->depth = depth;
    // No picture is chosen here; the scene gets the sprites instead. Body and foot are pushed as a
    // pair, so the same index in both lists belongs to the same shot.
    scene.characterSprite.push_back(body);
    scene.footSprite.push_back(foot);
    return c;
}

// A clip that shows its own shot and none of the others, and ends on
// EndAnimation.
// A shot's clip as made and its calm variant.
struct DeathShotClips {
    engine::AnimationClip normal, calm;
};

// Produces names such as "Death_Crusher". The length also sets when EndAnimation fires, so tracks
// should be finished by then.
engine::AnimationClip Clip(const char* shot, float length) {
    engine::AnimationClip clip(std::string("Death_") + shot, length);
    // Each clip carries an Active track for all four shots, so starting one also hides the shot
    // that an earlier clip left showing. Comparing as std::string compares the text, not the
    // pointers.
    for (const char* s : kShots)
        clip.AddTrack(s, Property::Active,
                      engine::AnimationCurve::Constant(0.0f, length, std::string(s) == shot));
    clip.AddEvent(length, "EndAnimation");
    return clip;
}

// Takes both curves by value, so temporaries can be moved straight into the tracks.
void Scale(engine::AnimationClip& clip, const std::string& path, engine::AnimationCurve x,
           engine::AnimationCurve y) {
    clip.AddTrack(path, Property::LocalScaleX, std::move(x));
    clip.AddTrack(path, Property::LocalScaleY, std::move(y));
}
// Uniform scaling: the same curve drives both axes.
void Scale(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& s) {
    Scale(clip, path, s, s);
}

// A factory press comes down on the character where it landed.
DeathShotClips Crusher(engine::Node& root, InGameUI_DeathScene& scene) {
    engine::Node* shot = root.AddChild("Crusher");
    AddSprite(*shot, "Backdrop", "crusher_backdrop", CommonInfo::LAYOUT_WIDTH, kBackdropHeight, 0,
              0, 0);
    AddSprite(*shot, "Base", "crusher_base", 400, 90, 0, kFloor - 45.0f, 5);
    // Parked above the screen, where the clip's first key also starts the fall.
    AddCharacter(*shot, scene, 10)->SetLocalPosition({0.0f, kSky, 0.0f});
    auto* press = AddSprite(*shot, "Press", "crusher_press", 320, 900, 0, 260, 20);
    // With its origin on the lower edge, the press's y is the height of its striking face, and the
    // 900 units of picture extend upward from there.
    press->pivotY = 0.0f;
    auto* dust = AddSprite(*shot, "Dust", "fx_dust", 440, 150, 0, kFloor + 20.0f, 25);
    dust->alpha = 0.0f;
    auto* stars = AddSprite(*shot, "Stars", "fx_stars", 220, 90, 0, kFloor + 80.0f, 26);
    stars->alpha = 0.0f;
    // The shot stays hidden until the Active track of its own clip turns it on.
    shot->SetActive(false);

    // The squash, press, dust and sound all take their time from this value, so the impact can be
    // moved without losing their sync.
    const float slam = 1.05f;
    engine::AnimationClip clip = Clip("Crusher", 2.6f);
    clip.AddTrack("Crusher/Character", Property::LocalPositionY,
                  Lines({{0.0f, kSky}, {0.5f, kFloor}}));
    // A small squash on landing, then the crush within the last 0.01 s before the slam. The
    // figure's 150 units times 0.18 come to 27, just under the press's face, which stops 28 above
    // the floor.
    Scale(clip, "Crusher/Character",
          Lines({{0.5f, 1.0f}, {0.58f, 1.15f}, {0.7f, 1.0f}, {slam - 0.01f, 1.0f}, {slam, 1.6f}}),
          Lines({{0.5f, 1.0f}, {0.58f, 0.8f}, {0.7f, 1.0f}, {slam - 0.01f, 1.0f}, {slam, 0.18f}}));
    // The press lifts a little before it falls, then creeps back up.
    clip.AddTrack("Crusher/Press", Property::LocalPositionY,
                  Lines({{0.0f, 260.0f},
                         {0.75f, 260.0f},
                         {0.9f, 300.0f},
                         {slam, kFloor + 28.0f},
                         {1.8f, kFloor + 28.0f},
                         {2.3f, 260.0f}}));
    clip.AddTrack("Crusher/Dust", Property::WidgetAlpha,
                  Lines({{0.0f, 0.0f}, {slam, 0.0f}, {slam + 0.05f, 1.0f}, {1.5f, 0.0f}}));
    Scale(clip, "Crusher/Dust", Lines({{slam, 0.6f}, {1.5f, 1.4f}}));
    // The stars wait until 2.0 s, when the press is already on its way up from the flattened
    // character.
    clip.AddTrack("Crusher/Stars", Property::WidgetAlpha,
                  Lines({{0.0f, 0.0f}, {2.0f, 0.0f}, {2.15f, 1.0f}}));
    clip.AddTrack("Crusher/Stars", Property::LocalPositionY,
                  Eased({{2.0f, kFloor + 20.0f}, {2.3f, kFloor + 70.0f}, {2.6f, kFloor + 55.0f}}));
    clip.AddEvent(slam, "CrusherSound");
    // Calm, the dust's burst is over in half the time.
    engine::AnimationClip calm = MotionRule::Retracked(clip, "Crusher/Dust", Property::WidgetAlpha,
                                                       MotionRule::Flash(slam, 1.0f, 0.45f, true));
    // The calm variant is derived from clip, so it has to exist before clip is moved out here.
    return {std::move(clip), std::move(calm)};
}

// The character drops into the furnace's open top and the furnace flares.
DeathShotClips Furnace(engine::Node& root, InGameUI_DeathScene& scene) {
    engine::Node* shot = root.AddChild("Furnace");
    AddSprite(*shot, "Backdrop", "furnace_backdrop", CommonInfo::LAYOUT_WIDTH, kBackdropHeight, 0,
              0, 0);
    AddCharacter(*shot, scene, 10)->SetLocalPosition({0.0f, kSky, 0.0f});
    // Centred at -60 and 520 high, the body's top edge is at 200. Depth 20 puts it in front of the
    // character, which disappears behind it while falling.
    AddSprite(*shot, "Body", "furnace_body", 440, 520, 0, -60, 20);
    auto* glow = AddSprite(*shot, "Glow", "furnace_glow", 200, 130, 0, -150, 21);
    // Equal to the first key of the glow's alpha track, so the glow doesn't jump when the clip
    // starts.
    glow->alpha = 0.35f;
    auto* flame = AddSprite(*shot, "Flame", "fx_flame", 300, 340, 0, 170, 22);
    flame->alpha = 0.0f;
    // The origin is at the flame's foot, so the scale track makes it shoot up from y 170 instead
    // of growing both ways.
    flame->pivotY = 0.0f;
    auto* smoke = AddSprite(*shot, "Smoke", "fx_smoke", 240, 220, 0, 260, 23);
    smoke->alpha = 0.0f;
    shot->SetActive(false);

    const float burn = 0.85f;
    engine::AnimationClip clip = Clip("Furnace", 2.6f);
    // The furnace's mouth is at y 200: from there the body hides the character.
    clip.AddTrack("Furnace/Character", Property::LocalPositionY,
                  Lines({{0.0f, kSky}, {0.6f, 260.0f}, {burn, 40.0f}}));
    Scale(clip, "Furnace/Character", Lines({{0.0f, 1.0f}, {0.6f, 1.0f}, {burn, 0.7f}}));
    clip.AddTrack("Furnace/Character", Property::Active, Lines({{0.0f, 1.0f}, {burn, 0.0f}}));
    clip.AddTrack("Furnace/Glow", Property::WidgetAlpha,
                  Lines({{0.0f, 0.35f},
                         {burn, 0.35f},
                         {burn + 0.1f, 1.0f},
                         {1.4f, 0.7f},
                         {1.7f, 1.0f},
                         {2.6f, 0.5f}}));
    clip.AddTrack(
        "Furnace/Flame", Property::WidgetAlpha,
        Lines({{0.0f, 0.0f}, {burn, 0.0f}, {burn + 0.1f, 1.0f}, {1.9f, 1.0f}, {2.4f, 0.0f}}));
    // Width and height swell together but by different amounts, then swell again at 1.7 s, in time
    // with the second rise of the glow.
    Scale(clip, "Furnace/Flame",
          Lines({{burn, 0.4f}, {burn + 0.2f, 1.2f}, {1.4f, 0.95f}, {1.7f, 1.1f}, {2.4f, 0.6f}}),
          Lines({{burn, 0.3f}, {burn + 0.2f, 1.25f}, {1.4f, 0.9f}, {1.7f, 1.15f}, {2.4f, 0.5f}}));
    clip.AddTrack("Furnace/Smoke", Property::WidgetAlpha,
                  Lines({{0.0f, 0.0f}, {1.3f, 0.0f}, {1.6f, 0.9f}, {2.6f, 0.0f}}));
    // The smoke starts to climb at 1.3 s, the moment its alpha leaves 0, so the climb is seen from
    // its beginning.
    clip.AddTrack("Furnace/Smoke", Property::LocalPositionY,
                  Lines({{1.3f, 300.0f}, {2.6f, 620.0f}}));
    Scale(clip, "Furnace/Smoke", Lines({{1.3f, 0.5f}, {2.6f, 1.4f}}));
    clip.AddEvent(burn, "FurnaceSound");
    // Calm, the glow comes up once and dies down without flaring again.
    engine::AnimationClip calm = MotionRule::Retracked(
        clip, "Furnace/Glow", Property::WidgetAlpha,
        Lines({{0.0f, 0.35f}, {burn, 0.35f}, {burn + 0.3f, 0.85f}, {2.6f, 0.5f}}));
    return {std::move(clip), std::move(calm)};
}

// The character drops into a pot on the stove, bobs in the broth and the
// lid comes down on it.
DeathShotClips Cook(engine::Node& root, InGameUI_DeathScene& scene) {
    engine::Node* shot = root.AddChild("Cook");
    AddSprite(*shot, "Backdrop", "cook_backdrop", CommonInfo::LAYOUT_WIDTH, kBackdropHeight, 0, 0,
              0);
    AddSprite(*shot, "Stove", "cook_stove", 480, 200, 0, kFloor - 60.0f, 5);
    // The pot is drawn in two parts so the character can be inside it: the back at depth 8, the
    // character at 10 and 11, the front at 20. The front is 260 high around -90, so its rim is at
    // 40, the y of the back part.
    AddSprite(*shot, "PotBack", "cook_pot_back", 380, 90, 0, 40, 8);
    AddCharacter(*shot, scene, 10)->SetLocalPosition({0.0f, kSky, 0.0f});
    AddSprite(*shot, "Pot", "cook_pot", 420, 260, 0, -90, 20);
    auto* splash = AddSprite(*shot, "Splash", "fx_splash", 380, 170, 0, 90, 22);
    splash->alpha = 0.0f;
    auto* steam = AddSprite(*shot, "Steam", "fx_steam", 280, 280, 0, 120, 23);
    steam->alpha = 0.0f;
    // Waits above the screen until its track brings it down at 1.85 s.
    AddSprite(*shot, "Lid", "cook_lid", 400, 120, 0, kSky, 24);
    shot->SetActive(false);

    // dunk is when the character hits the broth, and lid is when the lid lands on the pot.
    const float dunk = 0.75f, lid = 2.15f;
    engine::AnimationClip clip = Clip("Cook", 2.8f);
    // After the dunk the character bobs between -105 and -35, then is pushed down to -140 just as
    // the lid arrives.
    clip.AddTrack("Cook/Character", Property::LocalPositionY,
                  Lines({{0.0f, kSky},
                         {dunk, -70.0f},
                         {0.9f, -105.0f},
                         {1.2f, -35.0f},
                         {1.5f, -70.0f},
                         {1.8f, -40.0f},
                         {lid, -140.0f}}));
    clip.AddTrack("Cook/Character", Property::Active, Lines({{0.0f, 1.0f}, {lid, 0.0f}}));
    clip.AddTrack("Cook/Splash", Property::WidgetAlpha,
                  Lines({{0.0f, 0.0f}, {dunk, 0.0f}, {dunk + 0.05f, 1.0f}, {1.3f, 0.0f}}));
    Scale(clip, "Cook/Splash", Lines({{dunk, 0.5f}, {1.3f, 1.3f}}),
          Lines({{dunk, 0.4f}, {1.0f, 1.2f}, {1.3f, 0.9f}}));
    clip.AddTrack("Cook/Steam", Property::WidgetAlpha,
                  Lines({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.4f, 0.6f}, {2.4f, 0.6f}, {2.8f, 0.2f}}));
    clip.AddTrack("Cook/Steam", Property::LocalPositionY, Lines({{1.0f, 80.0f}, {2.8f, 330.0f}}));
    Scale(clip, "Cook/Steam", Lines({{1.0f, 0.6f}, {2.8f, 1.3f}}));
    // The lid drops 825 units in 0.3 s, then bounces twice, by 25 and by 12 units, before it rests
    // at 75.
    clip.AddTrack("Cook/Lid", Property::LocalPositionY,
                  Lines({{0.0f, kSky},
                         {1.85f, kSky},
                         {lid, 75.0f},
                         {2.25f, 100.0f},
                         {2.35f, 75.0f},
                         {2.45f, 87.0f},
                         {2.55f, 75.0f}}));
    clip.AddEvent(dunk, "CookSound");
    // Calm, the splash is over in half the time.
    engine::AnimationClip calm = MotionRule::Retracked(clip, "Cook/Splash", Property::WidgetAlpha,
                                                       MotionRule::Flash(dunk, 1.0f, 0.55f, true));
    return {std::move(clip), std::move(calm)};
}

// A saucer glides in, beams the character up and is gone.
engine::AnimationClip Alien(engine::Node& root, InGameUI_DeathScene& scene) {
    engine::Node* shot = root.AddChild("Alien");
    AddSprite(*shot, "Backdrop", "alien_backdrop", CommonInfo::LAYOUT_WIDTH, kBackdropHeight, 0, 0,
              0);
    auto* beam = AddSprite(*shot, "Beam", "alien_beam", 300, 560, 0, 250, 5);
    // The origin is at the top edge, so the beam hangs from y 250. At 560 long it reaches -310,
    // past the floor at -260 where the character stands.
    beam->pivotY = 1.0f;
    beam->alpha = 0.0f;
    AddCharacter(*shot, scene, 10)->SetLocalPosition({0.0f, kSky, 0.0f});
    AddSprite(*shot, "Saucer", "alien_saucer", 360, 190, -700, 420, 20);
    shot->SetActive(false);

    // Starts the beam's alpha, its widening and the sound together, 0.1 s after the saucer stops
    // overhead.
    const float beamOn = 1.0f;
    engine::AnimationClip clip = Clip("Alien", 2.8f);
    // The character stays on the floor until 1.2 s, when the beam is fully open (1.15 s), then
    // rises 500 units in 0.8 s.
    clip.AddTrack("Alien/Character", Property::LocalPositionY,
                  Lines({{0.0f, kSky}, {0.45f, kFloor}, {1.2f, kFloor}, {2.0f, 240.0f}}));
    Scale(clip, "Alien/Character", Lines({{0.0f, 1.0f}, {1.2f, 1.0f}, {2.0f, 0.35f}}));
    clip.AddTrack("Alien/Character", Property::Active, Lines({{0.0f, 1.0f}, {2.0f, 0.0f}}));
    // The saucer holds still from 0.9 s to 2.15 s and leaves only when the beam's alpha is back at
    // 0.
    clip.AddTrack("Alien/Saucer", Property::LocalPositionX,
                  Lines({{0.0f, -700.0f}, {0.9f, 0.0f}, {2.15f, 0.0f}, {2.6f, 760.0f}}));
    // Height is eased while the sideways glide is straight, which gives a soft hover during the
    // beam.
    clip.AddTrack("Alien/Saucer", Property::LocalPositionY,
                  Eased({{0.0f, 420.0f},
                         {0.9f, 330.0f},
                         {1.4f, 345.0f},
                         {1.9f, 330.0f},
                         {2.15f, 330.0f},
                         {2.6f, 640.0f}}));
    Scale(clip, "Alien/Saucer", Lines({{0.0f, 1.0f}, {2.15f, 1.0f}, {2.6f, 0.45f}}));
    clip.AddTrack(
        "Alien/Beam", Property::WidgetAlpha,
        Lines({{0.0f, 0.0f}, {beamOn, 0.0f}, {beamOn + 0.1f, 0.9f}, {2.0f, 0.9f}, {2.15f, 0.0f}}));
    // Only the width opens and closes; the single key keeps the length at full scale.
    Scale(clip, "Alien/Beam",
          Lines({{beamOn, 0.2f}, {beamOn + 0.15f, 1.0f}, {2.0f, 1.0f}, {2.15f, 0.1f}}),
          Lines({{0.0f, 1.0f}}));
    clip.AddEvent(beamOn, "AlienSound");
    // A plain clip without a calm variant, so Build registers this shot separately from the other
    // three.
    return clip;
}

}  // namespace

void InGameUI_DeathSceneTemplate::Build(engine::Node& root) {
    // The clips' events, such as "CrusherSound" and "EndAnimation", are plain names, and this
    // component and the scene sit on the same node as the Animation that plays them.
    root.AddComponent<DeathSceneSoundEvent>();
    auto* scene = root.AddComponent<InGameUI_DeathScene>();
    const float height = QXUtil::GetLayoutHeight();

    auto* anim = root.AddComponent<engine::Animation>();
    scene->mAnimation = anim;
    // The shots that flash keep a calm variant (MotionRule::Play).
    auto* calm = root.AddComponent<CalmClips>();
    // A braced list is evaluated from left to right, so the shots are built, and their sprites
    // pushed to the scene, in the order of kShots, with Alien last. The loop variable is a copy
    // because elements of an initializer_list are const and could not be moved from.
    for (DeathShotClips shot : {Crusher(root, *scene), Furnace(root, *scene), Cook(root, *scene)})
        calm->Add(*anim, std::move(shot.normal), std::move(shot.calm));
    anim->AddClip(Alien(root, *scene));

    engine::Node* trigger = root.AddChild("Trigger");
    auto* area = trigger->AddComponent<engine::Widget>();
    area->width = CommonInfo::LAYOUT_WIDTH;
    area->height = height;
    area->alpha = 0.0f;
    // Above the highest sprite depth used in the shots, 26, so the click area lies over all of
    // them.
    area->depth = 100;
    trigger->AddComponent<engine::Button>()->AddOnClick(
        [scene] { scene->OnClickButton_Trigger(); });
    scene->triggerObj = trigger;

    // Has to stay last: it reaches only nodes that already exist, so anything added afterwards
    // would miss the UI layer.
    root.SetLayerRecursively(field_layers::kUI);
}

}  // namespace glumhop
