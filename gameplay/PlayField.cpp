#include "gameplay/PlayField.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/AccessSettings.h"
#include "core/CommonInfo.h"
#include "core/MotionRule.h"
#include "core/SharedEnums.h"
#include "data/TableManager.h"
#include "data/TemplateRegistry.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/DeadZone.h"
#include "gameplay/FootholdController.h"
#include "gameplay/InGameUI_NextRound.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TouchController.h"

namespace glumhop {

namespace {

// The follow starts once a jumping character is this far above the bottom
// of the view (on a 9:16 screen 160 above its middle).
constexpr float kSmoothPointAboveBottom = 800.0f;
// The deadly band reaches this far above the bottom of the screen; footholds
// are taken back once they are this far below it, out of sight.
constexpr float kDeadBand = 30.0f;
constexpr float kTakeBackBelow = 150.0f;
constexpr float kDeadZoneDepth = 1000.0f;
// How far the start stands above the deadly band: the time the climbing
// band leaves for the first tap. Everything the run meets is placed from the
// bottom of the view, so every screen shape plays the same run; a taller
// screen shows more of what lies ahead.
constexpr float kStartAboveDeadBand = 210.0f;

engine::Vec3 StartPosition(float height) {
    return {0.0f, -height / 2.0f + kDeadBand + kStartAboveDeadBand, 0.0f};
}

std::string StageName(const char* prefix, int stage) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%02d", prefix, stage);
    return buf;
}

engine::Node* Zone(engine::Node& panel, const char* name, float x, float height,
                   engine::Node*& anim) {
    constexpr float kThird = CommonInfo::LAYOUT_WIDTH / 3.0f;
    engine::Node* zone = panel.AddChild(name);
    zone->SetLocalPosition({x, 0.0f, 0.0f});
    auto* widget = zone->AddComponent<engine::Widget>();
    widget->width = kThird;
    widget->height = height;
    widget->alpha = 0.0f;
    // A hop answers the finger going down.
    zone->AddComponent<engine::Button>()->clickOnPress = true;
    // A ripple near the thumb, replayed on each tap of the lane.
    anim = zone->AddChild("TapAnim");
    anim->SetLocalPosition({0.0f, -height / 2.0f + 170.0f, 0.0f});
    auto* ring = anim->AddComponent<engine::Sprite>();
    ring->atlasName = "Common";
    ring->spriteName = "tap_ring";
    ring->width = 160.0f;
    ring->height = 160.0f;
    auto* ripple = anim->AddComponent<engine::Animation>();
    // Calm, the ripple is over in half the time.
    const auto rippleClip = [](bool calm) {
        const float length = MotionRule::FlashSeconds(0.3f, calm);
        engine::AnimationClip clip(TouchController::kTapRippleClip, length);
        clip.AddTrack("", engine::AnimationClip::Property::LocalScaleX,
                      engine::AnimationCurve::Linear(0.0f, 0.6f, length, 1.3f));
        clip.AddTrack("", engine::AnimationClip::Property::LocalScaleY,
                      engine::AnimationCurve::Linear(0.0f, 0.6f, length, 1.3f));
        clip.AddTrack("", engine::AnimationClip::Property::WidgetAlpha,
                      engine::AnimationCurve::Linear(0.0f, 0.9f, length, 0.0f));
        return clip;
    };
    anim->AddComponent<CalmClips>()->Add(*ripple, rippleClip(false), rippleClip(true));
    ripple->playAutomatically = TouchController::kTapRippleClip;
    ripple->onEnd = [anim](const std::string&) { anim->SetActive(false); };
    anim->SetActive(false);
    return zone;
}

engine::Camera* AddCamera(engine::Node& node, float depth, std::uint32_t mask) {
    auto* cam = node.AddComponent<engine::Camera>();
    cam->depth = depth;
    cam->cullingMask = mask;
    return cam;
}

// A texture slot; the main layers' slots get their texture from the stage.
engine::TextureWidget* Texture(engine::Node& parent, const std::string& name, float w, float h,
                               std::string texture = {}) {
    auto* tex = parent.AddChild(name)->AddComponent<engine::TextureWidget>();
    tex->textureName = std::move(texture);
    tex->width = w;
    tex->height = h;
    return tex;
}

// The highest stage of the climb sections; every stage gets an art slot.
int StageCount() {
    int stages = 1;
    if (auto* tables = TableManager::Instance())
        if (auto data = tables->GetData())
            for (const auto& row : data->set_foothold_list)
                if (row) stages = std::max(stages, row->stage);
    return stages;
}

void BuildCameras(engine::Node& root, BackGroundManager& bg, float height, float viewSize) {
    using namespace field_layers;
    engine::Node* fixed = root.AddChild("FixedCamera");
    auto* fixedCam = AddCamera(*fixed, 0.0f, 1u << kMainBackground);
    fixedCam->clearColor = true;
    fixedCam->backgroundColor = {0.08f, 0.09f, 0.16f, 1.0f};
    bg.fixedCamera = fixed;

    engine::Node* slow = root.AddChild("SlowMovingCamera");
    AddCamera(*slow, 1.0f, 1u << kSlowBackground);
    bg.slowMovingCamera = slow;
    bg.slowBottomGuidePosition = slow->AddChild("SlowBottomGuide");
    bg.slowBottomGuidePosition->SetLocalPosition({0.0f, -height / 2.0f, 0.0f});

    engine::Node* moving = root.AddChild("MovingCamera");
    AddCamera(*moving, 2.0f, (1u << kPlay) | (1u << kFrontBackground));
    bg.movingCamera = moving;
    bg.bottomGuidePosition = moving->AddChild("BottomGuide");
    bg.bottomGuidePosition->SetLocalPosition({0.0f, -height / 2.0f, 0.0f});
    // Pinned to the screen's bottom only once the view is zoomed out.
    bg.bottomGuidePosition->AddComponent<engine::Anchor>(engine::Anchor::Side::Bottom)
        ->SetEnabled(false);
    bg.startSmoothPoint = moving->AddChild("StartSmoothPoint");
    bg.startSmoothPoint->SetLocalPosition({0.0f, -height / 2.0f + kSmoothPointAboveBottom, 0.0f});
    bg.moveCameraTopAnchor = moving->AddChild("TopAnchor");
    bg.moveCameraTopAnchor->AddComponent<engine::Anchor>(engine::Anchor::Side::Top);

    // The dead zone climbs with the main camera. Its node sits at the
    // camera's centre so the edge marker below can pin itself to the screen.
    engine::Node* dead = moving->AddChild("DeadZone");
    dead->SetTag(std::string(EnumName(TagNames::DeadZone)));
    auto* deadZone = dead->AddComponent<DeadZone>();
    dead->AddComponent<engine::Body>();
    dead->AddComponent<engine::Collider>(
        engine::Vec3{CommonInfo::LAYOUT_WIDTH * 2.0f, kDeadZoneDepth, 0.0f},
        engine::Vec3{0.0f, -height / 2.0f + kDeadBand - kDeadZoneDepth / 2.0f, 0.0f});
    engine::Node* edge = dead->AddChild("Edge");
    edge->AddComponent<engine::Anchor>(engine::Anchor::Side::Bottom, 0.0f, -kTakeBackBelow);
    // The band the player sees, from the bottom of the screen up.
    engine::Node* band = edge->AddChild("Band");
    band->SetLocalPosition({0.0f, kTakeBackBelow, 0.0f});
    auto* bandSprite = band->AddComponent<engine::Sprite>();
    bandSprite->atlasName = "Common";
    bandSprite->spriteName = "deadzone_band";
    // One tile of the art repeated across at its own size: a copy, where
    // stretching it would cost a scaled blend of the whole band.
    bandSprite->type = engine::Sprite::Type::Tiled;
    bandSprite->width = CommonInfo::LAYOUT_WIDTH;
    bandSprite->height = kDeadBand * 3.0f;
    bandSprite->pivotY = 0.0f;
    bandSprite->depth = 50;
    deadZone->band = bandSprite;
    deadZone->ShowLook(AccessSettings::ColourBlindLook());

    bg.feverFixedCamera = root.AddChild("FeverFixedCamera");

    engine::Node* ui = root.AddChild("UICamera");
    AddCamera(*ui, 10.0f, 1u << kUI)->orthographicSize = viewSize;
}

// Main layers: a sky filling the screen and a skyline along its bottom, two
// of them taking turns as the stage changes. Never moved: drawn by the fixed
// camera.
void BuildMainBackground(engine::Node& root, BackGroundManager& bg, int stages, float height) {
    engine::Node* main = root.AddChild("MainBackground");
    auto layer = [&](const char* name, engine::TextureWidget*& sky, engine::TextureWidget*& far) {
        engine::Node* n = main->AddChild(name);
        auto* w = n->AddComponent<engine::Widget>();
        w->width = CommonInfo::LAYOUT_WIDTH;
        w->height = height;
        sky = Texture(*n, "Sky", CommonInfo::LAYOUT_WIDTH, height);
        far = Texture(*n, "Skyline", CommonInfo::LAYOUT_WIDTH, height / 2.0f);
        far->GetNode()->SetLocalPosition({0.0f, -height / 4.0f, 0.0f});
        far->depth = 1;
        return w;
    };
    bg.widgetMainA = layer("MainA", bg.mainTextureA1, bg.mainTextureA2);
    bg.widgetMainB = layer("MainB", bg.mainTextureB1, bg.mainTextureB2);
    for (int s = 1; s <= stages; ++s) {
        bg.bgAList.push_back(StageName("bg_sky_", s));
        bg.bgBList.push_back(StageName("bg_skyline_", s));
    }
    main->SetLayerRecursively(field_layers::kMainBackground);
}

// Slow layer: strips of one screen of the reference layout each, with every
// stage's art in each; the slow camera climbs past them at half speed. Their
// art repeats every three strips (a, b, c), so a taller screen gets three
// more; the stage's fade of a repeated strip follows the first one's.
void BuildSlowBackground(engine::Node& root, BackGroundManager& bg, int stages, int strips) {
    engine::Node* slow = root.AddChild("SlowBackground");
    const float strip = static_cast<float>(CommonInfo::BASE_SCREEN_HEIGHT);
    std::vector<engine::Widget*>* lists[] = {&bg.slowBG_A, &bg.slowBG_B, &bg.slowBG_C};
    const char* prefixes[] = {"bg_slow_a_", "bg_slow_b_", "bg_slow_c_"};
    for (int i = 0; i < strips; ++i) {
        engine::Node* n = slow->AddChild("SlowStrip" + std::to_string(i));
        bg.slowBackgroundObjs.push_back(n);
        for (int s = 1; s <= stages; ++s) {
            const std::string art = StageName(prefixes[i % 3], s);
            auto* tex = Texture(*n, art, CommonInfo::LAYOUT_WIDTH, strip, art);
            if (i < 3)
                lists[i]->push_back(tex);
            else
                tex->alphaFrom = (*lists[i % 3])[static_cast<std::size_t>(s - 1)];
        }
    }
    slow->SetLayerRecursively(field_layers::kSlowBackground);
}

// Front layer: strips climbing with the field, as many as the slow ones. One alpha per stage
// (a bare widget each in "StageArt") fades that stage's art in every strip.
void BuildFrontBackground(engine::Node& root, BackGroundManager& bg, int stages, int strips) {
    engine::Node* front = root.AddChild("FrontBackground");
    engine::Node* alphas = front->AddChild("StageArt");
    for (int s = 1; s <= stages; ++s) {
        auto* w = alphas->AddChild(StageName("Stage", s))->AddComponent<engine::Widget>();
        w->width = 0.0f;
        w->height = 0.0f;
        bg.widget_bgObjects.push_back(w);
    }
    const float strip = static_cast<float>(CommonInfo::BASE_SCREEN_HEIGHT);
    for (int i = 0; i < strips; ++i) {
        engine::Node* n = front->AddChild("Strip" + std::to_string(i));
        bg.backgroundObjs.push_back(n);
        for (int s = 1; s <= stages; ++s) {
            const std::string art = StageName("bg_front_", s);
            auto* tex = Texture(*n, art, CommonInfo::LAYOUT_WIDTH, strip, art);
            tex->alphaFrom = bg.widget_bgObjects[static_cast<std::size_t>(s - 1)];
        }
    }
    front->SetLayerRecursively(field_layers::kFrontBackground);
}

void BuildLoadingOverlay(engine::Node& root, BackGroundManager& bg, float height) {
    engine::Node* overlay = root.AddChild("LoadingOverlay");
    auto* dim = overlay->AddComponent<engine::Widget>();
    dim->width = CommonInfo::LAYOUT_WIDTH;
    dim->height = height;
    dim->color = {0.0f, 0.0f, 0.0f, 0.6f};
    dim->depth = 100;
    auto* spinner = overlay->AddChild("Spinner")->AddComponent<engine::Sprite>();
    spinner->atlasName = "Common";
    spinner->spriteName = "loading_spinner";
    spinner->width = 96.0f;
    spinner->height = 96.0f;
    spinner->depth = 101;
    overlay->SetLayerRecursively(field_layers::kUI);
    overlay->SetActive(false);
    bg.LoadingObj = overlay;
}

// Where the screen manager makes the screens: the lobby screens under
// "UI_BaseParent", each in-game overlay under the anchor of its own name,
// the dimming "Shadow" behind stacked screens. Drawn by the UI camera above
// the touch panel.
void BuildScreenAnchors(engine::Node& root, float height) {
    engine::Node* ui = root.AddChild("UI");
    for (const char* name : {"InGameUI_NextRound", "InGameUI_Main", "InGameUI_Tutorial",
                             "InGameUI_Pause", "InGameUI_ViewAds", "InGameUI_DeathScene"})
        ui->AddChild(name);
    engine::Node* shadow = ui->AddChild("Shadow");
    auto* dim = shadow->AddComponent<engine::Sprite>();
    dim->atlasName = "Title";
    dim->spriteName = "plain";
    dim->type = engine::Sprite::Type::Sliced;
    dim->width = CommonInfo::LAYOUT_WIDTH;
    dim->height = height;
    dim->color = {0.0f, 0.0f, 0.0f, 0.55f};
    // Above the lobby (100), below every screen stacked on it.
    dim->depth = 100;
    shadow->SetActive(false);
    ui->AddChild("UI_BaseParent");
    ui->SetLayerRecursively(field_layers::kUI);
}

}  // namespace

void BuildPlayField(engine::Scene& scene, engine::Host& host,
                    const engine::AtlasRegistry* atlases) {
    host.BeginActivationBatch();
    const float height = host.LayoutHeight();
    const int stages = StageCount();

    engine::Node* root = scene.Root()->AddChild("UIRoot");
    root->AddComponent<engine::UIRoot>();
    auto* bg = root->AddChild("BackGroundManager")->AddComponent<BackGroundManager>();
    if (atlases) bg->atlases = atlases->All();
    BuildCameras(*root, *bg, height, host.FullViewSize());
    BuildMainBackground(*root, *bg, stages, height);
    const int strips = BackGroundManager::StripCount(height);
    BuildSlowBackground(*root, *bg, stages, strips);
    BuildFrontBackground(*root, *bg, stages, strips);

    engine::Node* field = root->AddChild("PlayField");
    // The banner first: its glow draws under the footholds and the character.
    if (auto banner = TemplateRegistry::Instance().Find(TemplateName::InGameUI_NextRound)) {
        bg->nextRoundObj = banner->Instantiate(field);
        bg->nextRoundObj->SetName("NextRound");
        if (auto* b = bg->nextRoundObj->GetComponent<InGameUI_NextRound>())
            b->viewTop = bg->moveCameraTopAnchor;
        bg->nextRoundObj->SetActive(false);
    }
    engine::Node* layer = field->AddChild("FootholdLayer");
    engine::Node* footholdStart = field->AddChild("FootholdStart");
    footholdStart->SetLocalPosition(StartPosition(height));
    engine::Node* characterParent = field->AddChild("CharacterParent");
    engine::Node* characterStart = field->AddChild("CharacterStart");
    characterStart->SetLocalPosition(StartPosition(height));
    bg->homingParents = field->AddChild("HomingCoins");

    auto* footholds = field->AddChild("FootholdController")->AddComponent<FootholdController>();
    footholds->createItemParent = layer;
    footholds->firstItemPosition = footholdStart;

    auto* player = field->AddChild("PlayerController")->AddComponent<PlayerController>();
    player->createParent = characterParent;
    player->characterPosition = characterStart;

    // The controller stays on while the screens show and hide the panel.
    auto* touch = root->AddChild("TouchController")->AddComponent<TouchController>();
    engine::Node* panel = root->AddChild("TouchPanel");
    touch->touchPanel = panel;
    constexpr float kThird = CommonInfo::LAYOUT_WIDTH / 3.0f;
    Zone(*panel, "Touch_Left", -kThird, height, touch->animLObj)
        ->GetComponent<engine::Button>()
        ->AddOnClick([touch] { touch->Touch_Left(); });
    Zone(*panel, "Touch_Center", 0.0f, height, touch->animCObj)
        ->GetComponent<engine::Button>()
        ->AddOnClick([touch] { touch->Touch_Center(); });
    Zone(*panel, "Touch_Right", kThird, height, touch->animRObj)
        ->GetComponent<engine::Button>()
        ->AddOnClick([touch] { touch->Touch_Right(); });
    panel->SetLayerRecursively(field_layers::kUI);

    BuildLoadingOverlay(*root, *bg, height);
    BuildScreenAnchors(*root, height);
    host.EndActivationBatch();
}

}  // namespace glumhop
