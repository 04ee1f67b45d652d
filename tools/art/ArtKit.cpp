/*
 * Packs registered sprites into one PNG with a JSON list of their rectangles, writes single
 * pictures, and supplies the Cairo path, fill and text helpers that painters are built from.
 * Sprites are held as painters, and nothing is drawn until AtlasBuilder::Write checks them, finds
 * a layout, paints them into clipped cells and saves the image, then the JSON. Path helpers such
 * as RoundedRect just add to the current path; the caller fills or strokes it, and the helper used
 * for that decides whether the path survives. Failed writes return false with a message in
 * `error`.
 */
#include "ArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace art {

namespace {
constexpr int kPadding = 2;  // between sprites, so filtering never bleeds
constexpr int kMaxSide = 4096;

bool SavePng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}
}  // namespace

void AtlasBuilder::Add(SpriteSpec spec) {
    sprites_.push_back(std::move(spec));
}

bool AtlasBuilder::Write(const std::filesystem::path& dir, std::string& error) const {
    std::set<std::string> names;
    for (const SpriteSpec& s : sprites_) {
        if (s.w <= 0 || s.h <= 0 || !s.paint) {
            error = name_ + ": sprite '" + s.name + "' has no size or painter";
            return false;
        }
        // The name becomes a key of the JSON object below, where a second sprite of the same name
        // would overwrite the rectangle of the first.
        if (!names.insert(s.name).second) {
            error = name_ + ": sprite '" + s.name + "' is added twice";
            return false;
        }
    }
    // Shelf packing, tallest first, into the narrowest power-of-two width
    // that keeps the atlas no taller than it is wide.
    std::vector<const SpriteSpec*> order;
    for (const SpriteSpec& s : sprites_) order.push_back(&s);
    // Stable, so sprites of equal height keep the order of their Add calls and the same input
    // gives the same layout.
    std::stable_sort(order.begin(), order.end(),
                     [](const SpriteSpec* a, const SpriteSpec* b) { return a->h > b->h; });
    struct Place {
        const SpriteSpec* spec;
        int x, y;
    };
    std::vector<Place> places;
    int width = 256, height = 0;
    for (;; width *= 2) {
        // Each width starts the layout afresh. Four 120 px and four 60 px squares at width 256
        // need three shelves and 308 rows, which is taller than wide; at 512 they need two shelves
        // and 186 rows, so the atlas becomes 512 x 186.
        places.clear();
        int x = kPadding, y = kPadding, shelf = 0;
        bool fits = true;
        for (const SpriteSpec* s : order) {
            if (s->w + 2 * kPadding > width) {
                fits = false;
                break;
            }
            // The first sprite cannot wrap, because the test above has already made room for it at
            // x = kPadding, so no shelf is left empty.
            if (x + s->w + kPadding > width) {
                x = kPadding;
                y += shelf + kPadding;
                shelf = 0;
            }
            places.push_back({s, x, y});
            x += s->w + kPadding;
            shelf = std::max(shelf, s->h);
        }
        height = y + shelf + kPadding;
        if (fits && (height <= width || width >= kMaxSide)) break;
        if (width >= kMaxSide) break;
    }
    if (height > kMaxSide) {
        error = name_ + ": sprites do not fit a " + std::to_string(kMaxSide) + " atlas";
        return false;
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
    for (const Place& p : places) {
        // The painter sees its own corner as the origin, and its clip, colour and line settings
        // end with cairo_restore. The current path is not part of that saved state, so a painter
        // must use up its path or it would join the next sprite's clip rectangle.
        cairo_save(cr);
        cairo_rectangle(cr, p.x, p.y, p.spec->w, p.spec->h);
        cairo_clip(cr);
        cairo_translate(cr, p.x, p.y);
        p.spec->paint(cr, p.spec->w, p.spec->h);
        cairo_restore(cr);
        const Border& b = p.spec->border;
        sprites[p.spec->name] = {{"x", p.x},
                                 {"y", p.y},
                                 {"w", p.spec->w},
                                 {"h", p.spec->h},
                                 {"border", {b.left, b.right, b.top, b.bottom}}};
    }
    cairo_destroy(cr);
    const bool ok = SavePng(surface, dir / (name_ + ".png"), error);
    // The result is kept first so that the surface is released on success and failure alike.
    cairo_surface_destroy(surface);
    if (!ok) return false;

    nlohmann::ordered_json doc = {{"name", name_},
                                  {"texture", name_},
                                  {"width", width},
                                  {"height", height},
                                  {"sprites", sprites}};
    std::ofstream out(dir / (name_ + ".atlas.json"));
    out << doc.dump(1) << "\n";
    // A failed open leaves the stream in a bad state and the output above then does nothing, so
    // this one test reports both.
    if (!out) {
        error = "cannot write " + (dir / (name_ + ".atlas.json")).string();
        return false;
    }
    return true;
}

bool WriteTexture(const std::filesystem::path& dir, const std::string& name, int w, int h,
                  const Painter& paint, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    paint(cr, w, h);
    cairo_destroy(cr);
    const bool ok = SavePng(surface, dir / (name + ".png"), error);
    cairo_surface_destroy(surface);
    return ok;
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corners cannot overlap: a 40 x 10 box asked for radius 30 gets 5.
    r = std::min({r, w / 2.0, h / 2.0});
    // Without a new sub-path the first arc would be joined by a line to whatever point was
    // current.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Blob(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom,
          Rgb outline, double lineWidth) {
    RoundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so the pattern can be released here.
    cairo_pattern_destroy(g);
    if (lineWidth > 0) {
        SetColor(cr, outline);
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
    } else {
        // The fill kept the path for an outline; with none to draw it is dropped, so the next
        // shape starts clean.
        cairo_new_path(cr);
    }
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void FillStroke(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth, double alpha) {
    SetColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    if (lineWidth > 0) {
        SetColor(cr, outline, alpha);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart from the top, alternating outer and inner radius: corner 0
        // is at -90 degrees, corner 1 at -54.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void GradientFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    VerticalGradient(cr, y0, y1, top, bottom, alpha);
    cairo_fill_preserve(cr);
}

void RoundStroke(cairo_t* cr, Rgb c, double width, double alpha) {
    SetColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void DrawPaperCard(cairo_t* cr, double w, double h) {
    // The shadow is the sheet's outline moved 4 down, so for h = 200 it spans 8 to 198 and shows
    // below the sheet, which ends at 194.
    RoundedRect(cr, 4, 8, w - 8, h - 10, 30);
    SetColor(cr, palette::kInk, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 10, 30);
    GradientFill(cr, 4, h - 6, Hex("#fff8e6"), Hex("#f4e2bf"));
    RoundStroke(cr, palette::kInk, 5);
    RoundedRect(cr, 14, 14, w - 28, h - 30, 22);
    RoundStroke(cr, Hex("#e0c48f"), 3);
}

void DrawTitleBand(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 4, 4, w - 8, h - 8, 24);
    GradientFill(cr, 4, h - 4, Hex("#a883ff"), Hex("#6a45d8"));
    RoundStroke(cr, palette::kInk, 4);
    Shine(cr, 14, 8, w - 28, h * 0.4, 14, 0.35);
}

void Shine(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    RoundedRect(cr, x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.35, r * 0.7);
    // The fade ends at 45% of the height and the shape at 43%, so its lower edge is almost
    // transparent and leaves no visible line.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void CenteredText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  Rgb fill, Rgb outline, double outlineWidth) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the inked box, not the advance: with width 20 and x_bearing 1 the pen starts at cx -
    // 11 and the ink at cx - 10.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        SetColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, so the fill covers the inner half and an outline of 4 shows as
        // 2.
        cairo_stroke_preserve(cr);
    }
    SetColor(cr, fill);
    cairo_fill(cr);
}

double Dice::Next() {
    // xorshift32: tiny, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^24, so the largest result is still below 1.
    return (state_ >> 8) / 16777216.0;
}

// The picture drawn into its own surface, then greyed: each pixel's luma
// times `keep` plus `lift` times its alpha.
Painter GreyedCopy(Painter paint, double keep, double lift) {
    return [paint, keep, lift](cairo_t* cr, double w, double h) {
        const int iw = static_cast<int>(std::ceil(w)), ih = static_cast<int>(std::ceil(h));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
        cairo_t* c = cairo_create(s);
        paint(c, w, h);
        cairo_destroy(c);
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < ih; ++y) {
            for (int x = 0; x < iw; ++x) {
                std::uint32_t px;
                // Cairo stores ARGB32 as native-endian words, so reading a whole word finds alpha
                // in the top byte on any machine.
                std::memcpy(&px, data + y * stride + x * 4, 4);
                const double a = (px >> 24) & 255u;
                const double r = (px >> 16) & 255u, g = (px >> 8) & 255u, b = px & 255u;
                // Premultiplied: the grey never exceeds the alpha, and the
                // lift scales with it.
                const double v = std::min(a, (0.3 * r + 0.59 * g + 0.11 * b) * keep + a * lift);
                // An opaque pixel (200, 100, 50) has luma 124.5; with keep 0.5 and lift 0.2 it
                // becomes 62.25 + 51, stored as 113.
                const auto q = static_cast<std::uint32_t>(std::lround(v));
                px = (px & 0xff000000u) | (q << 16) | (q << 8) | q;
                std::memcpy(data + y * stride + x * 4, &px, 4);
            }
        }
        // Cairo has to be told that the pixels were changed behind its back before the surface is
        // used as a source.
        cairo_surface_mark_dirty(s);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(s);
    };
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, alpha);
    // Rows above y0 and below y1 take the end colours, since Cairo gradients pad by default.
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

}  // namespace art
