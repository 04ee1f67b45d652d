#include "templates/UI_TitleTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CommonInfo.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "templates/TemplateKit.h"
#include "ui/UI_Title.h"

namespace glumhop {

namespace {

constexpr const char* kTitleAtlas = "Title";
// Past the screen's sides and ends, so the stretched strips' softened edges
// never show.
constexpr float kTitleOverhang = 24.0f;

engine::Sprite* TitlePiece(engine::Node& parent, const char* name, const char* atlas,
                           const std::string& sprite, float x, float y, float w, float h,
                           int depth) {
    auto* s = kit::Child(parent, name, x, y)->AddComponent<engine::Sprite>();
    s->atlasName = atlas;
    s->spriteName = sprite;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

// One row of footholds on the way up: how far along the lanes (0 nearest,
// 1 at the far end) and which lanes hold a plank.
struct TitleRow {
    float along;
    bool lanes[3];
    const char* plate;
};

}  // namespace

float UI_TitleTemplate::LogoY(float layoutHeight) {
    // Just under the top on the squarest screen, where the sign-in card
    // needs the rest of the height; lower on taller ones.
    return layoutHeight / 2.0f - kLogoHeight / 2.0f - 20.0f -
           std::max(0.0f, layoutHeight - 960.0f) * 0.25f;
}

void UI_TitleTemplate::Build(engine::Node& root) {
    auto* title = root.AddComponent<UI_Title>();
    const float height = root.GetHost() ? root.GetHost()->LayoutHeight() : 1560.0f;
    const float top = height / 2.0f, bottom = -height / 2.0f;
    const float width = CommonInfo::LAYOUT_WIDTH;

    engine::Node* scene = root.AddChild("Backdrop");
    // The sky, stretched over the whole screen.
    TitlePiece(*scene, "Sky", kTitleAtlas, "title_sky", 0.0f, 0.0f, width + 2 * kTitleOverhang,
               height + 2 * kTitleOverhang, 0);

    // From the top: the sun behind the logo's star, clouds down the sky (the
    // lower ones only on screens tall enough to show them).
    const float logoY = LogoY(height);
    TitlePiece(*scene, "Sun", kTitleAtlas, "title_sun", 250.0f, logoY + 110.0f, 220.0f, 220.0f, 1);
    const struct {
        float x, fromTop, scale, alpha;
    } clouds[] = {{-250.0f, 70.0f, 0.9f, 0.95f},  {300.0f, 380.0f, 0.7f, 0.85f},
                  {-290.0f, 520.0f, 0.6f, 0.8f},  {260.0f, 760.0f, 0.85f, 0.8f},
                  {-230.0f, 980.0f, 0.75f, 0.75f}};
    int n = 0;
    for (const auto& c : clouds) {
        const float y = top - c.fromTop;
        if (y < bottom + 380.0f) continue;
        const std::string name = "Cloud" + std::to_string(++n);
        TitlePiece(*scene, name.c_str(), kTitleAtlas, "title_cloud", c.x, y, 300.0f * c.scale,
                   130.0f * c.scale, 2)
            ->alpha = c.alpha;
    }

    // The three lanes climbing from near the bottom to the far end under the
    // logo; their footholds shrink and close in with distance.
    const float farY = logoY - kLogoHeight / 2.0f - 30.0f;
    const float laneFoot = bottom + 260.0f;
    const float span = farY - laneFoot;
    auto* lanes = TitlePiece(*scene, "Lanes", kTitleAtlas, "title_lanes", 0.0f, laneFoot,
                             width, span, 3);
    lanes->pivotY = 0.0f;
    auto alongToY = [&](float f) { return laneFoot + span * f; };
    const TitleRow rows[] = {
        {0.07f, {false, true, false}, "plate_wood1"}, {0.3f, {true, false, false}, "plate_wood2"},
        {0.48f, {false, true, true}, "plate_wood1"},  {0.62f, {true, false, false}, "plate_spring"},
        {0.73f, {false, false, true}, "plate_wood3"}, {0.81f, {true, true, false}, "plate_wood2"},
        {0.87f, {false, false, true}, "plate_wood1"}, {0.92f, {false, true, false}, "plate_wood3"},
    };
    engine::Node* footholds = scene->AddChild("Footholds");
    n = 0;
    for (const TitleRow& row : rows) {
        const float y = alongToY(row.along);
        const float scale = 1.0f - 0.82f * row.along;
        for (int lane = 0; lane < 3; ++lane) {
            if (!row.lanes[lane]) continue;
            const float x = static_cast<float>(lane - 1) * 240.0f * (1.0f - 0.82f * row.along);
            const std::string name = "Foothold" + std::to_string(++n);
            // Nearer planks draw over farther ones.
            TitlePiece(*footholds, name.c_str(), "Foothold", row.plate, x, y, 200.0f * scale,
                       60.0f * scale, 20 - static_cast<int>(row.along * 10.0f));
        }
    }

    // The character mid-hop from the nearest plank up to the left lane's,
    // with the puffs of its hop behind it.
    const float fromY = alongToY(0.07f), toY = alongToY(0.3f);
    auto* trail = TitlePiece(*scene, "HopTrail", kTitleAtlas, "title_hop_trail", -50.0f,
                             fromY + 80.0f, 180.0f, 150.0f, 21);
    trail->flip = engine::Sprite::Flip::Horizontally;
    engine::Node* hopper =
        kit::Child(*scene, "Hopper", -165.0f, std::max(toY + 40.0f, fromY + 150.0f));
    hopper->SetLocalScale({1.3f, 1.3f, 1.0f});
    TitlePiece(*hopper, "Feet", "Character1", "glum_Foot_Jump_L", 0.0f, 30.0f, 60.0f, 60.0f, 22);
    TitlePiece(*hopper, "Body", "Character1", "glum_Jump", 0.0f, 90.0f, 120.0f, 120.0f, 23);

    // The dead zone along the bottom: its light rising, its band on top.
    auto* glow = TitlePiece(*scene, "DeadGlow", kTitleAtlas, "title_deadglow", 0.0f,
                            bottom - kTitleOverhang, width + 2 * kTitleOverhang, 340.0f, 24);
    glow->pivotY = 0.0f;
    auto* band = TitlePiece(*scene, "DeadBand", "Common", "deadzone_band", 0.0f,
                            bottom - kTitleOverhang, width + 2 * kTitleOverhang,
                            90.0f + kTitleOverhang, 25);
    band->pivotY = 0.0f;

    engine::Node* logo = root.AddChild("Logo");
    logo->SetLocalPosition({0.0f, logoY, 0.0f});
    auto* sprite = logo->AddComponent<engine::Sprite>();
    sprite->atlasName = kTitleAtlas;
    sprite->spriteName = "title_logo";
    sprite->width = kLogoWidth;
    sprite->height = kLogoHeight;
    sprite->depth = 30;
    title->logo = sprite;
}

}  // namespace glumhop
