// The program's icon: the first character standing on a plank against the
// sky, on a rounded square, at the sizes desktops ask for.
#include <cairo.h>

#include "ArtKit.h"

namespace art {
namespace {
// The character's frame in its atlas: a 120 px body standing on 60 px feet
// that overlap its bottom quarter.
constexpr double kFigureW = 120.0;
constexpr double kFigureH = 150.0;

void DrawIcon(cairo_t* cr, double s, const SpriteSpec& body, const SpriteSpec& feet) {
    const double r = s * 0.22;
    RoundedRect(cr, s * 0.02, s * 0.02, s * 0.96, s * 0.96, r);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    VerticalGradient(cr, 0, s, Hex("#6fc3ff"), Hex("#d6f0ff"));
    cairo_fill(cr);
    // A soft cloud behind, for depth.
    SetColor(cr, palette::kWhite, 0.75);
    Circle(cr, s * 0.22, s * 0.30, s * 0.12);
    cairo_fill(cr);
    Circle(cr, s * 0.34, s * 0.26, s * 0.10);
    cairo_fill(cr);
    Circle(cr, s * 0.80, s * 0.40, s * 0.09);
    cairo_fill(cr);
    // The plank.
    Blob(cr, s * 0.14, s * 0.76, s * 0.72, s * 0.12, s * 0.05, palette::kWoodLight,
         palette::kWoodDark, palette::kInk, std::max(1.0, s * 0.018));
    // The character, its feet on the plank.
    const double scale = s * 0.74 / kFigureH;
    cairo_save(cr);
    cairo_translate(cr, s * 0.5 - kFigureW * scale * 0.5, s * 0.92 - kFigureH * scale);
    cairo_scale(cr, scale, scale);
    cairo_save(cr);
    body.paint(cr, body.w, body.h);
    cairo_restore(cr);
    cairo_translate(cr, (kFigureW - feet.w) * 0.5, kFigureH - feet.h);
    feet.paint(cr, feet.w, feet.h);
    cairo_restore(cr);
    cairo_restore(cr);
    RoundedRect(cr, s * 0.02, s * 0.02, s * 0.96, s * 0.96, r);
    SetColor(cr, palette::kInk);
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    cairo_stroke(cr);
}
}  // namespace

bool WriteIcons(const std::filesystem::path& dir, const Tables::Character& character,
                const std::vector<int>& sizes, std::string& error) {
    AtlasBuilder atlas(character.atlas);
    BuildCharacterAtlas(atlas, character);
    const SpriteSpec* body = atlas.Find(character.imageType + "_Idle_1");
    const SpriteSpec* feet = atlas.Find(character.imageType + "_Foot_Idle");
    if (!body || !feet) {
        error = "the icon's character has no idle pose";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (int size : sizes) {
        const SpriteSpec b = *body, f = *feet;
        if (!WriteTexture(dir, "glumhop-" + std::to_string(size), size, size,
                          [b, f](cairo_t* cr, double w, double) { DrawIcon(cr, w, b, f); }, error))
            return false;
    }
    return true;
}

}  // namespace art
