// The "Quest" atlas: the quest screen's panel and ribbon, the quest card
// with its pulsing glow, the progress bar, the reward frame, the claim and
// skip buttons, the all-clear trophy and the reward window's burst. The
// panel is the warm card of the pause and game-over screens, the ribbon the
// same purple, so the lobby's screens read as one family.
#include <cmath>

#include "ArtKit.h"

namespace art {

namespace {

using palette::kInk;

// The soft gold halo that pulses behind a quest ready to claim.
void DrawGlow(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0.75, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.84, 0.22, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.80, 0.20, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1.0, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void DrawCard(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 24);
    GradientFill(cr, 4, h - 4, Hex("#fffdf4"), Hex("#f6e7c4"));
    RoundStroke(cr, kInk, 4);
    RoundedRect(cr, 14, 14, w - 28, h - 28, 16);
    RoundStroke(cr, Hex("#e7cf9c"), 2);
}

void DrawBarBack(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    SetColor(cr, Hex("#3a3157"), 0.9);
    cairo_fill_preserve(cr);
    RoundStroke(cr, kInk, 3);
}

void DrawBarFill(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2);
    GradientFill(cr, 5, h - 5, Hex("#9ef07a"), Hex("#3fae4a"));
    Shine(cr, 10, 7, w - 20, (h - 14) * 0.4, (h - 14) / 4, 0.4);
}

void DrawRewardFrame(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 22);
    GradientFill(cr, 4, h - 4, Hex("#fffdf4"), Hex("#ffe9b0"));
    RoundStroke(cr, kInk, 4);
    StarPath(cr, w - 16, 16, 12, 5);
    SetColor(cr, palette::kGold);
    cairo_fill_preserve(cr);
    RoundStroke(cr, kInk, 2);
}

// A raised button: a darker base under the face.
void DrawButton(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, Rgb base) {
    RoundedRect(cr, 4, 10, w - 8, h - 12, 30);
    SetColor(cr, base);
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 14, 30);
    GradientFill(cr, 4, h - 10, top, bottom);
    RoundStroke(cr, kInk, 4);
    Shine(cr, 16, 8, w - 32, h * 0.3, 14, 0.35);
}

void DrawTrophy(cairo_t* cr, double w, double h) {
    // Rays, a cup on a stand and a star on the cup.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.45);
    for (int i = 0; i < 12; ++i) {
        cairo_rotate(cr, M_PI / 6);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w * 0.06, -w * 0.48);
        cairo_line_to(cr, -w * 0.06, -w * 0.48);
        cairo_close_path(cr);
    }
    SetColor(cr, Hex("#ffe27a"), 0.5);
    cairo_fill(cr);
    cairo_restore(cr);

    const double cx = w / 2;
    RoundedRect(cr, cx - w * 0.2, h * 0.82, w * 0.4, h * 0.1, 8);
    GradientFill(cr, h * 0.82, h * 0.92, palette::kWoodLight, palette::kWoodDark);
    RoundStroke(cr, kInk, 4);
    RoundedRect(cr, cx - w * 0.05, h * 0.66, w * 0.1, h * 0.17, 4);
    GradientFill(cr, h * 0.66, h * 0.83, palette::kGold, palette::kGoldDark);
    RoundStroke(cr, kInk, 4);
    // The handles, then the bowl over them.
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * w * 0.25, h * 0.36, w * 0.09, 0, 2 * M_PI);
    }
    RoundStroke(cr, kInk, 12);
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + side * w * 0.25, h * 0.36, w * 0.09, 0, 2 * M_PI);
    }
    RoundStroke(cr, palette::kGold, 6);
    cairo_move_to(cr, cx - w * 0.25, h * 0.2);
    cairo_line_to(cr, cx + w * 0.25, h * 0.2);
    cairo_curve_to(cr, cx + w * 0.25, h * 0.55, cx + w * 0.12, h * 0.66, cx, h * 0.67);
    cairo_curve_to(cr, cx - w * 0.12, h * 0.66, cx - w * 0.25, h * 0.55, cx - w * 0.25, h * 0.2);
    cairo_close_path(cr);
    GradientFill(cr, h * 0.2, h * 0.67, Hex("#fff0a0"), palette::kGoldDark);
    RoundStroke(cr, kInk, 5);
    StarPath(cr, cx, h * 0.4, w * 0.1, w * 0.045);
    SetColor(cr, palette::kWhite);
    cairo_fill(cr);
    Shine(cr, cx - w * 0.2, h * 0.22, w * 0.4, h * 0.08, 8, 0.4);
}

// Behind the reward window's prize: the card darkened, so the burst and
// the prize stand out.
void DrawDim(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 10, 30);
    SetColor(cr, Hex("#2a2342"));
    cairo_fill_preserve(cr);
    RoundStroke(cr, kInk, 5);
}

void DrawBurst(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.95, 0.65, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.75, 0.25, 0.0);
    cairo_set_source(cr, g);
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

}  // namespace

void BuildQuestAtlas(AtlasBuilder& atlas) {
    atlas.Add("quest_panel", 640, 860, DrawPaperCard);
    atlas.Add("quest_ribbon", 440, 92, DrawTitleBand);
    atlas.Add("quest_glow", 636, 440, DrawGlow);
    atlas.Add("quest_card", 560, 360, DrawCard);
    atlas.Add("quest_bar_back", 460, 48, DrawBarBack);
    atlas.Add("quest_bar_fill", 460, 48, DrawBarFill);
    atlas.Add("reward_frame", 116, 116, DrawRewardFrame);
    const Painter claim = [](cairo_t* cr, double w, double h) {
        DrawButton(cr, w, h, Hex("#ffd45a"), Hex("#f39a1e"), Hex("#a85a10"));
    };
    atlas.Add("button_claim", 380, 116, claim);
    atlas.Add("button_claim_Grey", 380, 116, GreyedCopy(claim, 0.55, 0.25));
    atlas.Add("button_skip", 320, 96, [](cairo_t* cr, double w, double h) {
        DrawButton(cr, w, h, Hex("#7fb2ff"), Hex("#3f6fd8"), Hex("#23408a"));
    });
    atlas.Add("all_clear", 320, 320, DrawTrophy);
    atlas.Add("reward_dim", 640, 860, DrawDim);
    atlas.Add("reward_burst", 480, 480, DrawBurst);
}

}  // namespace art
