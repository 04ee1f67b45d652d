// The stage textures: per stage a sky, a skyline along its bottom, three
// slow parallax strips and a near layer framing the lanes.
//
// Stage by stage the climb goes from a sunny meadow up to outer space; every
// stage is one Theme (colours plus the kinds of scenery) in the table
// kStageThemes, and the painters below turn a Theme into pictures. Far scenery has no outlines; the near layer is
// inked like the footholds. Stages past the twelfth repeat the cycle with a
// hue shift.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ArtKit.h"

namespace art {

namespace {

// Turns a table of stage themes into finished texture files. WriteStageTextures picks a theme per
// stage, turns its colours on later laps, and queues six paintings: sky, skyline, three slow
// strips and the near layer; several threads then draw the queue. The painters read the theme
// without changing it and take their random choices from a Dice seeded from the stage number, so
// pictures do not depend on the order they are drawn in. Whatever has to repeat vertically is
// drawn again one period above and below. Within a painter order is depth, with later shapes
// covering earlier ones.
constexpr double kW = 720.0;
constexpr double kH = 1280.0;           // sky, slow strips and near layer
// That is 3840 pixels. PlanDrifts spreads its rows over this length and PaintSlow wraps by it, so
// both must use the same value or the strips no longer join.
constexpr double kSlowPeriod = 3 * kH;  // strips A, B, C repeat upward
// PlanPuffs, the pines on the rocks and EdgeCrystal limit their shapes by this, and PaintFront
// starts its shade from it. Changing it moves all of them together.
constexpr double kEdge = 40.0;          // near scenery stays left of this (and mirrored)
constexpr double kInkWidth = 3.5;
// The length of the theme table and also of one lap. Stage 13 takes entry 0 again, with the first
// hue shift.
constexpr int kThemes = 12;

constexpr Rgb kWhiteish = {1.0, 1.0, 1.0};

// --- colour -------------------------------------------------------------------------

Rgb Lighter(Rgb c, double t) {
    return Mix(c, kWhiteish, t);
}
// Mixes towards a very dark violet instead of black, so shaded parts keep a little colour. Note
// that it takes a mixing share, like Lighter.
Rgb Darker(Rgb c, double t) {
    return Mix(c, {0.06, 0.04, 0.12}, t);
}

// Converts to hue, saturation and value, turns the hue and converts back, leaving saturation and
// value alone. Hue is counted in sixths of the circle, 0 to 6. Example: pure red turned by 47
// degrees has h = 0.783 and comes out as (1, 0.783, 0).
Rgb RotateHue(Rgb c, double degrees) {
    const double mx = std::max({c.r, c.g, c.b});
    const double mn = std::min({c.r, c.g, c.b});
    const double d = mx - mn;
    // Greys have no hue to turn. Leaving here also avoids dividing by a zero d, and by a zero mx
    // for black.
    if (d < 1e-6) return c;
    double h = 0;
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d + 6.0, 6.0);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0;
    else
        h = (c.r - c.g) / d + 4.0;
    // The added full circle keeps the value passed to fmod from going negative for turns down to
    // -360 degrees, so h stays from 0 up to but not including 6.
    h = std::fmod(h + degrees / 60.0 + 6.0, 6.0);
    const double s = d / mx;
    const double v = mx;
    const double f = h - std::floor(h);
    // Within one sixth of the wheel p is the lowest channel, q the one that falls and u the one
    // that rises. The switch below deals them out to red, green and blue.
    const double p = v * (1 - s), q = v * (1 - s * f), u = v * (1 - s * (1 - f));
    switch (static_cast<int>(h)) {
        case 0:
            return {v, u, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, u};
        case 3:
            return {p, q, v};
        case 4:
            return {u, p, v};
        default:
            return {v, p, q};
    }
}

// Sets a top to bottom gradient as the source and leaves the current path alone, so callers may
// build the path before or after. Cairo fixes the gradient to the transform in force at this
// moment, so y0 and y1 are in the caller's current coordinates. Beyond the two ends the end
// colours simply continue.
void SetVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a0 = 1.0,
                 double a1 = 1.0) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, a0);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, a1);
    cairo_set_source(cr, g);
    // The context holds its own reference to the source, so ours can be dropped at once.
    cairo_pattern_destroy(g);
}

// The sideways twin of SetVertical. With one colour and two different alphas it serves as a side
// shade, as on the cliffs and beside the lanes.
void SetHorizontal(cairo_t* cr, double x0, double x1, Rgb left, Rgb right, double a0 = 1.0,
                   double a1 = 1.0) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, left.r, left.g, left.b, a0);
    cairo_pattern_add_color_stop_rgba(g, 1, right.r, right.g, right.b, a1);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// A round glow fading to nothing at radius r.
void Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    // The middle stop makes the light fall off faster near the centre than a straight fade would.
    // With an alpha of 0.6 it is down to 0.27 at 45 percent of the radius, where a straight fade
    // would still have 0.33.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.45, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    Circle(cr, cx, cy, r);
    // This consumes the current path, so callers must have filled or stroked their own shape
    // before they ask for a glow.
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Strokes and consumes the current path. The round joins and caps, the colour and the width stay
// set in the context afterwards, until a restore or the next change.
void Ink(cairo_t* cr, double width, Rgb color = palette::kInk, double alpha = 1.0) {
    SetColor(cr, color, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A four-pointed glint.
void SparklePath(cairo_t* cr, double cx, double cy, double r) {
    // Both control points of a side sit at the same spot, 0.2 r from the centre on each axis,
    // which pulls the sides inwards between the four tips. The path is closed but not painted; the
    // caller fills it.
    const double k = r * 0.2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k, cy - k, cx + k, cy - k, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k, cx + k, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k, cy + k, cx - k, cy + k, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k, cx - k, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

// --- themes ---------------------------------------------------------------------------

struct Stop {
    // Share of the sky's height, 0 at the top and 1 at the bottom, passed on as the offset of a
    // cairo gradient stop. The themes list their stops in rising order.
    double at;
    Rgb c;
};

// With kNone no sun or moon is painted, but orbX, orbY and orbR still place the ringed planet when
// a theme asks for one.
enum class Orb { kNone, kSun, kMoon, kCrescent };
// FarSoft is the painter that looks at this, so a landmark shows on hills, trees and pines and is
// ignored by the other kinds of layer.
enum class Landmark { kNone, kWindmill, kCabin };
// PaintSkyline picks the painter from this. Hills, trees and pines share FarSoft, and the others
// have one painter each.
enum class Far { kHills, kTrees, kPines, kMountains, kCliffs, kWater, kClouds, kIslands, kPlanet };
// A new kind needs a size in DriftSize, a reach in DriftReach and a case in DrawDrift. Without the
// first two it falls back to a size of 10 and a reach of three times the size; without the last
// one nothing is drawn.
enum class Drift {
    kCloud,
    kBirds,
    kLeaf,
    kFirefly,
    kIsland,
    kSparkle,
    kSnow,
    kLantern,
    kAsteroid,
    kPlanet,
    kWind,
    kPetal,
    kBalloon,
    kComet
};
// Chooses the near scenery in PaintEdge. The same painter serves both sides of the picture, the
// right one mirrored.
enum class Edge { kHedge, kTrunk, kRock, kIce, kCloud, kCrystal, kStrut };
// Read by EdgeRock alone, so themes with another kind of edge can leave it out.
enum class RockDeco { kMoss, kDryGrass, kPines, kGrassRoots };

// A short list kept inside its owner, so that themes can be constants; a
// constant with more than N entries does not compile.
template <class T, std::size_t N>
class Few {
public:
    constexpr Few() = default;
    constexpr Few(std::initializer_list<T> list) {
        // When a constant is being built, reaching this throw is what stops the compiler. A list
        // built at run time would throw the text as an exception instead.
        if (list.size() > N) throw "more entries than the list holds";
        for (const T& x : list) items_[size_++] = x;
    }
    constexpr std::size_t size() const { return size_; }
    // The index is not checked against size_. Slots past size_ hold default values, not table
    // entries.
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }
    // The changeable pair of begin and end lets ShiftTheme recolour the lists of its own copy with
    // a plain range loop.
    constexpr T* begin() { return items_.data(); }
    constexpr T* end() { return items_.data() + size_; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }

private:
    // The entries live inside the object with no heap memory, so copying a Theme copies its lists
    // too and a changed copy leaves the table untouched.
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

// One layer of the skyline. The With functions return a changed copy, so an entry in the table can
// be built in a chain from Layer. Three of them write the same extra colour, so when several are
// chained the last one decides it.
struct FarLayer {
    Far kind{};
    // Pixels count down from the top of a skyline 640 high, so a smaller number is a higher ridge.
    // With top 330 and amp 70 the ridge wanders between y 330 and 400.
    double top = 0;         // the highest the ridge reaches, in skyline pixels
    double amp = 0;         // how far below that it wanders
    Rgb hi{}, lo{};         // fill from the ridge down
    // FarMountains varies this by a fifth either way for each peak. It should stay well below 1,
    // since at 1 the cap would reach down to the neighbouring valleys. The largest in the table,
    // 0.6, gives at most 0.72.
    double snow = 0;        // snow cap share of a mountain slope
    // One field with a meaning for each kind: snow on mountains, grass on cliffs and islands, land
    // on the planet, and one of three flower colours on hills.
    Rgb extra = kWhiteish;  // snow, flowers, grass, waterfall, continents
    bool feature = false;   // flowers on hills, a waterfall on cliffs
    Landmark landmark = Landmark::kNone;

    constexpr FarLayer WithFeature(const char* colour) const {
        FarLayer l = *this;
        l.feature = true;
        l.extra = Hex(colour);
        return l;
    }
    constexpr FarLayer WithSnow(double share, const char* colour) const {
        FarLayer l = *this;
        l.snow = share;
        l.extra = Hex(colour);
        return l;
    }
    constexpr FarLayer WithExtra(const char* colour) const {
        FarLayer l = *this;
        l.extra = Hex(colour);
        return l;
    }
    constexpr FarLayer With(Landmark mark) const {
        FarLayer l = *this;
        l.landmark = mark;
        return l;
    }
};

// One group of drifting things. PlanDrifts turns it into count single items that share the two
// colours and the alpha.
struct DriftSpec {
    Drift kind{};
    int count = 0;  // over the three strips
    Rgb a{}, b{};
    // Laid over the finished picture of an item, not over its single shapes, so overlapping parts
    // do not show through each other.
    double alpha = 0;
};

// Everything that tells one stage from another, as plain data. The defaults let a table entry name
// just what it needs. Entries use designated initialisers, which must follow the order of the
// fields here, so moving a field can stop the table from compiling.
struct Theme {
    Few<Stop, 6> sky;
    Orb orb = Orb::kNone;
    // In pixels of the 720 by 1280 sky, measured from its top left corner. They also place the
    // ringed planet.
    double orbX = 0, orbY = 0, orbR = 0;
    Rgb orbColor = kWhiteish, orbGlow = kWhiteish;
    bool rays = false, beams = false, aurora = false, nebula = false, ringPlanet = false;
    bool canopy = false;  // leaves hanging over the top of the sky
    Rgb canopyColor = kWhiteish;
    // Zero leaves out the stars entirely, and PaintStars is then not called, so starDepth has no
    // effect.
    int stars = 0;
    double starDepth = 0.5;  // share of the sky's height the stars reach down to
    int skyClouds = 0;
    double cloudFlat = 1.0;  // vertical squash of the far clouds
    double cloudAlpha = 0.5;
    Rgb cloudTop = kWhiteish, cloudBottom = kWhiteish;
    Rgb haze = kWhiteish;  // mist between far layers
    Rgb auroraA = kWhiteish, auroraB = kWhiteish;
    Rgb nebulaA = kWhiteish, nebulaB = kWhiteish;
    Rgb planetA = kWhiteish, planetB = kWhiteish;
    // Listed from far to near. PaintSkyline paints in this order with mist between the layers, so
    // swapping entries changes what hides what.
    Few<FarLayer, 5> far;
    // The order here matters too: an entry's position goes into the seeds of its items and decides
    // which side of the picture its first item starts on.
    Few<DriftSpec, 5> drifts;
    Edge edge = Edge::kRock;
    RockDeco rockDeco = RockDeco::kMoss;
    // What the accents colour depends on the edge. A hedge uses them for petals and flower hearts,
    // a trunk for the vine and the fungus, crystals for their two kinds of shard, and struts for
    // lamps and windows.
    Rgb edgeLight = kWhiteish, edgeDark = kWhiteish, accentA = kWhiteish, accentB = kWhiteish;
    Drift speck = Drift::kSparkle;  // faint details over the lanes
    Rgb speckColor = kWhiteish;
};

// Parses the colours while compiling, as the table is a constant. Fields after lo keep their
// defaults until one of the With functions changes them.
constexpr FarLayer Layer(Far kind, double top, double amp, const char* hi, const char* lo) {
    return FarLayer{kind, top, amp, Hex(hi), Hex(lo)};
}
constexpr DriftSpec Drifting(Drift kind, int count, const char* a, const char* b, double alpha) {
    return DriftSpec{kind, count, Hex(a), Hex(b), alpha};
}

// The twelve stages, one entry each, from the ground up. Fields left out keep
// the defaults of Theme.
constexpr Theme kStageThemes[kThemes] = {
    // sunny meadow
    {
        .sky = {{0, Hex("#2a86e6")},
                {0.45, Hex("#5cb2f4")},
                {0.8, Hex("#a8dcfb")},
                {1, Hex("#e2f6ff")}},
        .orb = Orb::kSun,
        .orbX = 560,
        .orbY = 220,
        .orbR = 66,
        .orbColor = Hex("#fff4b0"),
        .orbGlow = Hex("#ffe27a"),
        .rays = true,
        .skyClouds = 6,
        .cloudAlpha = 0.75,
        .cloudTop = Hex("#ffffff"),
        .cloudBottom = Hex("#d8ecfb"),
        .haze = Hex("#e6f6ff"),
        .far = {Layer(Far::kHills, 330, 70, "#9fd6cf", "#c2e9dd"),
                Layer(Far::kTrees, 420, 60, "#80cc6c", "#64b85a").With(Landmark::kWindmill),
                Layer(Far::kHills, 515, 45, "#5cbf4c", "#3f9d3d").WithFeature("#fff3a8")},
        .drifts = {Drifting(Drift::kCloud, 12, "#ffffff", "#dcecfb", 0.72),
                   Drifting(Drift::kBirds, 5, "#3b4a6e", "#3b4a6e", 0.55),
                   Drifting(Drift::kPetal, 10, "#ff9ec8", "#ffe0ee", 0.7)},
        .edge = Edge::kHedge,
        .edgeLight = Hex("#7fd85f"),
        .edgeDark = Hex("#2f8a3a"),
        .accentA = Hex("#ff7eb6"),
        .accentB = Hex("#fff27a"),
        .speck = Drift::kPetal,
        .speckColor = Hex("#ff9ec8"),
    },
    // deep forest
    {
        .sky = {{0, Hex("#0c3f36")},
                {0.4, Hex("#1c6e55")},
                {0.75, Hex("#5aa783")},
                {1, Hex("#c4e6b4")}},
        .orb = Orb::kSun,
        .orbX = 210,
        .orbY = 175,
        .orbR = 40,
        .orbColor = Hex("#f6ffd6"),
        .orbGlow = Hex("#e8ff9a"),
        .beams = true,
        .canopy = true,
        .canopyColor = Hex("#0b3a2a"),
        .skyClouds = 0,
        .cloudTop = Hex("#e4f6d8"),
        .cloudBottom = Hex("#a8d8b0"),
        .haze = Hex("#bfe6c4"),
        .far = {Layer(Far::kPines, 250, 40, "#5aa684", "#78bd98"),
                Layer(Far::kPines, 360, 45, "#2f7d5d", "#3b8c68"),
                Layer(Far::kPines, 470, 40, "#1a5a40", "#144834")},
        .drifts = {Drifting(Drift::kLeaf, 12, "#9bd86a", "#4f9a3a", 0.72),
                   Drifting(Drift::kLeaf, 5, "#f0c24a", "#c07a2a", 0.65),
                   Drifting(Drift::kFirefly, 18, "#f4ff9a", "#f4ff9a", 0.8),
                   Drifting(Drift::kCloud, 4, "#e2f4d8", "#9ccaa8", 0.4)},
        .edge = Edge::kTrunk,
        .edgeLight = Hex("#9a6a40"),
        .edgeDark = Hex("#4a2c1a"),
        .accentA = Hex("#5cc15a"),
        .accentB = Hex("#f28a2e"),
        .speck = Drift::kFirefly,
        .speckColor = Hex("#f4ff9a"),
    },
    // riverside cliffs
    {
        .sky = {{0, Hex("#1496d2")},
                {0.5, Hex("#4fc6ea")},
                {0.85, Hex("#b0ecf4")},
                {1, Hex("#eafcf4")}},
        .orb = Orb::kSun,
        .orbX = 150,
        .orbY = 190,
        .orbR = 52,
        .orbColor = Hex("#fffbe0"),
        .orbGlow = Hex("#fff2a8"),
        .skyClouds = 5,
        .cloudAlpha = 0.7,
        .cloudTop = Hex("#ffffff"),
        .cloudBottom = Hex("#cfeef6"),
        .haze = Hex("#dff7f6"),
        .far = {Layer(Far::kCliffs, 290, 70, "#9ec0cc", "#bcd9de"),
                Layer(Far::kCliffs, 380, 70, "#d29c6e", "#b07a54").WithFeature("#7ac85a"),
                Layer(Far::kWater, 555, 0, "#6fd6f0", "#2f96cc"),
                Layer(Far::kHills, 600, 18, "#66c04e", "#3f9a3c")},
        .drifts = {Drifting(Drift::kCloud, 10, "#ffffff", "#d4f0f6", 0.68),
                   Drifting(Drift::kBirds, 8, "#ffffff", "#ffffff", 0.75)},
        .edge = Edge::kRock,
        .rockDeco = RockDeco::kMoss,
        .edgeLight = Hex("#b3bcc4"),
        .edgeDark = Hex("#6b7682"),
        .accentA = Hex("#74c74c"),
        .accentB = Hex("#3f8f3a"),
        .speck = Drift::kSnow,
        .speckColor = Hex("#e8fbff"),
    },
    // sunset hills
    {
        .sky = {{0, Hex("#33266e")},
                {0.33, Hex("#88398f")},
                {0.6, Hex("#ee6468")},
                {0.8, Hex("#ffa04f")},
                {1, Hex("#ffd98a")}},
        .orb = Orb::kSun,
        .orbX = 390,
        .orbY = 1020,
        .orbR = 110,
        .orbColor = Hex("#ffe89a"),
        .orbGlow = Hex("#ff9a4a"),
        .rays = true,
        .skyClouds = 7,
        .cloudFlat = 0.35,
        .cloudAlpha = 0.6,
        .cloudTop = Hex("#ffc6a8"),
        .cloudBottom = Hex("#e06a8a"),
        .haze = Hex("#ff9a8a"),
        .far = {Layer(Far::kHills, 380, 55, "#c65a8c", "#d8789a"),
                Layer(Far::kHills, 455, 60, "#8c3a7c", "#9c4a84"),
                Layer(Far::kTrees, 540, 40, "#4a2458", "#361a46")},
        .drifts = {Drifting(Drift::kCloud, 9, "#ffd0b0", "#f07a90", 0.62),
                   Drifting(Drift::kBirds, 8, "#3a1a48", "#3a1a48", 0.6)},
        .edge = Edge::kRock,
        .rockDeco = RockDeco::kDryGrass,
        .edgeLight = Hex("#f0a868"),
        .edgeDark = Hex("#a85a3a"),
        .accentA = Hex("#f6d27a"),
        .accentB = Hex("#c88a3a"),
        .speck = Drift::kPetal,
        .speckColor = Hex("#ffc080"),
    },
    // mountain pass
    {
        .sky = {{0, Hex("#2a64c0")},
                {0.5, Hex("#68a2de")},
                {0.84, Hex("#cde1ec")},
                {1, Hex("#f6eed4")}},
        .orb = Orb::kSun,
        .orbX = 585,
        .orbY = 170,
        .orbR = 46,
        .orbColor = Hex("#ffffff"),
        .orbGlow = Hex("#fff6c8"),
        .skyClouds = 4,
        .cloudFlat = 0.45,
        .cloudAlpha = 0.55,
        .cloudTop = Hex("#ffffff"),
        .cloudBottom = Hex("#dbe6f2"),
        .haze = Hex("#e4ecf4"),
        .far = {Layer(Far::kMountains, 170, 220, "#a2b4d8", "#c0cde2").WithSnow(0.32, "#f4f8ff"),
                Layer(Far::kMountains, 300, 170, "#7086bc", "#8d9cc8").WithSnow(0.28, "#eef3ff"),
                Layer(Far::kPines, 505, 35, "#4a7a5c", "#355f48")},
        .drifts = {Drifting(Drift::kCloud, 8, "#ffffff", "#dfe8f4", 0.55),
                   Drifting(Drift::kBirds, 6, "#2a3550", "#2a3550", 0.6)},
        .edge = Edge::kRock,
        .rockDeco = RockDeco::kPines,
        .edgeLight = Hex("#8a94b0"),
        .edgeDark = Hex("#4a5270"),
        .accentA = Hex("#4f9a5a"),
        .accentB = Hex("#2f6a40"),
        .speck = Drift::kSnow,
        .speckColor = Hex("#ffffff"),
    },
    // snowy peaks
    {
        .sky = {{0, Hex("#7294dc")},
                {0.45, Hex("#abc3ef")},
                {0.8, Hex("#dfe7fa")},
                {1, Hex("#faf6ff")}},
        .orb = Orb::kSun,
        .orbX = 200,
        .orbY = 250,
        .orbR = 56,
        .orbColor = Hex("#ffffff"),
        .orbGlow = Hex("#f0f4ff"),
        .skyClouds = 4,
        .cloudAlpha = 0.5,
        .cloudTop = Hex("#ffffff"),
        .cloudBottom = Hex("#d6e0f6"),
        .haze = Hex("#eef2ff"),
        .far = {Layer(Far::kMountains, 160, 230, "#c8d6f2", "#dce6f8").WithSnow(0.55, "#f6f9ff"),
                Layer(Far::kMountains, 290, 190, "#e6eefc", "#c4d4ee").WithSnow(0.6, "#ffffff"),
                Layer(Far::kHills, 530, 30, "#ffffff", "#dbe7f6")},
        .drifts = {Drifting(Drift::kSnow, 60, "#ffffff", "#ffffff", 0.8),
                   Drifting(Drift::kCloud, 6, "#ffffff", "#dae3f6", 0.5)},
        .edge = Edge::kIce,
        .edgeLight = Hex("#e4f6ff"),
        .edgeDark = Hex("#86bfe8"),
        .accentA = Hex("#ffffff"),
        .accentB = Hex("#5aa6e0"),
        .speck = Drift::kSnow,
        .speckColor = Hex("#ffffff"),
    },
    // above the clouds
    {
        .sky = {{0, Hex("#1a55d0")},
                {0.5, Hex("#4695ee")},
                {0.85, Hex("#9ad2ff")},
                {1, Hex("#dcf2ff")}},
        .orb = Orb::kSun,
        .orbX = 510,
        .orbY = 300,
        .orbR = 82,
        .orbColor = Hex("#fffbe2"),
        .orbGlow = Hex("#ffee96"),
        .rays = true,
        .skyClouds = 4,
        .cloudFlat = 0.6,
        .cloudAlpha = 0.6,
        .cloudTop = Hex("#ffffff"),
        .cloudBottom = Hex("#cfe2fa"),
        .haze = Hex("#f2f6ff"),
        .far = {Layer(Far::kClouds, 395, 45, "#ffffff", "#d4e4fa"),
                Layer(Far::kClouds, 480, 40, "#fff8ea", "#e6dcf0"),
                Layer(Far::kClouds, 560, 30, "#ffffff", "#eef2ff")},
        .drifts = {Drifting(Drift::kCloud, 12, "#ffffff", "#d8e6fa", 0.75),
                   Drifting(Drift::kBalloon, 3, "#ff6a6a", "#ffd24a", 0.8),
                   Drifting(Drift::kBirds, 3, "#3a4a7a", "#3a4a7a", 0.5)},
        .edge = Edge::kCloud,
        .edgeLight = Hex("#ffffff"),
        .edgeDark = Hex("#c4d6f2"),
        .accentA = Hex("#fff0a8"),
        .accentB = Hex("#a6bfe8"),
        .speck = Drift::kSparkle,
        .speckColor = Hex("#ffffff"),
    },
    // windy sky islands
    {
        .sky = {{0, Hex("#0e9cb2")},
                {0.5, Hex("#48cfcc")},
                {0.85, Hex("#b4efdc")},
                {1, Hex("#f0ffe6")}},
        .orb = Orb::kSun,
        .orbX = 160,
        .orbY = 210,
        .orbR = 54,
        .orbColor = Hex("#fffde4"),
        .orbGlow = Hex("#f6ffb0"),
        .skyClouds = 6,
        .cloudFlat = 0.4,
        .cloudAlpha = 0.55,
        .cloudTop = Hex("#ffffff"),
        .cloudBottom = Hex("#c4f0e6"),
        .haze = Hex("#dcfaf0"),
        .far = {Layer(Far::kIslands, 250, 110, "#8ccdc4", "#a6dcd2").WithExtra("#a8e0c8"),
                Layer(Far::kIslands, 380, 90, "#5aa88a", "#4a8e78").WithExtra("#7fd060"),
                Layer(Far::kClouds, 545, 30, "#ffffff", "#d6f4ec")},
        .drifts = {Drifting(Drift::kIsland, 5, "#8adc5a", "#9a6a42", 0.8),
                   Drifting(Drift::kWind, 10, "#ffffff", "#ffffff", 0.55),
                   Drifting(Drift::kLeaf, 7, "#8adc5a", "#4a9a3a", 0.65)},
        .edge = Edge::kRock,
        .rockDeco = RockDeco::kGrassRoots,
        .edgeLight = Hex("#b88456"),
        .edgeDark = Hex("#6e4a2e"),
        .accentA = Hex("#84dc58"),
        .accentB = Hex("#5a3a22"),
        .speck = Drift::kLeaf,
        .speckColor = Hex("#a8e67a"),
    },
    // twilight
    {
        .sky = {{0, Hex("#1a1848")},
                {0.38, Hex("#473888")},
                {0.66, Hex("#b066a6")},
                {0.86, Hex("#ff9c88")},
                {1, Hex("#ffd2a2")}},
        .orb = Orb::kCrescent,
        .orbX = 545,
        .orbY = 240,
        .orbR = 50,
        .orbColor = Hex("#fff4d0"),
        .orbGlow = Hex("#ffd8e8"),
        .stars = 70,
        .starDepth = 0.45,
        .skyClouds = 6,
        .cloudFlat = 0.35,
        .cloudAlpha = 0.5,
        .cloudTop = Hex("#ffb8a8"),
        .cloudBottom = Hex("#8a5aa0"),
        .haze = Hex("#c888b8"),
        .far = {Layer(Far::kIslands, 320, 80, "#7a5aa8", "#8c68ae").WithExtra("#9676be"),
                Layer(Far::kClouds, 440, 45, "#9a6ab4", "#7a4e9e"),
                Layer(Far::kClouds, 545, 35, "#5a4088", "#3e2c6a")},
        .drifts = {Drifting(Drift::kLantern, 9, "#ffd27a", "#ff8a3a", 0.8),
                   Drifting(Drift::kCloud, 6, "#d8b0e0", "#8a6ab0", 0.5),
                   Drifting(Drift::kSparkle, 12, "#fff4d0", "#fff4d0", 0.7)},
        .edge = Edge::kCloud,
        .edgeLight = Hex("#dcc6f4"),
        .edgeDark = Hex("#8a6cba"),
        .accentA = Hex("#ffc4a4"),
        .accentB = Hex("#6a4c9c"),
        .speck = Drift::kSparkle,
        .speckColor = Hex("#fff0d0"),
    },
    // night sky
    {
        .sky = {{0, Hex("#040828")},
                {0.5, Hex("#0e1c58")},
                {0.85, Hex("#1e3c88")},
                {1, Hex("#2e58a0")}},
        .orb = Orb::kMoon,
        .orbX = 220,
        .orbY = 280,
        .orbR = 78,
        .orbColor = Hex("#fff8e2"),
        .orbGlow = Hex("#9cbcff"),
        .stars = 190,
        .starDepth = 0.9,
        .skyClouds = 3,
        .cloudFlat = 0.4,
        .cloudAlpha = 0.35,
        .cloudTop = Hex("#6a88cc"),
        .cloudBottom = Hex("#24387a"),
        .haze = Hex("#3a5aa0"),
        .far = {Layer(Far::kClouds, 470, 40, "#3a5494", "#24386e"),
                Layer(Far::kClouds, 555, 30, "#1e2e62", "#121e48")},
        .drifts = {Drifting(Drift::kSparkle, 36, "#fff8c8", "#fff8c8", 0.8),
                   Drifting(Drift::kComet, 2, "#e8f4ff", "#9cc4ff", 0.75),
                   Drifting(Drift::kCloud, 5, "#5a74b8", "#283c7c", 0.45)},
        .edge = Edge::kCrystal,
        .edgeLight = Hex("#6262b4"),
        .edgeDark = Hex("#2a2a66"),
        .accentA = Hex("#c49cff"),
        .accentB = Hex("#6ad4ff"),
        .speck = Drift::kSparkle,
        .speckColor = Hex("#d8e8ff"),
    },
    // aurora heights
    {
        .sky = {{0, Hex("#04141f")},
                {0.5, Hex("#083344")},
                {0.85, Hex("#0f5664")},
                {1, Hex("#1c7676")}},
        .aurora = true,
        .stars = 150,
        .starDepth = 0.8,
        .haze = Hex("#2a8a84"),
        .auroraA = Hex("#4dffae"),
        .auroraB = Hex("#b46cff"),
        .far = {Layer(Far::kMountains, 250, 170, "#275670", "#1c4058").WithSnow(0.35, "#a6e8da"),
                Layer(Far::kMountains, 370, 150, "#17394e", "#0f2a3a").WithSnow(0.3, "#8ad8c8"),
                Layer(Far::kHills, 545, 28, "#c4f0ea", "#7cb8c4").With(Landmark::kCabin)},
        .drifts = {Drifting(Drift::kSparkle, 30, "#d8fff0", "#d8fff0", 0.72),
                   Drifting(Drift::kSnow, 14, "#e0fff8", "#e0fff8", 0.5),
                   Drifting(Drift::kCloud, 4, "#3c7c88", "#1c4a5a", 0.45)},
        .edge = Edge::kIce,
        .edgeLight = Hex("#9ae6dc"),
        .edgeDark = Hex("#2a7484"),
        .accentA = Hex("#e4fffa"),
        .accentB = Hex("#44e0b4"),
        .speck = Drift::kSparkle,
        .speckColor = Hex("#aaffe0"),
    },
    // outer space
    {
        .sky = {{0, Hex("#04020e")},
                {0.5, Hex("#110a2e")},
                {0.85, Hex("#22124a")},
                {1, Hex("#381a5a")}},
        .orbX = 540,
        .orbY = 320,
        .orbR = 64,
        .nebula = true,
        .ringPlanet = true,
        .stars = 260,
        .starDepth = 1.0,
        .haze = Hex("#5a3a8a"),
        .nebulaA = Hex("#ff5ab4"),
        .nebulaB = Hex("#4a8aff"),
        .planetA = Hex("#ffc27a"),
        .planetB = Hex("#d0604a"),
        .far = {Layer(Far::kPlanet, 430, 0, "#5ab4ff", "#1a3a8a").WithExtra("#56c870")},
        .drifts = {Drifting(Drift::kAsteroid, 7, "#a898b8", "#4e4060", 0.75),
                   Drifting(Drift::kPlanet, 2, "#7ae0d0", "#2a6a9a", 0.7),
                   Drifting(Drift::kSparkle, 40, "#ffffff", "#ffffff", 0.75),
                   Drifting(Drift::kComet, 1, "#ffe8f4", "#ff9ad0", 0.7)},
        .edge = Edge::kStrut,
        .edgeLight = Hex("#d2d8e6"),
        .edgeDark = Hex("#6a7290"),
        .accentA = Hex("#ff5a7a"),
        .accentB = Hex("#5ad8ff"),
        .speck = Drift::kSparkle,
        .speckColor = Hex("#ffffff"),
    },
};

// Extra stages repeat the cycle, shifted round the colour wheel so each lap
// still looks new.
Theme ShiftTheme(Theme t, double degrees) {
    // The theme was passed by value, so turning colours in place touches this copy and not the
    // table. On the first lap the angle is 0 and the colours come back as they were, apart from
    // rounding.
    auto r = [degrees](Rgb& c) { c = RotateHue(c, degrees); };
    for (Stop& s : t.sky) r(s.c);
    // Sunlight and moonlight keep their colour; everything else turns.
    for (Rgb* c : {&t.canopyColor, &t.cloudTop, &t.cloudBottom, &t.haze, &t.auroraA, &t.auroraB,
                   &t.nebulaA, &t.nebulaB, &t.planetA, &t.planetB, &t.edgeLight, &t.edgeDark,
                   &t.accentA, &t.accentB, &t.speckColor})
        r(*c);
    // The extra colour is turned as well. Pure white snow passes through unchanged because
    // RotateHue leaves greys alone, while tinted snow follows the new hue.
    for (FarLayer& l : t.far) {
        r(l.hi);
        r(l.lo);
        r(l.extra);
    }
    for (DriftSpec& d : t.drifts) {
        r(d.a);
        r(d.b);
    }
    return t;
}

// --- small shapes shared by the layers -------------------------------------------------

// A puffy cloud centred on the origin with a flat bottom; long, low clouds
// become streaks of stretched puffs.
struct CloudShape {
    // The centre and radius of one puff, before the stretch is applied to its width. The centre is
    // relative to the cloud's own origin.
    struct Lobe {
        double x, y, r;
    };
    std::vector<Lobe> lobes;
    double stretch = 1.0;  // lobes are ellipses this many times wider than tall
    // The base is the height of the rounded slab under the lobes, and bottom is its lower edge.
    // Since y grows downwards, the slab spans bottom - base to bottom.
    double left = 0, right = 0, bottom = 0, base = 0;
};

// Plans the lobes without drawing them, so SoftCloud can trace the same cloud several times. The
// seed is the one source of chance, so equal arguments give an equal cloud.
CloudShape MakeCloud(unsigned seed, double w, double hgt) {
    Dice d(seed);
    CloudShape c;
    c.left = -w / 2;
    c.right = w / 2;
    c.bottom = hgt * 0.45;
    c.base = hgt * 0.32;
    // Clouds more than 3.6 times as wide as tall get lobes 2.4 times wider than high. Round puffs
    // would leave such a streak looking like a row of beads.
    c.stretch = w > hgt * 3.6 ? 2.4 : 1.0;
    const double span = w / c.stretch;
    // One lobe for each half height of unstretched width, held between 3 and 6. A cloud of 200 by
    // 90 gives 200 / 45 = 4.4, so 4 lobes. One of 280 by 44 is stretched, its span is 116.7 and it
    // gets 5.
    const int n = std::clamp(static_cast<int>(span / (hgt * 0.5)), 3, 6);
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        // The sine makes the middle lobes the tallest. With 4 lobes the outer ones have radii of
        // about 0.36 of the height and the inner ones 0.50, before the random change of up to 15
        // percent.
        const double r = hgt * (0.26 + 0.26 * std::sin(M_PI * t)) * d.Range(0.85, 1.15);
        // Goes from 0.8 of the lobe's half width inside the left end to the same distance inside
        // the right end, so the outer lobes reach just past the slab and not far beyond it.
        const double x = c.left + r * c.stretch * 0.8 + (w - r * c.stretch * 1.6) * t;
        // The centre sits about one radius above the flat bottom, so the lobe's lower edge ends
        // close to it and the cloud does not bulge downwards.
        c.lobes.push_back({x + d.Range(-0.04, 0.04) * w, c.bottom - r * d.Range(0.95, 1.1), r});
    }
    return c;
}

// The cloud's outline, every lobe grown by `grow` and moved by (dx, dy).
void CloudPath(cairo_t* cr, const CloudShape& c, double grow = 0, double dx = 0, double dy = 0) {
    // Adds all the lobes and the slab to one path, and a single fill then paints them as one
    // shape. The transform is undone after each lobe, but the points already added keep their
    // place.
    for (const CloudShape::Lobe& l : c.lobes) {
        cairo_save(cr);
        cairo_translate(cr, l.x + dx, l.y + dy);
        cairo_scale(cr, c.stretch, 1.0);
        Circle(cr, 0, 0, l.r + grow);
        cairo_restore(cr);
    }
    // The slab closes the gaps between the lobes and makes the bottom flat. It grows and moves
    // with them, so a shrunken copy stays a cloud of the same form.
    RoundedRect(cr, c.left + dx - grow, c.bottom - c.base + dy - grow, c.right - c.left + 2 * grow,
                c.base + 2 * grow, c.base / 2 + grow);
}

// Cartoon shading: the shade colour underneath, the lit colour on top,
// shifted up so a band of shade shows along the bottom.
void SoftCloud(cairo_t* cr, unsigned seed, double cx, double cy, double w, double hgt, Rgb top,
               Rgb bottom, double alpha) {
    const CloudShape c = MakeCloud(seed, w, hgt);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The cloud is painted opaque into a group and faded as a whole at the end. Fading the two
    // layers one by one would let the shade colour show through the lit one.
    cairo_push_group(cr);
    CloudPath(cr, c);
    SetVertical(cr, -hgt * 0.6, c.bottom, Mix(top, bottom, 0.6), bottom);
    cairo_fill(cr);
    cairo_save(cr);
    // The path has to be built again because the fill above consumed it. As a clip it stops the
    // shifted lit copy from sticking out at the top.
    CloudPath(cr, c);
    cairo_clip(cr);
    // The lit copy is 5 percent of the height smaller and sits 13 percent higher. At a height of
    // 90 its lower edge ends 4.5 + 11.7 = 16.2 pixels above the cloud's, and that strip is the
    // visible shade.
    CloudPath(cr, c, -hgt * 0.05, -w * 0.015, -hgt * 0.13);
    SetVertical(cr, -hgt * 0.6, c.bottom, Lighter(top, 0.5), Mix(top, bottom, 0.25));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// A closed, smooth, lumpy outline round (cx, cy).
void LumpPath(cairo_t* cr, Dice& d, double cx, double cy, double rx, double ry, int n,
              double jitter) {
    std::vector<double> px, py;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * M_PI / n;
        // With Next between 0 and 1 the radius varies from 1 - jitter to 1 + 0.3 jitter. For a
        // jitter of 0.45 that is 0.55 to 1.135 times the ellipse, so dents are deeper than bulges.
        const double k = 1.0 - jitter + d.Next() * jitter * 1.3;
        px.push_back(cx + rx * k * std::cos(a));
        py.push_back(cy + ry * k * std::sin(a));
    }
    // Wraps any index into the ring of n points, negative ones included. The loop below reaches n
    // + 1, which becomes point 1.
    auto at = [&](int i) { return static_cast<std::size_t>(((i % n) + n) % n); };
    cairo_new_sub_path(cr);
    // The outline begins halfway between points 0 and 1. The last curve of the loop ends at this
    // same spot, so closing the path adds no visible edge.
    cairo_move_to(cr, (px[at(0)] + px[at(1)]) / 2, (py[at(0)] + py[at(1)]) / 2);
    for (int i = 1; i <= n; ++i) {
        const double ex = (px[at(i)] + px[at(i + 1)]) / 2, ey = (py[at(i)] + py[at(i + 1)]) / 2;
        const double sx = (px[at(i - 1)] + px[at(i)]) / 2, sy = (py[at(i - 1)] + py[at(i)]) / 2;
        // Each curve runs from one midpoint to the next and is pulled towards the point between
        // them. A control point about two thirds of the way makes the cubic behave like a
        // quadratic curve aimed at that point, so neighbouring curves meet without a corner.
        cairo_curve_to(cr, sx + (px[at(i)] - sx) * 0.66, sy + (py[at(i)] - sy) * 0.66,
                       ex + (px[at(i)] - ex) * 0.66, ey + (py[at(i)] - ey) * 0.66, ex, ey);
    }
    cairo_close_path(cr);
}

void RingedPlanet(cairo_t* cr, double cx, double cy, double r, Rgb a, Rgb b, Rgb ring,
                  bool withRing, double tilt) {
    // Draws a part of the ring as two bands, a wide one at 1.75 r and a thinner, lighter one at
    // 1.42 r. It is called for the far half before the planet and the near half after it.
    auto ringArc = [&](double from, double to) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, 1.0, 0.28);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 1.75, from, to);
        // The squash is undone before the stroke, so only the shape of the ring is flattened.
        // Stroked inside the transform, the line itself would be thinner at the front and back.
        cairo_restore(cr);
        SetColor(cr, ring, 0.85);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, 1.0, 0.28);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r * 1.42, from, to);
        cairo_restore(cr);
        SetColor(cr, Lighter(ring, 0.4), 0.6);
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
    };
    // Angles from pi to 2 pi are the upper half on screen, the part that passes behind the disc
    // and must be covered by it.
    if (withRing) ringArc(M_PI, 2 * M_PI);
    cairo_pattern_t* g =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgb(g, 0, Lighter(a, 0.35).r, Lighter(a, 0.35).g,
                                     Lighter(a, 0.35).b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bands across the disc.
    cairo_save(cr);
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    // Five bands, 0.38 r apart, with alternating colours. They are 2.4 r long so that they still
    // cross the whole disc when tilted, and the clip cuts them at its rim.
    for (int i = -2; i <= 2; ++i) {
        cairo_rectangle(cr, -r * 1.2, i * r * 0.38 - r * 0.07, r * 2.4, r * 0.14);
        SetColor(cr, i % 2 == 0 ? Lighter(a, 0.4) : b, 0.22);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (withRing) ringArc(0, M_PI);
}

// --- the sky ---------------------------------------------------------------------------------

void PaintStars(cairo_t* cr, Dice& d, int count, double depth, double w, double h) {
    // A glint uses up fewer random numbers than a plain star, so changing the share of glints also
    // moves the stars that follow.
    for (int i = 0; i < count; ++i) {
        const double x = d.Range(0, w);
        // The power crowds the stars towards the top: with even chances half of them lie in the
        // upper 38 percent of the range, since 0.5 to the power of 1.4 is 0.379.
        const double y = std::pow(d.Next(), 1.4) * depth * h;
        // Full strength at the top, falling to a quarter at the lowest star. Both depth and h must
        // be above zero because they divide here.
        const double fade = 1.0 - 0.75 * y / (depth * h);
        const double size = d.Range(0.7, 2.1);
        const bool glint = d.Next() < 0.08;
        if (glint) {
            Glow(cr, x, y, size * 6, {0.85, 0.9, 1.0}, 0.35 * fade);
            SparklePath(cr, x, y, size * 4.5);
            SetColor(cr, {1, 1, 0.95}, 0.9 * fade);
            cairo_fill(cr);
        } else {
            Circle(cr, x, y, size);
            SetColor(cr, d.Next() < 0.3 ? Rgb{1.0, 0.93, 0.8} : Rgb{0.9, 0.95, 1.0},
                     d.Range(0.5, 1.0) * fade);
            cairo_fill(cr);
        }
    }
}

// Curtains of light: thin columns, each brightest just above the curtain's
// wavy lower hem and fading upward, with folds of varying height.
void PaintAurora(cairo_t* cr, const Theme& t, Dice& d, double w) {
    // Three curtains, one below the other around y 300, 450 and 600. The middle one swaps the two
    // colours, and the lowest is shorter and weaker.
    for (int band = 0; band < 3; ++band) {
        const Rgb c = band == 1 ? t.auroraB : t.auroraA;
        const Rgb crown = band == 1 ? t.auroraA : t.auroraB;
        const double base = 300 + band * 150 + d.Range(-25, 25);
        const double height = d.Range(170, 260) - band * 30;
        // The phases are drawn once per curtain and stay fixed across its columns. That makes the
        // hem and the folds continuous curves, while the small random change of the glow is new
        // for each column.
        const double ph1 = d.Range(0, 6.28), ph2 = d.Range(0, 6.28), ph3 = d.Range(0, 6.28);
        const double a1 = d.Range(40, 70), a2 = d.Range(12, 24);
        const double strength = band == 2 ? 0.35 : 0.5;
        // Columns advance by 4 pixels but are 4.5 wide, so neighbours overlap a little and no gaps
        // show between them. They begin and end just outside the picture.
        for (double x = -4; x < w + 4; x += 4) {
            const double hem = base + a1 * std::sin(x / w * 2.1 * M_PI + ph1) +
                               a2 * std::sin(x / w * 6.3 * M_PI + ph2);
            // The two waves keep this between 0.10 and 1.0, so a column is between 0.56 and 1.1
            // times the curtain's height.
            const double fold = 0.55 + 0.25 * std::sin(x / w * 11.0 * M_PI + ph3) +
                                0.2 * std::sin(x / w * 27.0 * M_PI + ph1 * 2);
            const double glow = strength * (0.6 + 0.4 * fold) * d.Range(0.85, 1.0);
            const double topY = hem - height * (0.5 + 0.6 * fold);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, topY, 0, hem + 16);
            cairo_pattern_add_color_stop_rgba(g, 0, crown.r, crown.g, crown.b, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.45, Mix(c, crown, 0.4).r, Mix(c, crown, 0.4).g,
                                              Mix(c, crown, 0.4).b, glow * 0.35);
            const Rgb hot = Lighter(c, 0.45);
            // The offset of the brightest stop, 4 pixels above the hem. With a hem at 400 and a
            // top at 200 it is 196 / 216 = 0.91. Even the shortest column of the lowest curtain
            // gives about 0.74, so it stays after the stop at 0.45.
            const double hemAt = (hem - 4 - topY) / (hem + 16 - topY);
            cairo_pattern_add_color_stop_rgba(g, hemAt, hot.r, hot.g, hot.b, glow);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_rectangle(cr, x, topY, 4.5, hem + 16 - topY);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
        // A broad, dim glow behind the curtain.
        cairo_save(cr);
        cairo_translate(cr, w / 2, base - height * 0.3);
        // The round glow is squashed into a wide oval by the transform, and the restore keeps that
        // away from the next curtain.
        cairo_scale(cr, 2.2, 0.7);
        Glow(cr, 0, 0, w * 0.35, c, 0.12);
        cairo_restore(cr);
    }
}

void PaintNebula(cairo_t* cr, const Theme& t, Dice& d, double w, double h) {
    // Nine soft ovals go through the two nebula colours and their mixture in turn. They may start
    // up to 50 pixels outside the sides so the nebula does not end at the picture's edge.
    for (int i = 0; i < 9; ++i) {
        const Rgb c = i % 3 == 0   ? t.nebulaB
                      : i % 3 == 1 ? t.nebulaA
                                   : Mix(t.nebulaA, t.nebulaB, 0.5);
        const double cx = d.Range(-50, w + 50);
        const double cy = d.Range(0.05, 0.8) * h;
        const double r = d.Range(160, 320);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, d.Range(1.0, 1.8), d.Range(0.5, 0.9));
        Glow(cr, 0, 0, r, c, d.Range(0.14, 0.26));
        cairo_restore(cr);
    }
    // A band of faint dust across the nebula.
    for (int i = 0; i < 120; ++i) {
        const double x = d.Range(0, w);
        // The dust follows a line through the middle that falls by half a pixel for each pixel to
        // the right. In the 720 by 1280 sky it goes from y 396 to 756, with grains up to 120 above
        // or below it.
        const double y = h * 0.45 + (x - w / 2) * 0.5 + d.Range(-120, 120);
        Circle(cr, x, y, d.Range(0.6, 1.6));
        SetColor(cr, {1, 0.9, 1}, d.Range(0.3, 0.8));
        cairo_fill(cr);
    }
}

void PaintSun(cairo_t* cr, const Theme& t, Dice& d) {
    const double cx = t.orbX, cy = t.orbY, r = t.orbR;
    if (t.rays) {
        const double rot = d.Range(0, 1);
        const double reach = r * 7;
        // The gradient begins at the disc's edge and is gone at seven radii. Inside the first
        // radius it stays at its starting value, but the disc painted later covers that part.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r, cx, cy, reach);
        cairo_pattern_add_color_stop_rgba(g, 0, t.orbGlow.r, t.orbGlow.g, t.orbGlow.b, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 1, t.orbGlow.r, t.orbGlow.g, t.orbGlow.b, 0);
        // Fourteen wedges, each 0.14 radians wide and about 0.45 apart, are collected into one
        // path and filled with the one gradient.
        for (int i = 0; i < 14; ++i) {
            const double a = rot + i * 2 * M_PI / 14;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + reach * std::cos(a - 0.07), cy + reach * std::sin(a - 0.07));
            cairo_line_to(cr, cx + reach * std::cos(a + 0.07), cy + reach * std::sin(a + 0.07));
            cairo_close_path(cr);
        }
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // A wide glow in the glow colour and a tight one in the sun's own colour. Both come before the
    // disc, which has no outline and needs them to blend into the sky.
    Glow(cr, cx, cy, r * 4.2, t.orbGlow, 0.55);
    Glow(cr, cx, cy, r * 1.8, t.orbColor, 0.6);
    // The gradient's bright point lies up and to the left of the centre, in line with the light on
    // the other round shapes here.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
    const Rgb core = Lighter(t.orbColor, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(g, 0.7, t.orbColor.r, t.orbColor.g, t.orbColor.b);
    cairo_pattern_add_color_stop_rgb(g, 1, Mix(t.orbColor, t.orbGlow, 0.6).r,
                                     Mix(t.orbColor, t.orbGlow, 0.6).g,
                                     Mix(t.orbColor, t.orbGlow, 0.6).b);
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void PaintMoon(cairo_t* cr, const Theme& t, Dice& d, bool crescent) {
    const double cx = t.orbX, cy = t.orbY, r = t.orbR;
    Glow(cr, cx, cy, r * 3.6, t.orbGlow, crescent ? 0.3 : 0.45);
    // The moon is built in a group of its own because the crescent is cut with the CLEAR operator.
    // Without the group that would erase the sky and the glow behind it as well.
    cairo_push_group(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, 0, cx, cy, r);
    const Rgb shade = Mix(t.orbColor, t.orbGlow, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.6, t.orbColor.r, t.orbColor.g, t.orbColor.b);
    cairo_pattern_add_color_stop_rgb(g, 1, shade.r, shade.g, shade.b);
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (!crescent) {
        // Craters, pale so the moon stays friendly.
        for (int i = 0; i < 7; ++i) {
            // A crater's centre lies at most 0.7 r out and its radius is at most 0.2 r, so it
            // stays inside the disc and needs no clip.
            const double a = d.Range(0, 2 * M_PI), dist = d.Range(0.1, 0.7) * r;
            const double cr0 = d.Range(0.08, 0.2) * r;
            Circle(cr, cx + dist * std::cos(a), cy + dist * std::sin(a), cr0);
            SetColor(cr, shade, 0.55);
            cairo_fill(cr);
            Circle(cr, cx + dist * std::cos(a) - cr0 * 0.2, cy + dist * std::sin(a) - cr0 * 0.2,
                   cr0 * 0.6);
            SetColor(cr, Darker(shade, 0.1), 0.25);
            cairo_fill(cr);
        }
    } else {
        // Erases a disc of 0.88 r moved right and slightly up by about 0.49 r. What remains is
        // thickest at the lower left, about 0.61 r.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        Circle(cr, cx + r * 0.45, cy - r * 0.2, r * 0.88);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void PaintBeams(cairo_t* cr, const Theme& t, Dice& d, double h) {
    for (int i = 0; i < 6; ++i) {
        const double x0 = d.Range(-40, 420);
        const double wTop = d.Range(18, 50);
        const double spread = d.Range(1.3, 2.4);
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + wTop, 0);
        // The lower end lies 0.32 h further right than the upper one, so all the beams lean the
        // same way. In a sky 1280 high that is 410 pixels over a drop of 1024, and each beam also
        // widens by its spread.
        cairo_line_to(cr, x0 + wTop * spread + h * 0.32, h * 0.8);
        cairo_line_to(cr, x0 + h * 0.32, h * 0.8);
        cairo_close_path(cr);
        SetVertical(cr, 0, h * 0.8, t.orbGlow, t.orbGlow, d.Range(0.12, 0.2), 0.0);
        cairo_fill(cr);
    }
}

// The forest roof: clumps of leaves and a few hanging vines, far away so no
// outlines.
void PaintCanopy(cairo_t* cr, const Theme& t, Dice& d, double w) {
    // The vines are drawn before the clumps of leaves, so their upper ends vanish into the
    // foliage.
    for (int i = 0; i < 9; ++i) {
        const double x = d.Range(0, w);
        const double len = d.Range(90, 260);
        cairo_move_to(cr, x, 0);
        cairo_curve_to(cr, x + d.Range(-20, 20), len * 0.4, x + d.Range(-20, 20), len * 0.7, x,
                       len);
        SetColor(cr, Lighter(t.canopyColor, 0.12));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The step is drawn anew after each leaf, so the leaves sit at uneven distances from y 30
        // to the end of the vine.
        for (double y = 30; y < len; y += d.Range(18, 30)) {
            cairo_save(cr);
            cairo_translate(cr, x + d.Range(-4, 4), y);
            // A quarter turn either way sends the leaf to the left or right of the vine, with a
            // random tilt of up to 0.8 radians. The circle below starts at the origin, so each
            // leaf is attached to the stem.
            cairo_rotate(cr, d.Range(-0.8, 0.8) + (d.Next() < 0.5 ? M_PI / 2 : -M_PI / 2));
            cairo_scale(cr, 1.0, 0.5);
            Circle(cr, 7, 0, 7);
            cairo_restore(cr);
            SetColor(cr, Lighter(t.canopyColor, 0.15));
            cairo_fill(cr);
        }
    }
    // First large dark clumps, then smaller and lighter ones higher up. Each row is collected into
    // one path and filled once, so its circles merge into one mass with a common gradient.
    for (int row = 0; row < 2; ++row) {
        const Rgb c = row == 0 ? t.canopyColor : Lighter(t.canopyColor, 0.1);
        for (double x = -40; x < w + 40; x += d.Range(40, 70)) {
            const double r = row == 0 ? d.Range(45, 80) : d.Range(30, 50);
            Circle(cr, x, (row == 0 ? d.Range(10, 60) : d.Range(-10, 25)), r);
        }
        SetVertical(cr, 0, 140, Darker(c, 0.2), c);
        cairo_fill(cr);
    }
}

void PaintSky(cairo_t* cr, const Theme& t, unsigned seed, double w, double h) {
    // One Dice passes through all the parts in a fixed order. Adding or removing a draw in one of
    // them changes everything painted after it in this sky, though not in the other layers, which
    // have seeds of their own.
    Dice d(seed);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    for (const Stop& s : t.sky) cairo_pattern_add_color_stop_rgb(g, s.at, s.c.r, s.c.g, s.c.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);

    // From far to near: nebula, stars, aurora, beams, canopy, then the sun or moon, the planet and
    // the clouds. The sun comes after the canopy, so its light falls over the leaves.
    if (t.nebula) PaintNebula(cr, t, d, w, h);
    if (t.stars > 0) PaintStars(cr, d, t.stars, t.starDepth, w, h);
    if (t.aurora) PaintAurora(cr, t, d, w);
    if (t.beams) PaintBeams(cr, t, d, h);
    if (t.canopy) PaintCanopy(cr, t, d, w);
    switch (t.orb) {
        case Orb::kSun:
            PaintSun(cr, t, d);
            break;
        case Orb::kMoon:
            PaintMoon(cr, t, d, false);
            break;
        case Orb::kCrescent:
            PaintMoon(cr, t, d, true);
            break;
        case Orb::kNone:
            break;
    }
    // Independent of the orb: it takes the orb's position and size while a theme leaves the orb
    // itself at kNone.
    if (t.ringPlanet) {
        Glow(cr, t.orbX, t.orbY, t.orbR * 2.6, t.planetA, 0.25);
        RingedPlanet(cr, t.orbX, t.orbY, t.orbR, t.planetA, t.planetB, Lighter(t.planetA, 0.5),
                     true, -0.35);
    }
    for (int i = 0; i < t.skyClouds; ++i) {
        const double cw = d.Range(150, 280);
        const double ch = cw * d.Range(0.38, 0.5) * t.cloudFlat;
        const double cx = d.Range(-40, w + 40);
        // Each cloud gets its own slice between 12 and 74 percent of the height, so clouds are
        // spread evenly and do not gather. With 6 clouds in 1280 pixels a slice is about 132 high.
        const double cy = h * (0.12 + 0.62 * (i + d.Next()) / t.skyClouds);
        // The shape comes from a seed of its own, not from the shared Dice, so clouds in one sky
        // differ. Overflow in this product just wraps, as the type is unsigned.
        SoftCloud(cr, seed * 31u + static_cast<unsigned>(i), cx, cy, cw, ch, t.cloudTop,
                  t.cloudBottom, t.cloudAlpha * d.Range(0.7, 1.0));
    }
    // A gentle glow along the horizon, where the skyline meets the sky.
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    // One colour with an alpha rising from 0 to 0.3, so the sky's own gradient still shows through
    // the haze.
    SetVertical(cr, h * 0.55, h, t.haze, t.haze, 0.0, 0.3);
    cairo_fill(cr);
}

// --- the skyline -----------------------------------------------------------------------------

struct Pt {
    double x, y;
};

// Alternating highs and lows across the width and a little past it.
std::vector<Pt> Ridge(Dice& d, double top, double amp, double minStep, double maxStep) {
    // The points begin at -120 and go on until one lies beyond the right edge plus 120. The ridge
    // therefore covers the full width, and painters may ask for heights a little outside it.
    std::vector<Pt> pts;
    bool high = d.Next() < 0.5;
    for (double x = -120;; x += d.Range(minStep, maxStep)) {
        // A high point stays in the top 30 percent of the range and a low one in the bottom 40, so
        // neighbours differ by at least 0.3 amp and the ridge is never flat.
        const double y = high ? top + amp * d.Range(0.0, 0.3) : top + amp * d.Range(0.6, 1.0);
        pts.push_back({x, y});
        high = !high;
        if (x > kW + 120) break;
    }
    return pts;
}

// Height of the ridge at x, found by searching from the left. The list must not be empty and its x
// values must rise. To the right of the last point the last height is returned.
double RidgeAt(const std::vector<Pt>& p, double x, bool smooth) {
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (x > p[i].x) continue;
        double t = (x - p[i - 1].x) / (p[i].x - p[i - 1].x);
        // Eases in and out between two points, so hills are round at their highs and lows. A
        // quarter of the way across, only 15 percent of the height difference is covered.
        if (smooth) t = (1 - std::cos(t * M_PI)) / 2;
        return p[i - 1].y + (p[i].y - p[i - 1].y) * t;
    }
    return p.back().y;
}

// Closes the area from the ridge down to bottom. The smooth form samples RidgeAt every 4 pixels
// for hills, and the straight form keeps the sharp corners that mountains and cliffs need.
void RidgePath(cairo_t* cr, const std::vector<Pt>& p, bool smooth, double bottom) {
    cairo_move_to(cr, p.front().x, bottom);
    if (smooth) {
        for (double x = p.front().x; x <= p.back().x; x += 4)
            cairo_line_to(cr, x, RidgeAt(p, x, true));
    } else {
        for (const Pt& q : p) cairo_line_to(cr, q.x, q.y);
    }
    cairo_line_to(cr, p.back().x, bottom);
    cairo_close_path(cr);
}

// The crest as an open line for stroking. It samples the smooth curve, so it fits ridges that were
// filled in the smooth form.
void RidgeLine(cairo_t* cr, const std::vector<Pt>& p) {
    cairo_move_to(cr, -10, RidgeAt(p, -10, true));
    for (double x = -10; x <= kW + 10; x += 4) cairo_line_to(cr, x, RidgeAt(p, x, true));
}

void PinePath(cairo_t* cr, double x, double base, double w, double h) {
    // Three overlapping tiers, each lower and wider than the last. For a tree 30 wide and 60 high
    // they are 15, 22.5 and 30 wide, start 60, 44.4 and 28.8 above the base and are each 25.2
    // high. The trunk then reaches slightly below the base.
    for (int i = 0; i < 3; ++i) {
        const double ty = base - h + i * h * 0.26;
        const double tw = w * (0.5 + 0.25 * i);
        const double tb = ty + h * 0.42;
        cairo_move_to(cr, x, ty);
        cairo_line_to(cr, x + tw / 2, tb);
        cairo_line_to(cr, x - tw / 2, tb);
        cairo_close_path(cr);
    }
    cairo_rectangle(cr, x - w * 0.07, base - h * 0.25, w * 0.14, h * 0.3);
}

// A little sign of life on a far hill, in the hill's own colours.
void PaintLandmark(cairo_t* cr, const FarLayer& l, double x, double y) {
    // The colours come from the layer the landmark stands on, so it looks as far away as its hill
    // and follows the hue shift of later laps. Here y is the ground, and the walls go a little
    // below it to hide any slope.
    const Rgb body = Lighter(l.hi, 0.35), dark = Darker(l.lo, 0.25);
    if (l.landmark == Landmark::kWindmill) {
        cairo_move_to(cr, x - 11, y + 6);
        cairo_line_to(cr, x - 7, y - 46);
        cairo_line_to(cr, x + 7, y - 46);
        cairo_line_to(cr, x + 11, y + 6);
        cairo_close_path(cr);
        SetColor(cr, body);
        cairo_fill(cr);
        cairo_move_to(cr, x - 10, y - 44);
        cairo_line_to(cr, x, y - 56);
        cairo_line_to(cr, x + 10, y - 44);
        cairo_close_path(cr);
        SetColor(cr, dark);
        cairo_fill(cr);
        RoundedRect(cr, x - 3.5, y - 10, 7, 16, 3.5);
        cairo_fill(cr);
        // Each turn adds a thin spar and a wider sail to the same path. The restore undoes the
        // rotation but keeps the points, so one fill after the loop paints all four.
        for (int i = 0; i < 4; ++i) {
            cairo_save(cr);
            cairo_translate(cr, x, y - 42);
            cairo_rotate(cr, 0.4 + i * M_PI / 2);
            cairo_rectangle(cr, 2, -1.5, 34, 3);
            cairo_rectangle(cr, 10, -1.5, 24, 9);
            cairo_restore(cr);
        }
        SetColor(cr, dark, 0.9);
        cairo_fill(cr);
        Circle(cr, x, y - 42, 3);
        cairo_fill(cr);
    } else if (l.landmark == Landmark::kCabin) {
        // A lit window: someone is watching the lights too.
        cairo_rectangle(cr, x - 18, y - 20, 36, 24);
        SetColor(cr, Darker(l.lo, 0.55));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 6, y - 40, 6, 14);
        cairo_fill(cr);
        cairo_move_to(cr, x - 24, y - 18);
        cairo_line_to(cr, x, y - 38);
        cairo_line_to(cr, x + 24, y - 18);
        cairo_close_path(cr);
        SetColor(cr, Lighter(l.hi, 0.5));
        cairo_fill(cr);
        Glow(cr, x - 6, y - 9, 26, Hex("#ffc860"), 0.45);
        RoundedRect(cr, x - 11, y - 14, 10, 9, 2);
        SetColor(cr, Hex("#ffe08a"));
        cairo_fill(cr);
        // Three puffs climb from the chimney, each larger and fainter than the one before: the
        // alphas are 0.35, 0.27 and 0.19.
        for (int i = 0; i < 3; ++i) {
            Circle(cr, x + 10 + i * 5, y - 46 - i * 9, 3.5 + i * 1.5);
            SetColor(cr, Lighter(l.hi, 0.3), 0.35 - i * 0.08);
            cairo_fill(cr);
        }
    }
}

void FarSoft(cairo_t* cr, const FarLayer& l, Dice& d, double h) {
    const auto p = Ridge(d, l.top, l.amp, 110, 200);
    // The path stays open for more shapes. Trees are added to it before the one fill below, so
    // ground and trees merge into a single silhouette with no seams.
    RidgePath(cr, p, true, h);
    if (l.kind == Far::kTrees) {
        for (double x = -20; x < kW + 20; x += d.Range(26, 70)) {
            // About a third of the places stay empty, which breaks the row into groups of trees.
            if (d.Next() < 0.35) continue;
            const double r = d.Range(9, 18);
            const double y = RidgeAt(p, x, true) + 4;
            cairo_rectangle(cr, x - r * 0.12, y - r * 1.2, r * 0.24, r * 1.3);
            Circle(cr, x, y - r * 1.5, r);
            Circle(cr, x + r * 0.5, y - r * 1.1, r * 0.7);
        }
    } else if (l.kind == Far::kPines) {
        for (double x = -20; x < kW + 20; x += d.Range(12, 26)) {
            const double ph = d.Range(40, 85);
            // Planted 8 pixels below the ridge line so that no gap opens under a tree on a slope.
            PinePath(cr, x, RidgeAt(p, x, true) + 8, ph * d.Range(0.42, 0.55), ph);
        }
    }
    // The gradient starts at the ridge's highest point. Treetops above that take on its first
    // colour.
    SetVertical(cr, l.top, h, l.hi, l.lo);
    cairo_fill(cr);
    if (l.kind == Far::kHills) {
        // Light catching the crest.
        RidgeLine(cr, p);
        SetColor(cr, Lighter(l.hi, 0.45), 0.55);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    if (l.landmark != Landmark::kNone) {
        // Fixed places, clear of the picture's sides. The height is read from this layer's own
        // ridge, so the landmark stands on the ground whatever the seed.
        const double x = l.landmark == Landmark::kCabin ? 500 : 560;
        PaintLandmark(cr, l, x, RidgeAt(p, x, true) + 6);
    }
    if (l.feature) {
        // Flowers dotted over the near meadow.
        for (int i = 0; i < 90; ++i) {
            const double x = d.Range(0, kW);
            const double y = RidgeAt(p, x, true) + d.Range(10, 110);
            // Flowers that would fall below the picture are skipped, so fewer than 90 may show.
            // Their position was already drawn by then.
            if (y > h - 4) continue;
            Circle(cr, x, y, d.Range(1.6, 3.2));
            SetColor(cr, i % 3 == 0 ? kWhiteish : i % 3 == 1 ? l.extra : Hex("#ffb0d0"), 0.9);
            cairo_fill(cr);
        }
    }
}

void FarMountains(cairo_t* cr, const FarLayer& l, Dice& d, double h) {
    const auto p = Ridge(d, l.top, l.amp, 70, 150);
    RidgePath(cr, p, false, h);
    SetVertical(cr, l.top, h, l.hi, l.lo);
    cairo_fill(cr);
    // Snow and shade are clipped to the mountains, so their ragged edges cannot spill into the
    // sky. The ridge is traced again because the fill consumed the path.
    cairo_save(cr);
    RidgePath(cr, p, false, h);
    cairo_clip(cr);
    for (std::size_t i = 1; i + 1 < p.size(); ++i) {
        const Pt& a = p[i - 1];
        const Pt& m = p[i];
        const Pt& b = p[i + 1];
        // Keeps just the true peaks, higher than both neighbours. The first and last points have a
        // neighbour on one side only, and the loop leaves them out.
        if (m.y >= a.y || m.y >= b.y) continue;
        if (l.snow > 0) {
            const double f = l.snow * d.Range(0.8, 1.2);
            // The cap ends a share f of the way down each slope. For a peak at (200, 180), a left
            // neighbour at (100, 380) and f = 0.3, this point is (170, 240).
            const Pt left{m.x + (a.x - m.x) * f, m.y + (a.y - m.y) * f};
            const Pt right{m.x + (b.x - m.x) * f, m.y + (b.y - m.y) * f};
            const double depth = std::max(left.y, right.y) - m.y;
            cairo_move_to(cr, m.x, m.y);
            cairo_line_to(cr, right.x, right.y);
            // The lower edge runs back from right to left in five steps. Odd steps rise by 22
            // percent of the cap's depth and even ones drop by 11, which gives the zigzag of
            // melting snow.
            for (int k = 1; k <= 5; ++k) {
                const double t = k / 6.0;
                cairo_line_to(
                    cr, right.x + (left.x - right.x) * t,
                    right.y + (left.y - right.y) * t + (k % 2 == 1 ? -1.0 : 0.5) * depth * 0.22);
            }
            cairo_line_to(cr, left.x, left.y);
            cairo_close_path(cr);
            SetColor(cr, l.extra);
            cairo_fill(cr);
        }
        // The side away from the light.
        cairo_move_to(cr, m.x, m.y);
        // The shade covers the slope to the right of the peak down to the bottom of the picture,
        // so the light seems to come from the left on all the mountains.
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, b.x, h);
        cairo_line_to(cr, m.x + (b.x - m.x) * 0.2, h);
        cairo_close_path(cr);
        SetColor(cr, Darker(l.lo, 0.45), 0.2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void FarCliffs(cairo_t* cr, const FarLayer& l, Dice& d, double h) {
    std::vector<Pt> p;
    double x = -60;
    p.push_back({x, l.top + l.amp + 40});
    struct Plateau {
        double x0, x1, y;
    };
    // The flat tops are remembered while the outline is planned. Shade, crevices, grass and the
    // waterfall are placed from them later.
    std::vector<Plateau> tops;
    // Flat-topped cliffs with steep sides, parted by narrow ravines.
    while (x < kW + 60) {
        // Each pass adds one cliff: a steep rise over a few pixels, a nearly flat top with cut
        // corners, a steep drop and a ravine. The cursor x moves on by the cliff's width and then
        // by the gap.
        const double width = d.Range(120, 230);
        const double y = l.top + d.Range(0, l.amp);
        const double side = d.Range(5, 12);
        p.push_back({x + side, y + 6});
        p.push_back({x + side + 8, y});
        p.push_back({x + width - side - 8, y + d.Range(-5, 5)});
        p.push_back({x + width - side, y + 8});
        tops.push_back({x + side, x + width - side, y});
        x += width;
        // Lies at least 25 pixels below the lowest plateau the range allows, so there is a ravine
        // after each cliff.
        const double dip = l.top + l.amp + d.Range(25, 50);
        const double gap = d.Range(10, 36);
        p.push_back({x, dip});
        p.push_back({x + gap, dip + d.Range(-6, 6)});
        x += gap;
    }
    RidgePath(cr, p, false, h);
    SetVertical(cr, l.top, h, l.hi, l.lo);
    cairo_fill(cr);
    cairo_save(cr);
    RidgePath(cr, p, false, h);
    cairo_clip(cr);
    // Rock strata.
    for (double y = l.top + 18; y < h; y += d.Range(16, 28)) {
        cairo_move_to(cr, 0, y);
        // The lines wobble by up to 3 pixels and cross the full width. The clip cuts them where a
        // ravine opens.
        for (double sx = 0; sx <= kW; sx += 40) cairo_line_to(cr, sx, y + d.Range(-3, 3));
        SetColor(cr, Darker(l.lo, 0.4), 0.14);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    for (const Plateau& tp : tops) {
        // Shade on the far side of each cliff, and a few crevices.
        cairo_rectangle(cr, tp.x1 - 22, tp.y, 40, h - tp.y);
        // The dark colour fades in over 28 pixels across the right-hand edge, which keeps the
        // light on the left as on the mountains. The strip reaches past the cliff, and the clip
        // trims it.
        SetHorizontal(cr, tp.x1 - 22, tp.x1 + 6, l.lo, Darker(l.lo, 0.5), 0.0, 0.3);
        cairo_fill(cr);
        for (int k = 0; k < 3; ++k) {
            const double cx = d.Range(tp.x0 + 10, tp.x1 - 10);
            const double cy = tp.y + d.Range(8, 40);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + d.Range(-4, 4), cy + d.Range(30, 90));
            SetColor(cr, Darker(l.lo, 0.45), 0.2);
            cairo_set_line_width(cr, 2.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    if (l.feature) {
        for (const Plateau& tp : tops) {
            // A thick line along the top, drawn while the clip is still set. The clip shaves off
            // what rises above the rock, so the grass follows the cliff's outline.
            cairo_move_to(cr, tp.x0 - 6, tp.y + 2);
            cairo_line_to(cr, tp.x1 + 6, tp.y + 2);
            SetColor(cr, l.extra);
            cairo_set_line_width(cr, 9);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    // The fall uses the third plateau, hence the check on the count. It is painted after the clip
    // is lifted, so the spray can drift beyond the rock.
    if (l.feature && tops.size() > 2) {
        // A waterfall pouring from one of the plateaus.
        const Plateau& tp = tops[2];
        // The stream is 24 wide and starts 34 left of the edge, which leaves 10 pixels of cliff
        // beside it.
        const double fx = tp.x1 - 34;
        cairo_rectangle(cr, fx, tp.y + 2, 24, h - tp.y);
        SetVertical(cr, tp.y, h, Hex("#ffffff"), Hex("#9fe4f8"), 0.95, 0.85);
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) {
            const double sx = fx + 3 + i * 5.5;
            cairo_move_to(cr, sx, tp.y + d.Range(10, 60));
            cairo_line_to(cr, sx, h);
            SetColor(cr, Hex("#6cc8ec"), 0.35);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        for (int i = 0; i < 7; ++i) {
            Circle(cr, fx + 12 + d.Range(-26, 26), h - d.Range(40, 110), d.Range(10, 20));
            SetColor(cr, kWhiteish, 0.45);
            cairo_fill(cr);
        }
    }
}

void FarWater(cairo_t* cr, const FarLayer& l, Dice& d, double h) {
    cairo_rectangle(cr, 0, l.top, kW, h - l.top);
    SetVertical(cr, l.top, h, l.hi, l.lo);
    cairo_fill(cr);
    // A thin bright line marks where the water meets what lies behind it. Its top equals the
    // layer's top, so the horizon is exactly level.
    cairo_rectangle(cr, 0, l.top, kW, 5);
    SetColor(cr, Lighter(l.hi, 0.6), 0.8);
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        const double x = d.Range(-20, kW);
        // Glints are kept below that line and above the picture's lower edge. The layer's amp is
        // not used by water.
        const double y = d.Range(l.top + 10, h - 6);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + d.Range(14, 50), y);
        SetColor(cr, kWhiteish, d.Range(0.25, 0.55));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

struct BankPuff {
    double x, y, r;
};

// Everything below the line through the puffs' centres, so no sky shows
// between two puffs.
void BankBody(cairo_t* cr, const std::vector<BankPuff>& puffs, double h) {
    // The puffs must be in order from left to right, and there must be at least one. The body goes
    // 10 pixels below the picture so that its lower edge does not show.
    cairo_move_to(cr, puffs.front().x, h + 10);
    for (const BankPuff& p : puffs) cairo_line_to(cr, p.x, p.y);
    cairo_line_to(cr, puffs.back().x, h + 10);
    cairo_close_path(cr);
}

void FarClouds(cairo_t* cr, const FarLayer& l, Dice& d, double h) {
    using Puff = BankPuff;
    std::vector<Puff> puffs;
    // Stops once a puff's centre has passed the right edge by 20 pixels. Steps are at most 1.3
    // radii of the last puff, so neighbours overlap sideways even when a large one is followed by
    // a small one.
    for (double x = -60; puffs.empty() || puffs.back().x < kW + 20;) {
        const double r = d.Range(40, 85);
        // The centre lies 0.9 r below the drawn height, so crowns end near the layer's top
        // whatever their size, at most a tenth of a radius above it.
        puffs.push_back({x, l.top + d.Range(0, l.amp) + r * 0.9, r});
        x += r * d.Range(0.9, 1.3);
    }
    for (const Puff& p : puffs) Circle(cr, p.x, p.y, p.r);
    BankBody(cr, puffs, h);
    SetVertical(cr, l.top, h, l.hi, l.lo);
    cairo_fill(cr);
    // Sunlit crowns, drawn inside the bank only.
    cairo_save(cr);
    // The same outline is built a second time, now as a clip, because the fill has consumed the
    // first one.
    for (const Puff& p : puffs) Circle(cr, p.x, p.y, p.r);
    BankBody(cr, puffs, h);
    cairo_clip(cr);
    for (const Puff& p : puffs) {
        // A smaller disc moved up and to the left leaves the lower right of each puff in shade.
        // The light fades to nothing halfway down the puff.
        Circle(cr, p.x - p.r * 0.12, p.y - p.r * 0.16, p.r * 0.78);
        SetVertical(cr, p.y - p.r, p.y + p.r * 0.5, Lighter(l.hi, 0.7), l.hi, 0.5, 0.0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A floating island: a gently domed top over a craggy underside that
// tapers to a point.
void IslandPath(cairo_t* cr, double cx, double cy, double w, unsigned seed) {
    // The outline depends on the seed and the size alone, so calling this again with the same
    // values retraces the same island. DrawDrift relies on that to fill the rock and then clip its
    // shading to it.
    Dice d(seed);
    const int n = 7;
    std::vector<Pt> under;
    for (int k = 0; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        // Deepest in the middle and thin at the ends. Points with an odd number reach just 78
        // percent as deep, and that makes the underside craggy.
        const double depth = w * 0.62 * std::pow(std::sin(M_PI * t), 1.3) *
                             (k % 2 == 0 ? 1.0 : 0.78) * d.Range(0.85, 1.05);
        // The last factor is 0 for the first and last points, so the two ends stay exactly at the
        // island's corners and meet the top. The points run from right to left.
        under.push_back({cx + w / 2 - w * t + d.Range(-0.03, 0.03) * w * (k > 0 && k < n),
                         cy + std::max(depth, w * 0.04)});
    }
    // Starts at the left corner and crosses the domed top to the right one. The loop then comes
    // back underneath through the points planned above.
    cairo_move_to(cr, cx - w / 2, cy + w * 0.03);
    cairo_curve_to(cr, cx - w * 0.3, cy - w * 0.07, cx + w * 0.3, cy - w * 0.07, cx + w / 2,
                   cy + w * 0.03);
    for (std::size_t k = 1; k < under.size(); ++k) {
        const Pt& a = under[k - 1];
        const Pt& b = under[k];
        cairo_curve_to(cr, a.x - (a.x - b.x) * 0.3, a.y + w * 0.03, b.x + (a.x - b.x) * 0.3,
                       b.y + w * 0.03, b.x, b.y);
    }
    cairo_close_path(cr);
}

// The grassy cap of an island, with a scalloped fringe over the rock.
void IslandGrassPath(cairo_t* cr, double cx, double cy, double w) {
    // Starts 2 percent outside the rock on both sides, so the grass hangs slightly over the edge.
    cairo_move_to(cr, cx - w / 2 - w * 0.02, cy + w * 0.03);
    cairo_curve_to(cr, cx - w * 0.3, cy - w * 0.075, cx + w * 0.3, cy - w * 0.075,
                   cx + w / 2 + w * 0.02, cy + w * 0.03);
    const int n = 6;
    // Six scallops from right to left, each as wide as a sixth of the island. The control points
    // at 0.1 w pull the fringe down to about 0.085 w below the island's line.
    for (int k = 1; k <= n; ++k) {
        const double x0 = cx + w / 2 - w * (k - 1) / n, x1 = cx + w / 2 - w * k / n;
        cairo_curve_to(cr, x0, cy + w * 0.1, x1, cy + w * 0.1, x1, cy + w * 0.04);
    }
    cairo_close_path(cr);
}

void FarIslands(cairo_t* cr, const FarLayer& l, Dice& d) {
    // Gives 3 or 4 islands. Each has its own slot of the width, so with 4 they are 180 pixels
    // apart on average and do not all gather in one place.
    const int n = 3 + static_cast<int>(d.Next() * 2);
    for (int i = 0; i < n; ++i) {
        const double w = d.Range(70, 150);
        const double cx = (i + d.Range(0.2, 0.8)) * kW / n;
        const double cy = l.top + d.Range(0, l.amp);
        // This path is left open so that the treetops join it, and one gradient then colours
        // island and trees alike. The grass goes on top in the extra colour.
        IslandPath(cr, cx, cy, w, static_cast<unsigned>(d.Next() * 1e6));
        for (int k = 0; k < 3; ++k) {
            const double tx = cx + d.Range(-0.35, 0.35) * w;
            const double r = d.Range(0.07, 0.12) * w;
            Circle(cr, tx, cy - w * 0.04 - r * 0.9, r);
            Circle(cr, tx + r * 0.7, cy - w * 0.04 - r * 0.5, r * 0.7);
        }
        SetVertical(cr, cy - w * 0.2, cy + w * 0.62, l.hi, l.lo);
        cairo_fill(cr);
        IslandGrassPath(cr, cx, cy, w);
        SetColor(cr, l.extra, 0.9);
        cairo_fill(cr);
    }
}

void FarPlanet(cairo_t* cr, const FarLayer& l, Dice& d, double h) {
    // The planet is far larger than the picture, so only its cap shows as a wide arc. With a top
    // of 430 the centre is at y 1330, and at the left and right edges the surface has dropped to
    // about y 505.
    const double r = 900;
    const double cx = kW * 0.5, cy = l.top + r;
    // The atmosphere's glow.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r - 10, cx, cy, r + 90);
    // The gradient begins just inside the surface and ends 90 pixels above it. Nearer the centre
    // it stays at its first value, which the disc then hides.
    cairo_pattern_add_color_stop_rgba(g, 0, l.hi.r, l.hi.g, l.hi.b, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 0.2, l.hi.r, l.hi.g, l.hi.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, l.hi.r, l.hi.g, l.hi.b, 0);
    cairo_rectangle(cr, 0, 0, kW, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Circle(cr, cx, cy, r);
    g = cairo_pattern_create_linear(0, l.top, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, Lighter(l.hi, 0.3).r, Lighter(l.hi, 0.3).g,
                                     Lighter(l.hi, 0.3).b);
    cairo_pattern_add_color_stop_rgb(g, 0.25, l.hi.r, l.hi.g, l.hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, l.lo.r, l.lo.g, l.lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    // Land, clouds and the night side are clipped to the disc. The bright rim is stroked after the
    // restore so that the clip does not cut it.
    Circle(cr, cx, cy, r);
    cairo_clip(cr);
    // Continents and cloud bands, squashed towards the limb.
    for (int i = 0; i < 7; ++i) {
        // Seven lumps in steps of 120 pixels, starting left of the picture, so land is spread over
        // the whole arc.
        const double bx = (i + d.Range(0.0, 0.6)) * kW / 6 - 40;
        const double by = l.top + d.Range(50, 190);
        const double rx = d.Range(50, 95);
        LumpPath(cr, d, bx, by, rx, rx * d.Range(0.3, 0.45), 9, 0.45);
        SetVertical(cr, l.top, h, Lighter(l.extra, 0.2), Darker(l.extra, 0.3), 0.85, 0.85);
        cairo_fill(cr);
    }
    for (int i = 0; i < 9; ++i) {
        const double rr = r - d.Range(15, 200);
        const double a = -M_PI / 2 + d.Range(-0.45, 0.45);
        const double len = d.Range(0.05, 0.14);
        cairo_new_sub_path(cr);
        // The clouds lie on circles with the planet's own centre, so they bend along with its
        // surface. The half length is an angle: 0.1 at a radius of 800 is 80 pixels to each side.
        cairo_arc(cr, cx, cy, rr, a - len, a + len);
        SetColor(cr, kWhiteish, d.Range(0.35, 0.6));
        cairo_set_line_width(cr, d.Range(6, 12));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Night side towards the bottom right.
    cairo_pattern_t* shade = cairo_pattern_create_linear(kW * 0.2, l.top, kW, h);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.1, 0.45);
    cairo_rectangle(cr, 0, 0, kW, h);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    Circle(cr, cx, cy, r - 2);
    SetColor(cr, Lighter(l.hi, 0.6), 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void PaintSkyline(cairo_t* cr, const Theme& t, unsigned seed, double w, double h) {
    for (std::size_t i = 0; i < t.far.size(); ++i) {
        const FarLayer& l = t.far[i];
        // Each layer has its own Dice, so a change in one layer's painter does not reshape the
        // others.
        Dice d(seed + 101u * static_cast<unsigned>(i));
        switch (l.kind) {
            case Far::kHills:
            case Far::kTrees:
            case Far::kPines:
                FarSoft(cr, l, d, h);
                break;
            case Far::kMountains:
                FarMountains(cr, l, d, h);
                break;
            case Far::kCliffs:
                FarCliffs(cr, l, d, h);
                break;
            case Far::kWater:
                FarWater(cr, l, d, h);
                break;
            case Far::kClouds:
                FarClouds(cr, l, d, h);
                break;
            case Far::kIslands:
                FarIslands(cr, l, d);
                break;
            case Far::kPlanet:
                FarPlanet(cr, l, d, h);
                break;
        }
        // Mist goes over each layer except the nearest, which makes the farther ones paler.
        // Islands and water are left without it.
        if (i + 1 < t.far.size() && l.kind != Far::kIslands && l.kind != Far::kWater) {
            // Mist gathering in the valleys of the farther layers.
            const double y0 = l.top + l.amp * 0.4;
            cairo_rectangle(cr, 0, y0, w, h - y0);
            SetVertical(cr, y0, h, t.haze, t.haze, 0.0, 0.45);
            cairo_fill(cr);
        }
    }
}

// --- the slow strips -------------------------------------------------------------------------

struct Item {
    // In the slow picture y counts over the whole repeating height; for the specks of the near
    // layer it counts from that layer's top. DrawDrift treats both alike.
    Drift kind;
    double x, y, size, reach;  // reach: how far the picture spreads from (x, y)
    unsigned seed;
    Rgb a, b;
    double alpha;
};

// What the size measures depends on the kind: the width for clouds and islands, and a radius or
// half length for most small things. DrawDrift takes all its proportions from it.
double DriftSize(Drift k, Dice& d) {
    switch (k) {
        case Drift::kCloud:
            return d.Range(150, 260);
        case Drift::kBirds:
            return d.Range(9, 15);
        case Drift::kLeaf:
            return d.Range(9, 15);
        case Drift::kFirefly:
            return d.Range(2.5, 4.5);
        case Drift::kIsland:
            return d.Range(90, 150);
        case Drift::kSparkle:
            return d.Range(3, 9);
        case Drift::kSnow:
            return d.Range(2, 6);
        case Drift::kLantern:
            return d.Range(13, 20);
        case Drift::kAsteroid:
            return d.Range(16, 40);
        case Drift::kPlanet:
            return d.Range(28, 44);
        case Drift::kWind:
            return d.Range(40, 70);
        case Drift::kPetal:
            return d.Range(5, 8);
        case Drift::kBalloon:
            return d.Range(30, 40);
        case Drift::kComet:
            return d.Range(8, 12);
    }
    return 10;
}

// PaintSlow skips items by this distance and PlanDrifts keeps them off the sides by it. If it is
// set too small, a thing that crosses a strip's edge can be missing on the neighbouring strip.
// Example: a comet of size 12 has a tail of 13 sizes and a reach of 14, or 168 pixels.
double DriftReach(Drift k, double s) {
    switch (k) {
        case Drift::kCloud:
            return s * 0.6;
        case Drift::kBirds:
            return s * 7;
        case Drift::kIsland:
            return s * 0.8;
        case Drift::kPlanet:
            return s * 2;
        case Drift::kWind:
            return s * 1.6;
        case Drift::kBalloon:
            return s * 1.6;
        case Drift::kComet:
            return s * 14;
        case Drift::kFirefly:
            return s * 5;
        case Drift::kLantern:
            return s * 3.5;
        default:
            return s * 3;
    }
}

void DrawLeaf(cairo_t* cr, double s, Rgb a, Rgb b) {
    // The blade goes from -s to s and its stem a little further, to 1.3 s. The vein is at least
    // one pixel wide so that it does not vanish on tiny leaves.
    cairo_move_to(cr, 0, -s);
    cairo_curve_to(cr, s * 0.7, -s * 0.45, s * 0.6, s * 0.5, 0, s);
    cairo_curve_to(cr, -s * 0.6, s * 0.5, -s * 0.7, -s * 0.45, 0, -s);
    cairo_close_path(cr);
    SetVertical(cr, -s, s, a, b);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -s * 0.8);
    cairo_line_to(cr, 0, s * 1.3);
    SetColor(cr, Darker(b, 0.3), 0.7);
    cairo_set_line_width(cr, std::max(1.0, s * 0.1));
    cairo_stroke(cr);
}

void DrawDrift(cairo_t* cr, const Item& it) {
    // All the random details come from the item's own seed. That is required, because an item on a
    // strip's edge is drawn once for each strip and both drawings must match.
    Dice d(it.seed);
    const double s = it.size;
    cairo_save(cr);
    cairo_translate(cr, it.x, it.y);
    // Clouds leave early because SoftCloud already has its own group and applies the alpha itself.
    // Going through the group below as well would fade them twice.
    if (it.kind == Drift::kCloud) {
        SoftCloud(cr, it.seed, 0, 0, s, s * d.Range(0.4, 0.5), it.a, it.b, it.alpha);
        cairo_restore(cr);
        return;
    }
    // The other kinds are painted into a group, so the item's alpha applies to the finished
    // picture and its overlapping shapes do not shine through.
    cairo_push_group(cr);
    switch (it.kind) {
        case Drift::kCloud:
            break;
        case Drift::kBirds: {
            // Gives 2 to 4 birds. They trail off to one side, chosen by flip, and take turns below
            // and above the line of the first.
            const int n = 2 + static_cast<int>(d.Next() * 3);
            const double flip = d.Next() < 0.5 ? -1 : 1;
            for (int i = 0; i < n; ++i) {
                const double bx = flip * i * s * 2.2 + d.Range(-s, s);
                const double by = i * s * 1.3 * (i % 2 == 0 ? 1 : -0.6) + d.Range(-s, s) * 0.5;
                const double bs = s * d.Range(0.75, 1.1);
                const double lift = d.Range(0.4, 0.8);
                // Each bird is one line: up from the left wing tip, down to the body and out again
                // to the right one. The random lift decides how high the wings are raised.
                cairo_move_to(cr, bx - bs, by - bs * 0.15);
                cairo_curve_to(cr, bx - bs * 0.6, by - bs * lift, bx - bs * 0.2, by - bs * 0.45, bx,
                               by);
                cairo_curve_to(cr, bx + bs * 0.2, by - bs * 0.45, bx + bs * 0.6, by - bs * lift,
                               bx + bs, by - bs * 0.15);
                SetColor(cr, it.a);
                cairo_set_line_width(cr, bs * 0.22);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
            }
            break;
        }
        case Drift::kLeaf:
            cairo_rotate(cr, d.Range(0, 2 * M_PI));
            DrawLeaf(cr, s, it.a, it.b);
            break;
        case Drift::kFirefly:
            Glow(cr, 0, 0, s * 5, it.a, 0.6);
            Circle(cr, 0, 0, s);
            SetColor(cr, Lighter(it.a, 0.6));
            cairo_fill(cr);
            break;
        case Drift::kIsland: {
            // The shape has a seed apart from the Dice above. It is used again for the clip, so
            // the rock bands stay inside exactly this outline.
            const unsigned shape = it.seed * 3u + 1u;
            IslandPath(cr, 0, 0, s, shape);
            SetVertical(cr, 0, s * 0.62, it.b, Darker(it.b, 0.45));
            cairo_fill(cr);
            // Rock bands on the underside.
            cairo_save(cr);
            IslandPath(cr, 0, 0, s, shape);
            cairo_clip(cr);
            for (int i = 1; i < 4; ++i) {
                cairo_move_to(cr, -s / 2, i * s * 0.13);
                cairo_curve_to(cr, -s * 0.2, i * s * 0.13 + s * 0.04, s * 0.2,
                               i * s * 0.13 - s * 0.03, s / 2, i * s * 0.13);
                SetColor(cr, Darker(it.b, 0.5), 0.3);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
            cairo_rectangle(cr, s * 0.1, -s * 0.1, s * 0.5, s * 0.8);
            // Shade for the right side, growing from clear to 0.4. The rectangle is larger than
            // the rock and the clip trims it.
            SetHorizontal(cr, s * 0.1, s * 0.45, it.b, Darker(it.b, 0.6), 0.0, 0.4);
            cairo_fill(cr);
            cairo_restore(cr);
            // A tree or two, then the grass cap.
            for (int k = 0; k < 2; ++k) {
                const double tx = d.Range(-0.3, 0.25) * s + k * s * 0.18;
                const double th = s * d.Range(0.14, 0.22);
                cairo_rectangle(cr, tx - s * 0.018, -s * 0.02 - th, s * 0.036, th);
                SetColor(cr, Darker(it.b, 0.3));
                cairo_fill(cr);
                Circle(cr, tx, -th - s * 0.04, s * 0.09);
                Circle(cr, tx + s * 0.06, -th + s * 0.01, s * 0.065);
                Circle(cr, tx - s * 0.06, -th + s * 0.0, s * 0.06);
                SetVertical(cr, -th - s * 0.14, -th + s * 0.07, Lighter(it.a, 0.25),
                            Darker(it.a, 0.25));
                cairo_fill(cr);
            }
            // The cap comes after the trees and covers the feet of their trunks.
            IslandGrassPath(cr, 0, 0, s);
            SetVertical(cr, -s * 0.06, s * 0.1, Lighter(it.a, 0.2), it.a);
            cairo_fill(cr);
            // A thin fall of water off the edge.
            cairo_rectangle(cr, s * 0.3, s * 0.05, s * 0.045, s * 0.75);
            // The water fades to nothing at 0.8 s below the island's line, so the fall ends
            // without an edge. That depth is also the reach given for islands.
            SetVertical(cr, 0, s * 0.8, Hex("#ffffff"), Hex("#bff0ff"), 0.9, 0.0);
            cairo_fill(cr);
            break;
        }
        case Drift::kSparkle:
            Glow(cr, 0, 0, s * 2.4, it.a, 0.45);
            SparklePath(cr, 0, 0, s);
            SetColor(cr, Lighter(it.a, 0.5));
            cairo_fill(cr);
            break;
        case Drift::kSnow:
            // Three flakes in ten become six-armed stars, and the rest are soft dots. Each arm is
            // 2 s long, with two short barbs starting at 1.2 s.
            if (d.Next() < 0.3) {
                for (int i = 0; i < 6; ++i) {
                    const double a = i * M_PI / 3;
                    cairo_move_to(cr, 0, 0);
                    cairo_line_to(cr, s * 2 * std::cos(a), s * 2 * std::sin(a));
                    cairo_move_to(cr, s * 1.2 * std::cos(a), s * 1.2 * std::sin(a));
                    cairo_line_to(cr, s * 1.2 * std::cos(a) + s * 0.6 * std::cos(a + 0.8),
                                  s * 1.2 * std::sin(a) + s * 0.6 * std::sin(a + 0.8));
                    cairo_move_to(cr, s * 1.2 * std::cos(a), s * 1.2 * std::sin(a));
                    cairo_line_to(cr, s * 1.2 * std::cos(a) + s * 0.6 * std::cos(a - 0.8),
                                  s * 1.2 * std::sin(a) + s * 0.6 * std::sin(a - 0.8));
                }
                SetColor(cr, it.a);
                cairo_set_line_width(cr, std::max(1.2, s * 0.3));
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            } else {
                Glow(cr, 0, 0, s * 1.8, it.a, 0.5);
                Circle(cr, 0, 0, s);
                SetColor(cr, it.a);
                cairo_fill(cr);
            }
            break;
        case Drift::kLantern: {
            // The glow uses the second, deeper colour and the paper the first, so the lantern is
            // brightest at the top of its body.
            Glow(cr, 0, 0, s * 3.5, it.b, 0.5);
            cairo_move_to(cr, -s * 0.55, -s * 0.7);
            cairo_curve_to(cr, -s * 0.55, -s * 0.95, s * 0.55, -s * 0.95, s * 0.55, -s * 0.7);
            cairo_line_to(cr, s * 0.4, s * 0.7);
            cairo_line_to(cr, -s * 0.4, s * 0.7);
            cairo_close_path(cr);
            SetVertical(cr, -s, s * 0.7, Lighter(it.a, 0.5), it.b);
            cairo_fill(cr);
            for (int i = -1; i <= 1; ++i) {
                // Three ribs follow the taper of the paper, from 0.25 s apart at the top to 0.2 s
                // at the bottom.
                cairo_move_to(cr, i * s * 0.25, -s * 0.85);
                cairo_line_to(cr, i * s * 0.2, s * 0.7);
            }
            SetColor(cr, Darker(it.b, 0.3), 0.35);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_rectangle(cr, -s * 0.4, s * 0.62, s * 0.8, s * 0.12);
            SetColor(cr, Darker(it.b, 0.45));
            cairo_fill(cr);
            Circle(cr, 0, s * 0.55, s * 0.14);
            SetColor(cr, {1, 1, 0.85});
            cairo_fill(cr);
            break;
        }
        case Drift::kAsteroid: {
            const int n = 9;
            std::vector<Pt> v;
            for (int i = 0; i < n; ++i) {
                const double a = i * 2 * M_PI / n;
                const double r = s * d.Range(0.75, 1.05);
                // Nine points round a circle with uneven radii, flattened to 85 percent in height.
                v.push_back({r * std::cos(a), r * std::sin(a) * 0.85});
            }
            auto mid = [&](int i, int j) {
                return Pt{
                    (v[static_cast<std::size_t>(i % n)].x + v[static_cast<std::size_t>(j % n)].x) /
                        2,
                    (v[static_cast<std::size_t>(i % n)].y + v[static_cast<std::size_t>(j % n)].y) /
                        2};
            };
            const Pt start = mid(0, 1);
            cairo_move_to(cr, start.x, start.y);
            for (int i = 1; i <= n; ++i) {
                const Pt c = v[static_cast<std::size_t>(i % n)];
                const Pt e = mid(i, i + 1);
                // Both control points lie on the corner itself and the curve runs from midpoint to
                // midpoint. That rounds the corners less than LumpPath does and keeps the rock
                // angular.
                cairo_curve_to(cr, c.x, c.y, c.x, c.y, e.x, e.y);
            }
            cairo_close_path(cr);
            cairo_pattern_t* g = cairo_pattern_create_radial(-s * 0.4, -s * 0.4, 0, 0, 0, s * 1.1);
            const Rgb la = Lighter(it.a, 0.2);
            cairo_pattern_add_color_stop_rgb(g, 0, la.r, la.g, la.b);
            cairo_pattern_add_color_stop_rgb(g, 1, it.b.r, it.b.g, it.b.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            for (int i = 0; i < 3; ++i) {
                const double cx = d.Range(-0.45, 0.45) * s, cy = d.Range(-0.4, 0.4) * s;
                const double r = d.Range(0.12, 0.24) * s;
                Circle(cr, cx, cy, r);
                SetColor(cr, Darker(it.b, 0.3), 0.45);
                cairo_fill(cr);
                cairo_new_sub_path(cr);
                // A light arc along the lower rim of each crater makes it look sunken.
                cairo_arc(cr, cx, cy, r, 0.2 * M_PI, 0.9 * M_PI);
                SetColor(cr, Lighter(it.a, 0.4), 0.5);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            break;
        }
        case Drift::kPlanet:
            Glow(cr, 0, 0, s * 1.8, it.a, 0.25);
            RingedPlanet(cr, 0, 0, s, it.a, it.b, Lighter(it.a, 0.5), d.Next() < 0.6,
                         d.Range(-0.5, 0.5));
            break;
        case Drift::kWind: {
            const double dir = d.Next() < 0.5 ? -1 : 1;
            // Mirrors the gust for half of the seeds. The stroke comes later within the same
            // transform, and a plain mirror does not change its width.
            cairo_scale(cr, dir, 1);
            cairo_move_to(cr, -s * 1.4, s * 0.2);
            cairo_curve_to(cr, -s * 0.6, -s * 0.15, s * 0.1, s * 0.3, s * 0.7, -s * 0.05);
            // The curl starts at the bottom of its circle, exactly where the curve above ends at
            // (0.7 s, -0.05 s). It then goes backwards through the right side and the top to
            // nearly the left.
            cairo_arc_negative(cr, s * 0.7, -s * 0.35, s * 0.3, M_PI / 2, -M_PI * 0.9);
            cairo_move_to(cr, -s * 1.0, s * 0.5);
            cairo_curve_to(cr, -s * 0.4, s * 0.35, 0, s * 0.6, s * 0.4, s * 0.45);
            SetColor(cr, it.a);
            cairo_set_line_width(cr, std::max(2.0, s * 0.07));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        }
        case Drift::kPetal:
            cairo_rotate(cr, d.Range(0, 2 * M_PI));
            // The squash follows the rotation in the code, so the petal is flattened along its own
            // axis and then turned as a whole.
            cairo_scale(cr, 1.0, 0.55);
            Circle(cr, 0, 0, s);
            SetVertical(cr, -s, s, it.b, it.a);
            cairo_fill(cr);
            break;
        case Drift::kBalloon: {
            // The outline is needed twice, for the fill and for the clip, and a fill consumes its
            // path. Keeping it in one place guarantees that the two agree.
            auto envelope = [&]() {
                cairo_move_to(cr, 0, s * 0.95);
                cairo_curve_to(cr, -s * 0.3, s * 0.65, -s, s * 0.15, -s, -s * 0.25);
                cairo_arc(cr, 0, -s * 0.25, s, M_PI, 2 * M_PI);
                cairo_curve_to(cr, s, s * 0.15, s * 0.3, s * 0.65, 0, s * 0.95);
                cairo_close_path(cr);
            };
            envelope();
            SetColor(cr, it.a);
            cairo_fill(cr);
            cairo_save(cr);
            envelope();
            cairo_clip(cr);
            // Steps of two leave every other panel in the base colour. Each stripe spans from i to
            // i + 1, bulges in the middle and comes together towards the top and bottom.
            for (int i = -3; i <= 3; i += 2) {
                cairo_move_to(cr, i * s * 0.2, s * 0.95);
                cairo_curve_to(cr, i * s * 0.45, 0, i * s * 0.45, -s * 0.9, i * s * 0.1, -s * 1.3);
                cairo_line_to(cr, (i + 1) * s * 0.1, -s * 1.3);
                cairo_curve_to(cr, (i + 1) * s * 0.45, -s * 0.9, (i + 1) * s * 0.45, 0,
                               (i + 1) * s * 0.2, s * 0.95);
                cairo_close_path(cr);
                SetColor(cr, it.b);
                cairo_fill(cr);
            }
            cairo_pattern_t* g =
                cairo_pattern_create_radial(-s * 0.4, -s * 0.6, 0, -s * 0.2, -s * 0.3, s * 1.4);
            // A single gradient gives both the highlight and the shadow: white near the upper
            // left, clear halfway and dark at the far rim.
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.45);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0.1, 0.25);
            cairo_rectangle(cr, -s * 1.2, -s * 1.4, s * 2.4, s * 2.6);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
            // Ropes and basket are drawn after the clip is lifted, as they hang below the
            // envelope. The basket ends at 1.44 s, within the reach of 1.6 s.
            cairo_move_to(cr, -s * 0.14, s * 0.9);
            cairo_line_to(cr, -s * 0.16, s * 1.2);
            cairo_move_to(cr, s * 0.14, s * 0.9);
            cairo_line_to(cr, s * 0.16, s * 1.2);
            SetColor(cr, Hex("#7a5a3a"));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            RoundedRect(cr, -s * 0.2, s * 1.18, s * 0.4, s * 0.26, 3);
            SetVertical(cr, s * 1.18, s * 1.44, Hex("#c89058"), Hex("#8a5a30"));
            cairo_fill(cr);
            break;
        }
        case Drift::kComet: {
            // Negative angles point upwards because y grows downwards. The range is about 29 to 52
            // degrees above the horizontal.
            const double a = d.Range(-0.9, -0.5);  // tail towards the upper right
            const double len = s * 13;
            const double ux = std::cos(a), uy = std::sin(a);
            // The tail is a triangle with its base across the head and its tip 13 sizes away. The
            // vector (-uy, ux) is at right angles to the tail, so the base is 2 s wide at any
            // angle.
            cairo_move_to(cr, -uy * s, ux * s);
            cairo_line_to(cr, ux * len, uy * len);
            cairo_line_to(cr, uy * s, -ux * s);
            cairo_close_path(cr);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, ux * len, uy * len);
            cairo_pattern_add_color_stop_rgba(g, 0, it.b.r, it.b.g, it.b.b, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, it.b.r, it.b.g, it.b.b, 0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            Glow(cr, 0, 0, s * 2.5, it.a, 0.7);
            Circle(cr, 0, 0, s * 0.7);
            SetColor(cr, kWhiteish);
            cairo_fill(cr);
            break;
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, it.alpha);
    cairo_restore(cr);
}

// Spreads the theme's drifting things over the three strips, a jittered
// row each so they never bunch up.
std::vector<Item> PlanDrifts(const Theme& t, unsigned seed) {
    // Planned once per stage and shared by the three strips. Were each strip to plan its own
    // items, nothing would continue across their edges.
    std::vector<Item> items;
    Dice d(seed);
    for (std::size_t k = 0; k < t.drifts.size(); ++k) {
        const DriftSpec& spec = t.drifts[k];
        // Each kind starts at its own random offset, so the rows of different kinds do not line
        // up.
        const double phase = d.Next();
        // The height given to each item: 12 clouds over 3840 pixels have rows of 320.
        const double row = kSlowPeriod / spec.count;
        for (int i = 0; i < spec.count; ++i) {
            Item it{};
            it.kind = spec.kind;
            it.size = DriftSize(spec.kind, d);
            it.reach = DriftReach(spec.kind, it.size);
            // The result may lie a little above 0 or below the end of the period. The wrapped
            // copies in PaintSlow bring such items back in at the other end.
            it.y = (i + phase + d.Range(-0.3, 0.3)) * row;
            // A negative margin lets a cloud's centre go past the picture's side by a fifth of its
            // width, 40 pixels for a cloud of 200. Other things stay inside by their reach, which
            // must not exceed half the width or the clamp below has no valid range.
            const double margin = spec.kind == Drift::kCloud ? -it.size * 0.2 : it.reach;
            // Alternate sides so a row's things do not stack on one lane.
            const double half = (i + static_cast<int>(k)) % 2 == 0 ? 0.0 : 0.5;
            // One half of the width and then the other: items alternate between x 0 to 360 and 360
            // to 720 before the clamp. Adding k to the count makes the next kind begin on the
            // other side.
            it.x = std::clamp(kW * (half + d.Range(0.0, 0.5)), margin, kW - margin);
            // The list position and the item number both go in, so items of one stage get
            // different seeds and therefore different shapes.
            it.seed = seed * 977u + static_cast<unsigned>(k * 131 + static_cast<std::size_t>(i));
            it.a = spec.a;
            it.b = spec.b;
            it.alpha = spec.alpha;
            items.push_back(it);
        }
    }
    // Big things first so the small ones stay visible.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& p, const Item& q) { return p.reach > q.reach; });
    return items;
}

// Paints the part [top, top + h) of the repeating slow picture. Everything is
// drawn once per period above and below as well, so a thing crossing a strip
// edge continues on the neighbouring strip.
void PaintSlow(cairo_t* cr, const std::vector<Item>& items, double top, double h) {
    // Moves the wanted part of the tall picture to the top of this texture. The shift is not
    // undone, so the context should be used for this one painting.
    cairo_translate(cr, 0, -top);
    for (const Item& it : items) {
        for (double wrap : {-kSlowPeriod, 0.0, kSlowPeriod}) {
            const double y = it.y + wrap;
            // Skips copies that cannot touch this strip. For the strip covering 0 to 1280, an item
            // at y 1300 with a reach of 60 starts at 1240 and is therefore drawn here as well as
            // on the strip below it.
            if (y + it.reach < top || y - it.reach > top + h) continue;
            Item copy = it;
            copy.y = y;
            DrawDrift(cr, copy);
        }
    }
}

// --- the near layer --------------------------------------------------------------------------

// A wavy edge that repeats exactly every kH, so the layer tiles.
struct Wave {
    double base = 0;
    // Strength and phase of each harmonic. The position in the array decides the number of waves,
    // so a[2] belongs to the one with three waves per picture.
    double a[4] = {};
    double ph[4] = {};
    double At(double y) const {
        // Whole numbers of waves per kH are what makes the value at y + kH equal the one at y. A
        // fraction here would leave a step in the edge where the layer repeats.
        static constexpr int kHarmonics[4] = {1, 2, 3, 5};
        double v = base;
        for (int i = 0; i < 4; ++i) v += a[i] * std::sin(2 * M_PI * kHarmonics[i] * y / kH + ph[i]);
        return v;
    }
};

// The four shares add up to 1, so the wave cannot leave the range from lo to hi. For 20 to 31 the
// base is 25.5 and the strengths total 5.5.
Wave MakeWave(Dice& d, double lo, double hi) {
    Wave w;
    w.base = (lo + hi) / 2;
    const double amp = (hi - lo) / 2;
    const double share[4] = {0.35, 0.3, 0.2, 0.15};
    for (int i = 0; i < 4; ++i) {
        w.a[i] = amp * share[i];
        w.ph[i] = d.Range(0, 2 * M_PI);
    }
    return w;
}

// The shape goes 40 pixels above and below the layer and 20 to its left, so its closing edges lie
// outside the picture.
void WavePath(cairo_t* cr, const Wave& w) {
    cairo_move_to(cr, -20, -40);
    for (double y = -40; y <= kH + 40; y += 6) cairo_line_to(cr, w.At(y), y);
    cairo_line_to(cr, -20, kH + 40);
    cairo_close_path(cr);
}

// Scale and shift give a line that follows the edge at another distance, such as the light that
// runs 5 pixels inside the crystal rock.
void WaveLine(cairo_t* cr, const Wave& w, double scale = 1.0, double shift = 0.0) {
    cairo_move_to(cr, w.At(-40) * scale + shift, -40);
    for (double y = -40; y <= kH + 40; y += 6) cairo_line_to(cr, w.At(y) * scale + shift, y);
}

// Runs fn at y, and again a period above and below, for things that may cross
// the layer's top or bottom edge.
template <typename Fn>
void Tiled(Fn&& fn) {
    // The callback must add wrap to each y it uses. It must not take fresh numbers from the shared
    // Dice, or the three copies would differ and the layer would not join up. Callers draw their
    // numbers beforehand or reseed a Dice for each thing.
    for (double wrap : {-kH, 0.0, kH}) fn(wrap);
}

struct Puff {
    double x, y, r;
};

// Puffs stacked up the edge: outlines first, then fills, so only the outer
// outline of the heap shows.
void PuffColumn(cairo_t* cr, const std::vector<Puff>& puffs, Rgb top, Rgb bottom, double ink) {
    Tiled([&](double wrap) {
        for (const Puff& p : puffs) Circle(cr, p.x, p.y + wrap, p.r + ink / 2);
    });
    SetColor(cr, palette::kInk);
    cairo_fill(cr);
    Tiled([&](double wrap) {
        for (const Puff& p : puffs) {
            Circle(cr, p.x, p.y + wrap, p.r - ink / 2);
            // Each puff is filled on its own so that it gets its own gradient. Later puffs overlap
            // earlier ones.
            SetVertical(cr, p.y + wrap - p.r, p.y + wrap + p.r, top, bottom);
            cairo_fill(cr);
        }
    });
}

std::vector<Puff> PlanPuffs(Dice& d, int n, double xLo, double xHi, double rLo, double rHi) {
    std::vector<Puff> puffs;
    // Puffs are kH / n apart, 64 pixels for 20 of them, and each moves by up to a fifth of that.
    // The random start keeps two heaps in one picture from lining up.
    const double y0 = d.Range(0, kH / n);
    for (int i = 0; i < n; ++i) {
        Puff p{d.Range(xLo, xHi), y0 + i * kH / n + d.Range(-0.2, 0.2) * kH / n, d.Range(rLo, rHi)};
        // Shrinks a puff that would come closer than 2 pixels to the lane side. One at x = 6 with
        // a radius of 34 is cut to 32, and its outline then ends at 39.5.
        p.r = std::min(p.r, kEdge - 2 - p.x);
        puffs.push_back(p);
    }
    return puffs;
}

void Flower(cairo_t* cr, double cx, double cy, double r, Rgb petal, Rgb heart) {
    // Five petals around the centre, the first pointing up. They are inked with all their
    // overlaps, and the heart drawn on top hides the lines in the middle.
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        Circle(cr, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.75);
    }
    FillStroke(cr, petal, palette::kInk, 1.5);
    Circle(cr, cx, cy, r * 0.55);
    FillStroke(cr, heart, palette::kInk, 1.2);
}

void EdgeHedge(cairo_t* cr, const Theme& t, Dice& d) {
    // Two heaps: a darker one behind with larger puffs that reach further out, and a lighter one
    // in front that is denser and closer to the side. The order of the two PuffColumn calls below
    // puts the light one on top.
    const auto back = PlanPuffs(d, 20, -6, 6, 26, 34);
    const auto front = PlanPuffs(d, 28, -10, 4, 18, 27);
    PuffColumn(cr, back, Mix(t.edgeLight, t.edgeDark, 0.55), Darker(t.edgeDark, 0.25), 3);
    PuffColumn(cr, front, Lighter(t.edgeLight, 0.15), t.edgeDark, 3);
    std::vector<unsigned> flowers;
    // Which puffs carry a flower is settled here, ahead of the tiled drawing, so all three copies
    // agree.
    for (std::size_t i = 0; i < front.size(); ++i) flowers.push_back(d.Next() < 0.45 ? 1u : 0u);
    Tiled([&](double wrap) {
        for (std::size_t i = 0; i < front.size(); ++i) {
            const Puff& p = front[i];
            // A leafy highlight on each puff.
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x, p.y + wrap, p.r * 0.65, 1.1 * M_PI, 1.6 * M_PI);
            SetColor(cr, Lighter(t.edgeLight, 0.5), 0.7);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            if (flowers[i]) {
                // Holds the flower's centre 8 pixels inside the limit. Its petals reach 4.5 * 1.75
                // = 7.9 from there, so they just fit.
                const double fx = std::min(p.x + p.r * 0.45, kEdge - 8);
                Flower(cr, fx, p.y + wrap - p.r * 0.1, 4.5, i % 2 == 0 ? t.accentA : kWhiteish,
                       t.accentB);
            }
        }
    });
}

void EdgeTrunk(cairo_t* cr, const Theme& t, Dice& d) {
    // The trunk's right edge wanders between x 20 and 31. The same wave guides the fill, the clip,
    // the grooves and the outline, which keeps them together.
    const Wave edge = MakeWave(d, 20, 31);
    WavePath(cr, edge);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 32, 0);
    const Rgb mid = t.edgeLight, dark = t.edgeDark, rim = Mix(t.edgeLight, t.edgeDark, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 0, dark.r, dark.g, dark.b);
    // Lightest a little past the middle and darker at both sides, so the flat shape looks round.
    cairo_pattern_add_color_stop_rgb(g, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bark grooves follow the trunk's shape.
    cairo_save(cr);
    WavePath(cr, edge);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        Wave groove = MakeWave(d, -3, 3);
        // The three grooves lie at 25, 50 and 75 percent of the trunk's width and so follow its
        // curves.
        const double f = 0.25 + 0.25 * i;
        cairo_move_to(cr, edge.At(-40) * f + groove.At(-40), -40);
        // The groove's own wobble is read at three times the speed. It still completes whole waves
        // over the layer's height, so the grooves join at the top and bottom.
        for (double y = -40; y <= kH + 40; y += 6)
            cairo_line_to(cr, edge.At(y) * f + groove.At(y * 3), y);
        SetColor(cr, Darker(dark, 0.3), 0.5);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    WaveLine(cr, edge);
    Ink(cr, kInkWidth);
    // Knots and bracket fungus.
    struct Mark {
        double y;
        bool fungus;
    };
    std::vector<Mark> marks;
    // Seven marks, one in each seventh of the height. The second and the fifth are fungus and the
    // others are knots.
    for (int i = 0; i < 7; ++i) marks.push_back({(i + d.Range(0.2, 0.8)) * kH / 7, i % 3 == 1});
    Tiled([&](double wrap) {
        for (const Mark& m : marks) {
            const double y = m.y + wrap;
            // Read at the unwrapped y. The edge repeats after each period, so the value fits all
            // three copies.
            const double x = edge.At(m.y);
            if (m.fungus) {
                // Two half discs 12 pixels apart, the lower one smaller and lighter, growing out
                // of the trunk's edge.
                for (int k = 0; k < 2; ++k) {
                    const double fy = y + k * 12;
                    const double fw = 9 - k * 2;
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, x, fy, fw, -M_PI / 2, M_PI / 2);
                    cairo_close_path(cr);
                    FillStroke(cr, k == 0 ? t.accentB : Lighter(t.accentB, 0.3), palette::kInk, 2);
                }
            } else {
                cairo_save(cr);
                // Knots sit halfway between the side and the edge. The ellipse comes from a
                // squashed circle, and the restore before the painting keeps the outline evenly
                // thick.
                cairo_translate(cr, x * 0.5, y);
                cairo_scale(cr, 0.6, 1.0);
                Circle(cr, 0, 0, 9);
                cairo_restore(cr);
                FillStroke(cr, Darker(dark, 0.15), palette::kInk, 2);
                cairo_save(cr);
                cairo_translate(cr, x * 0.5, y);
                cairo_scale(cr, 0.6, 1.0);
                Circle(cr, 0, 0, 4.5);
                cairo_restore(cr);
                SetColor(cr, Darker(dark, 0.45));
                cairo_fill(cr);
            }
        }
    });
    // A vine winding up the trunk.
    Wave vine;
    vine.base = 14;
    // This slot is the harmonic with three waves, so the vine swings three times over the height,
    // between x 2 and 26. The other strengths stay zero.
    vine.a[2] = 12;
    vine.ph[2] = d.Range(0, 2 * M_PI);
    WaveLine(cr, vine);
    // A wide ink line with a narrower coloured one over it gives the vine an outline of 1.75
    // pixels on each side.
    Ink(cr, 7);
    WaveLine(cr, vine);
    SetColor(cr, t.accentA);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    std::vector<double> leaves;
    for (int i = 0; i < 18; ++i) leaves.push_back((i + d.Range(0.2, 0.8)) * kH / 18);
    Tiled([&](double wrap) {
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            const double y = leaves[i];
            const double x = vine.At(y);
            cairo_save(cr);
            cairo_translate(cr, x, y + wrap);
            // The leaf is drawn pointing up and turned left by 126 or 52 degrees. The leaves
            // therefore alternate between hanging and rising but point away from the lanes.
            cairo_rotate(cr, i % 2 == 0 ? -2.2 : -0.9);
            const double s = 9.5;
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, s * 0.9, -s * 0.4, s * 0.8, -s * 1.6, 0, -s * 2);
            cairo_curve_to(cr, -s * 0.8, -s * 1.6, -s * 0.9, -s * 0.4, 0, 0);
            cairo_close_path(cr);
            cairo_restore(cr);
            FillStroke(cr, Lighter(t.accentA, 0.15), palette::kInk, 1.8);
        }
    });
}

// Snow lying on a ledge from x0 to x1, dripping over its front.
void SnowCap(cairo_t* cr, double x0, double x1, double y, Dice& d) {
    // The caller's Dice decides the drips, so it should be one reseeded for this ledge, as
    // EdgeRock and EdgeIce do. The cap begins 5 pixels above y and covers the ledge's upper edge.
    cairo_move_to(cr, x0, y - 5);
    cairo_line_to(cr, x1 - 5, y - 5);
    // A half circle of radius 6 rounds the front from the top of the snow to its lower edge,
    // ending one pixel beyond x1.
    cairo_arc(cr, x1 - 5, y + 1, 6, -M_PI / 2, M_PI / 2);
    // Works back from the front to the side in uneven steps, one drip per step. It stops within 6
    // pixels of x0, and the line after the loop closes what is left.
    for (double x = x1 - 5; x > x0 + 6;) {
        const double step = d.Range(6, 10);
        const double drip = d.Range(2, 7);
        cairo_curve_to(cr, x - step * 0.2, y + 7 + drip, x - step * 0.8, y + 7 + drip, x - step,
                       y + 7);
        x -= step;
    }
    cairo_line_to(cr, x0, y + 7);
    cairo_close_path(cr);
    FillStroke(cr, kWhiteish, palette::kInk, 2);
}

void EdgeRock(cairo_t* cr, const Theme& t, Dice& d) {
    // Shadow behind the stones, seen through the gaps.
    cairo_rectangle(cr, -20, -20, 26, kH + 40);
    SetColor(cr, Darker(t.edgeDark, 0.45));
    cairo_fill(cr);
    struct Stone {
        double y, h, w;
    };
    std::vector<Stone> stones;
    std::vector<double> raw;
    // These are weights, not heights. They are divided by their total below so that the twelve
    // stones fill exactly one period and the wrapped copies continue without a gap. With a total
    // of 12, a weight of 1.2 gives 128 pixels.
    for (int i = 0; i < 12; ++i) raw.push_back(d.Range(0.6, 1.4));
    double total = 0;
    for (double r : raw) total += r;
    // The pile may start up to 100 pixels down. The copy drawn one period higher fills the space
    // above it.
    double y = d.Range(0, 100);
    for (double r : raw) {
        const double sh = r / total * kH;
        stones.push_back({y, sh, d.Range(28, 37)});
        y += sh;
    }
    Tiled([&](double wrap) {
        for (const Stone& s : stones) {
            // Leaves 2 pixels free above and below each stone, so the dark backing shows as a
            // joint 4 pixels high.
            const double sy = s.y + wrap + 2;
            const double sh = s.h - 4;
            // The stone starts 16 pixels left of the picture, which hides its rounded left
            // corners.
            Blob(cr, -16, sy, s.w + 16, sh, 13, t.edgeLight, t.edgeDark, palette::kInk, 3);
            Shine(cr, -16, sy, s.w + 16, sh, 13, 0.25);
            // A crack or two.
            Dice c(static_cast<unsigned>(s.y * 7));
            // The Dice for the crack is seeded from the stone's unwrapped place, so the three
            // copies of a stone crack in the same way.
            cairo_move_to(cr, s.w - 6, sy + sh * c.Range(0.3, 0.6));
            cairo_rel_line_to(cr, -c.Range(6, 12), c.Range(3, 8));
            cairo_rel_line_to(cr, -c.Range(4, 8), -c.Range(0, 6));
            Ink(cr, 1.6, Darker(t.edgeDark, 0.4), 0.8);
        }
    });
    Tiled([&](double wrap) {
        // A second pass, after all the stones, because moss, grass, snow and roots reach over the
        // neighbouring stones and would otherwise be covered by them.
        for (std::size_t i = 0; i < stones.size(); ++i) {
            const Stone& s = stones[i];
            const double top = s.y + wrap + 2;
            Dice c(static_cast<unsigned>(s.y * 13 + 5));
            switch (t.rockDeco) {
                case RockDeco::kMoss: {
                    // The break leaves the switch, not the loop, so every other stone simply stays
                    // bare.
                    if (i % 2 == 1) break;
                    cairo_move_to(cr, -4, top - 2);
                    cairo_line_to(cr, s.w - 6, top - 2);
                    cairo_curve_to(cr, s.w + 2, top, s.w, top + 12, s.w - 6, top + 10);
                    // Goes back from the front in steps of 7, hanging one uneven tuft per step.
                    // The depths come from the stone's own Dice.
                    for (double mx = s.w - 10; mx > -4; mx -= 7)
                        cairo_curve_to(cr, mx + 2, top + 14 + c.Range(0, 8), mx - 3,
                                       top + 12 + c.Range(0, 8), mx - 5, top + 8);
                    cairo_close_path(cr);
                    FillStroke(cr, t.accentA, palette::kInk, 2);
                    break;
                }
                case RockDeco::kDryGrass: {
                    if (i % 2 == 0) break;
                    for (int k = 0; k < 4; ++k) {
                        // Four blades set back from the front edge in steps of 5 pixels, each with
                        // its own height and lean. They take the two accent colours in turn.
                        const double bx = s.w - 8 - k * 5;
                        const double bh = c.Range(12, 22);
                        cairo_move_to(cr, bx - 2.5, top + 3);
                        cairo_line_to(cr, bx + c.Range(-4, 4), top - bh);
                        cairo_line_to(cr, bx + 2.5, top + 3);
                        cairo_close_path(cr);
                        FillStroke(cr, k % 2 == 0 ? t.accentA : t.accentB, palette::kInk, 1.5);
                    }
                    break;
                }
                case RockDeco::kPines: {
                    // Snow on every stone, a hardy pine on some.
                    SnowCap(cr, -10, s.w - 2, top, c);
                    if (i % 3 != 0) break;
                    const double px = s.w - 17, ph = c.Range(40, 56);
                    // Starts an empty path, so the three tiers below are painted on their own.
                    cairo_new_path(cr);
                    for (int k = 0; k < 3; ++k) {
                        const double ty = top - ph + k * ph * 0.26;
                        const double tw = 14 + k * 6;
                        cairo_move_to(cr, px, ty);
                        // The right-hand tip of a tier is cut back to one pixel inside the limit,
                        // so the tree stays out of the lanes even on a wide stone.
                        cairo_line_to(cr, std::min(px + tw / 2, kEdge - 1), ty + ph * 0.42);
                        cairo_line_to(cr, px - tw / 2, ty + ph * 0.42);
                        cairo_close_path(cr);
                    }
                    FillStroke(cr, t.accentA, palette::kInk, 2);
                    cairo_rectangle(cr, px - 2, top - ph * 0.2, 4, ph * 0.2);
                    FillStroke(cr, Hex("#6a4a2e"), palette::kInk, 1.5);
                    break;
                }
                case RockDeco::kGrassRoots: {
                    // Roots hanging below, grass on top.
                    const double bottom = s.y + wrap + s.h - 3;
                    // Three roots on stones with an even number and none on the others. The drawn
                    // lengths carry them below the stone, over the next one.
                    for (int k = 0; k < (i % 2 == 0 ? 3 : 0); ++k) {
                        const double rx = 4 + k * 9 + c.Range(-2, 2);
                        const double len = c.Range(14, 30);
                        cairo_move_to(cr, rx, bottom - 4);
                        cairo_curve_to(cr, rx + 5, bottom + len * 0.3, rx - 5, bottom + len * 0.6,
                                       rx + 2, bottom + len);
                        Ink(cr, 4.5);
                        // The same curve is traced twice because the ink stroke consumed it. The
                        // thinner line on top leaves an outline of 1.25 pixels on each side.
                        cairo_move_to(cr, rx, bottom - 4);
                        cairo_curve_to(cr, rx + 5, bottom + len * 0.3, rx - 5, bottom + len * 0.6,
                                       rx + 2, bottom + len);
                        SetColor(cr, t.accentB);
                        cairo_set_line_width(cr, 2);
                        cairo_stroke(cr);
                    }
                    cairo_move_to(cr, -6, top + 8);
                    cairo_line_to(cr, -6, top - 2);
                    // Zigzag blades along the top, one for each 6 pixels. The curve after the loop
                    // rounds the front and brings the turf back underneath.
                    for (double gx = -2; gx < s.w; gx += 6) {
                        cairo_line_to(cr, gx, top - c.Range(4, 9));
                        cairo_line_to(cr, gx + 3, top - 1);
                    }
                    cairo_curve_to(cr, s.w + 1, top, s.w + 1, top + 8, s.w - 4, top + 9);
                    cairo_close_path(cr);
                    FillStroke(cr, t.accentA, palette::kInk, 2);
                    break;
                }
            }
        }
    });
}

void EdgeIce(cairo_t* cr, const Theme& t, Dice& d) {
    cairo_rectangle(cr, -20, -20, 24, kH + 40);
    SetColor(cr, Darker(t.edgeDark, 0.35));
    cairo_fill(cr);
    struct Block {
        // r1, r2 and r3 are how far the block reaches to the right near its top, just above its
        // middle and near its bottom. Together they give it a broken, angular front.
        double y, h, r1, r2, r3;
    };
    std::vector<Block> blocks;
    std::vector<double> raw;
    // As with the stones, these are weights scaled to fill one period exactly, here for ten
    // blocks.
    for (int i = 0; i < 10; ++i) raw.push_back(d.Range(0.6, 1.4));
    double total = 0;
    for (double r : raw) total += r;
    double y = d.Range(0, 100);
    for (double r : raw) {
        const double bh = r / total * kH;
        blocks.push_back({y, bh, d.Range(24, 36), d.Range(30, 38), d.Range(22, 34)});
        y += bh;
    }
    Tiled([&](double wrap) {
        for (const Block& b : blocks) {
            const double top = b.y + wrap + 2, bot = b.y + wrap + b.h - 2;
            // The size of the cut corners, limited on low blocks: one 70 high gets 14, and from 80
            // up it is 16.
            const double c = std::min(16.0, b.h * 0.2);
            const double midY = top + (bot - top) * 0.45;
            // The block begins 20 pixels left of the picture, so the ink along that side is out of
            // sight.
            cairo_move_to(cr, -20, top);
            cairo_line_to(cr, b.r1 - 6, top);
            cairo_line_to(cr, b.r1, top + c);
            cairo_line_to(cr, b.r2, midY);
            cairo_line_to(cr, b.r3, bot - c);
            cairo_line_to(cr, b.r3 - 8, bot);
            cairo_line_to(cr, -20, bot);
            cairo_close_path(cr);
            SetVertical(cr, top, bot, t.edgeLight, t.edgeDark);
            cairo_fill_preserve(cr);
            Ink(cr, 3);
            // Facets catching the light.
            cairo_move_to(cr, b.r1, top + c);
            cairo_line_to(cr, b.r2, midY);
            cairo_line_to(cr, b.r2 * 0.45, midY - (midY - top) * 0.2);
            cairo_close_path(cr);
            SetColor(cr, t.accentA, 0.45);
            cairo_fill(cr);
            cairo_move_to(cr, b.r2, midY);
            cairo_line_to(cr, b.r3, bot - c);
            cairo_line_to(cr, b.r3 * 0.4, bot - c * 1.5);
            cairo_close_path(cr);
            SetColor(cr, t.edgeDark, 0.35);
            cairo_fill(cr);
            cairo_move_to(cr, 6, top + 10);
            cairo_line_to(cr, 6, bot - 14);
            SetColor(cr, kWhiteish, 0.5);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    });
    Tiled([&](double wrap) {
        // Snow and icicles need their own pass after all the blocks, because the icicles hang over
        // the block below.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            // Reseeded for each block so that the wrapped copies match. Snow, icicles and glint
            // draw from it in turn, so a change to the snow cap also changes the other two.
            Dice c(static_cast<unsigned>(b.y * 11 + 3));
            const double top = b.y + wrap + 2, bot = b.y + wrap + b.h - 2;
            // Snow cap.
            SnowCap(cr, -10, b.r1 - 2, top, c);
            // Icicles.
            for (int k = 0; k < 3; ++k) {
                // Roots are 8 pixels apart, shifted by up to 2, and each icicle is 7 wide where it
                // starts. It begins one pixel inside the block so that no gap shows.
                const double ix = 5 + k * 8 + c.Range(-2, 2);
                const double len = c.Range(10, 24);
                cairo_move_to(cr, ix - 3.5, bot - 1);
                cairo_line_to(cr, ix + 3.5, bot - 1);
                cairo_line_to(cr, ix, bot + len);
                cairo_close_path(cr);
                FillStroke(cr, Lighter(t.edgeLight, 0.4), palette::kInk, 1.5);
            }
            if (i % 2 == 0) {
                const double gy = top + (bot - top) * c.Range(0.3, 0.7);
                Glow(cr, b.r2 * 0.5, gy, 12, t.accentB, 0.5);
                SparklePath(cr, b.r2 * 0.5, gy, 6);
                SetColor(cr, kWhiteish);
                cairo_fill(cr);
            }
        }
    });
}

void EdgeCloud(cairo_t* cr, const Theme& t, Dice& d) {
    // Built like the hedge from two heaps, with fewer puffs. The rear heap is in the second accent
    // colour, which sets the front one off against it.
    const auto back = PlanPuffs(d, 16, -4, 8, 26, 34);
    const auto front = PlanPuffs(d, 22, -12, 2, 20, 30);
    PuffColumn(cr, back, Mix(t.edgeLight, t.accentB, 0.45), t.accentB, 3);
    PuffColumn(cr, front, t.edgeLight, t.edgeDark, 3);
    Tiled([&](double wrap) {
        for (const Puff& p : front) {
            cairo_new_sub_path(cr);
            // An arc inside each front puff along its upper side, running from the left to a
            // little right of the top. It gives the cloud its lit rim.
            cairo_arc(cr, p.x, p.y + wrap, p.r * 0.68, 1.15 * M_PI, 1.7 * M_PI);
            SetColor(cr, t.accentA, 0.9);
            cairo_set_line_width(cr, 3.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    });
}

void EdgeCrystal(cairo_t* cr, const Theme& t, Dice& d) {
    // The rock's edge moves between x 18 and 30. The crystals below are rooted on the same wave.
    const Wave edge = MakeWave(d, 18, 30);
    WavePath(cr, edge);
    SetHorizontal(cr, 0, 32, t.edgeDark, t.edgeLight);
    cairo_fill(cr);
    cairo_save(cr);
    WavePath(cr, edge);
    cairo_clip(cr);
    for (int i = 0; i < 40; ++i) {
        // One speck in each fortieth of the height, so they are spread evenly. They keep to x 18
        // or less, and the clip cuts any that cross the edge.
        const double y = (i + d.Range(0, 1)) * kH / 40;
        Circle(cr, d.Range(2, 18), y, d.Range(1.5, 3.5));
        SetColor(cr, Darker(t.edgeDark, 0.3), 0.6);
        cairo_fill(cr);
    }
    // Moonlight along the rim.
    WaveLine(cr, edge, 1.0, -5);
    SetColor(cr, Lighter(t.edgeLight, 0.35), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    WaveLine(cr, edge);
    Ink(cr, kInkWidth);
    struct Shard {
        double y, angle, len, width;
        bool second;
    };
    std::vector<Shard> shards;
    for (int i = 0; i < 12; ++i) {
        const double y = (i + d.Range(0.2, 0.8)) * kH / 12;
        // Each cluster has 2 or 3 shards. The first and third use one accent colour and the second
        // the other.
        const int n = 2 + static_cast<int>(d.Next() * 2);
        for (int k = 0; k < n; ++k)
            shards.push_back({y + k * d.Range(6, 14), -M_PI / 2 + d.Range(-0.2, 0.45),
                              d.Range(30, 52), d.Range(11, 15), k % 2 == 1});
    }
    Tiled([&](double wrap) {
        for (const Shard& s : shards) {
            // The glows of all the shards come first. If they were mixed in with the drawing, the
            // light of one would wash over its neighbour.
            const double bx = edge.At(s.y) - 5, by = s.y + wrap;
            if (!s.second) Glow(cr, bx, by - 14, 30, t.accentA, 0.18);
        }
        for (const Shard& s : shards) {
            const double ux = std::cos(s.angle), uy = std::sin(s.angle);
            const double len = s.len;
            // This vector is at right angles to the shard's axis, and hw is half its width. All
            // the corners below are built from these two directions.
            const double nx = -uy, ny = ux, hw = s.width / 2;
            // Keep the whole crystal, outline included, clear of the lanes.
            const double reach = std::max(std::abs(nx) * hw + std::max(ux, 0.0) * len, ux * len);
            // Moves the root to the left when the shard would reach beyond 3 pixels inside the
            // limit. A straight one 14 wide reaches 7, so its root may be at up to 30. One leaning
            // by 0.45 radians, 52 long and 15 wide, reaches about 29.4 and is moved back to 7.6.
            const double bx = std::min(edge.At(s.y) - 5, kEdge - 3 - reach), by = s.y + wrap;
            // The place where the sides end and the point begins. A shard 40 long and 12 wide has
            // straight sides up to 30.4.
            const double shoulder = len - s.width * 0.8;
            const Rgb c = s.second ? t.accentB : t.accentA;
            cairo_move_to(cr, bx - nx * hw, by - ny * hw);
            cairo_line_to(cr, bx - nx * hw + ux * shoulder, by - ny * hw + uy * shoulder);
            cairo_line_to(cr, bx + ux * len, by + uy * len);
            cairo_line_to(cr, bx + nx * hw + ux * shoulder, by + ny * hw + uy * shoulder);
            cairo_line_to(cr, bx + nx * hw, by + ny * hw);
            cairo_close_path(cr);
            cairo_pattern_t* g = cairo_pattern_create_linear(bx, by, bx + ux * len, by + uy * len);
            cairo_pattern_add_color_stop_rgb(g, 0, Darker(c, 0.35).r, Darker(c, 0.35).g,
                                             Darker(c, 0.35).b);
            cairo_pattern_add_color_stop_rgb(g, 1, Lighter(c, 0.55).r, Lighter(c, 0.55).g,
                                             Lighter(c, 0.55).b);
            cairo_set_source(cr, g);
            // Keeps the outline for the ink stroke that follows.
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            Ink(cr, 2.2);
            // One face in shade.
            cairo_move_to(cr, bx, by);
            // Darkens the half on the positive side of the axis, the right-hand one. It is one
            // pixel narrower than the shard, so the ink there stays clear.
            cairo_line_to(cr, bx + ux * shoulder, by + uy * shoulder);
            cairo_line_to(cr, bx + ux * len, by + uy * len);
            cairo_line_to(cr, bx + nx * (hw - 1) + ux * shoulder,
                          by + ny * (hw - 1) + uy * shoulder);
            cairo_line_to(cr, bx + nx * (hw - 1), by + ny * (hw - 1));
            cairo_close_path(cr);
            SetColor(cr, Darker(c, 0.5), 0.3);
            cairo_fill(cr);
            cairo_move_to(cr, bx - nx * hw * 0.4 + ux * len * 0.2,
                          by - ny * hw * 0.4 + uy * len * 0.2);
            cairo_line_to(cr, bx - nx * hw * 0.4 + ux * shoulder * 0.85,
                          by - ny * hw * 0.4 + uy * shoulder * 0.85);
            SetColor(cr, kWhiteish, 0.7);
            cairo_set_line_width(cr, 2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    });
}

void EdgeStrut(cairo_t* cr, const Theme& t, Dice& d) {
    const Rgb metalDark = t.edgeDark, metal = t.edgeLight;
    // Lattice between the rails; 80 divides kH, so the pattern repeats.
    for (double y = -80; y <= kH + 80; y += 80) {
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, 30, y + 40);
        cairo_line_to(cr, 10, y + 80);
    }
    // The ink lies under the metal, so the lattice has to be traced a second time for the narrower
    // stroke.
    Ink(cr, 6.5);
    for (double y = -80; y <= kH + 80; y += 80) {
        cairo_move_to(cr, 10, y);
        cairo_line_to(cr, 30, y + 40);
        cairo_line_to(cr, 10, y + 80);
    }
    SetColor(cr, Mix(metal, metalDark, 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The rails are painted over the lattice and cover its corners at x 10 and 30: they span 2 to
    // 11 and 28 to 37.
    for (double rx : {2.0, 28.0}) {
        cairo_rectangle(cr, rx, -20, 9, kH + 40);
        SetHorizontal(cr, rx, rx + 9, metal, metalDark);
        cairo_fill_preserve(cr);
        Ink(cr, 2.5);
    }
    // Plates every 160 pixels, a divisor of the layer's height. The ones at y 0 and at 1280 are
    // each cut in half, and the halves make one plate when the layer repeats.
    for (double y = 0; y <= kH; y += 160) {
        RoundedRect(cr, 0, y - 5, 39, 10, 3);
        SetVertical(cr, y - 5, y + 5, Lighter(metal, 0.3), metalDark);
        cairo_fill_preserve(cr);
        Ink(cr, 2);
        for (double bx : {6.0, 32.0}) {
            Circle(cr, bx, y, 1.8);
            SetColor(cr, Darker(metalDark, 0.3));
            cairo_fill(cr);
        }
    }
    struct Module {
        // One module per third of the height. It starts at most halfway into its third and is at
        // most 150 high, so it ends by 363 of 427 pixels and does not run into the next one.
        double y, h;
        int windows;
    };
    std::vector<Module> modules;
    for (int i = 0; i < 3; ++i)
        modules.push_back({(i + d.Range(0.1, 0.5)) * kH / 3, d.Range(90, 150),
                           2 + static_cast<int>(d.Next() * 2)});
    std::vector<double> lights;
    for (int i = 0; i < 8; ++i) lights.push_back((i + d.Range(0.2, 0.8)) * kH / 8);
    Tiled([&](double wrap) {
        for (const Module& m : modules) {
            const double y = m.y + wrap;
            Blob(cr, -8, y, 46, m.h, 8, Lighter(metal, 0.2), metalDark, palette::kInk, 3);
            // Seams between the panels every 26 pixels, ending before the module's lower edge.
            // They are gathered into one path and stroked once.
            for (double py = y + 14; py < y + m.h - 8; py += 26) {
                cairo_move_to(cr, -4, py);
                cairo_line_to(cr, 34, py);
            }
            SetColor(cr, Darker(metalDark, 0.2), 0.4);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            // Windows divide the height evenly. In a module 120 high with two windows their
            // centres lie at 40 and 80.
            const double gap = m.h / (m.windows + 1);
            for (int k = 1; k <= m.windows; ++k) {
                const double wy = y + k * gap;
                Glow(cr, 18, wy, 20, t.accentB, 0.35);
                RoundedRect(cr, 8, wy - 7, 20, 14, 5);
                SetVertical(cr, wy - 7, wy + 7, Lighter(t.accentB, 0.6), t.accentB);
                cairo_fill_preserve(cr);
                Ink(cr, 2);
            }
        }
        // The lamps come after the modules so that they stay visible in front of them. Their
        // colours alternate down the strut, and each has its own eighth of the height.
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const double y = lights[i] + wrap;
            const Rgb c = i % 2 == 0 ? t.accentA : t.accentB;
            Glow(cr, 30, y, 11, c, 0.5);
            Circle(cr, 30, y, 3.5);
            FillStroke(cr, Lighter(c, 0.4), palette::kInk, 1.5);
        }
    });
}

// Draws the scenery for the left side, growing from x = 0 towards the lanes. PaintFront mirrors
// the context for the right, so no edge painter needs to know its side.
void PaintEdge(cairo_t* cr, const Theme& t, unsigned seed) {
    Dice d(seed);
    switch (t.edge) {
        case Edge::kHedge:
            EdgeHedge(cr, t, d);
            break;
        case Edge::kTrunk:
            EdgeTrunk(cr, t, d);
            break;
        case Edge::kRock:
            EdgeRock(cr, t, d);
            break;
        case Edge::kIce:
            EdgeIce(cr, t, d);
            break;
        case Edge::kCloud:
            EdgeCloud(cr, t, d);
            break;
        case Edge::kCrystal:
            EdgeCrystal(cr, t, d);
            break;
        case Edge::kStrut:
            EdgeStrut(cr, t, d);
            break;
    }
}

void PaintFront(cairo_t* cr, const Theme& t, unsigned seed, double w) {
    // A faint shade where the scenery meets the lanes, so the edges read as near.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        // Turns x into w - x, so that the scenery grows inwards from the right. The save and
        // restore around each side keep this from the other side and from the specks.
        if (side == 1) {
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        // A strip from x 34 to 74 that starts partly under the scenery and fades from 0.2 to
        // nothing. It is painted first, so the scenery covers its inner part.
        cairo_rectangle(cr, kEdge - 6, 0, 40, kH);
        SetHorizontal(cr, kEdge - 6, kEdge + 34, Darker(t.edgeDark, 0.5), Darker(t.edgeDark, 0.5),
                      0.2, 0.0);
        cairo_fill(cr);
        // Each side has its own seed, so the right is not simply a mirror image of the left.
        PaintEdge(cr, t, seed * 2u + static_cast<unsigned>(side));
        cairo_restore(cr);
    }
    // A few faint, small things over the lanes.
    Dice d(seed * 7u + 3u);
    std::vector<Item> specks;
    for (int i = 0; i < 7; ++i) {
        Item it{};
        it.kind = t.speck;
        // Sized like the drifting things of the slow strips but a fifth smaller.
        it.size = DriftSize(t.speck, d) * 0.8;
        it.reach = DriftReach(t.speck, it.size);
        // Keeps the centres at least 80 pixels from both sides, away from the scenery there.
        it.x = d.Range(80, w - 80);
        // Seven slots of about 183 pixels, one speck in each.
        it.y = (i + d.Range(0.1, 0.9)) * kH / 7;
        it.seed = seed * 53u + static_cast<unsigned>(i);
        it.a = t.speckColor;
        it.b = Lighter(t.speckColor, 0.4);
        // Faint on purpose of the layer: these lie over the lanes and must not be mistaken for
        // something to play with.
        it.alpha = 0.22;
        specks.push_back(it);
    }
    Tiled([&](double wrap) {
        for (Item it : specks) {
            // The loop variable is a copy, so moving it leaves the planned list as it was for the
            // next pass. The seed stays the same, which makes the three copies identical.
            it.y += wrap;
            DrawDrift(cr, it);
        }
    });
}

// --- writing ---------------------------------------------------------------------------------

struct Job {
    // One texture waiting to be drawn. The painter owns what it needs through shared pointers, so
    // a job can run on any thread and at any time after it was queued.
    std::string name;
    int w, h;
    Painter paint;
};

}  // namespace

// Writes six textures per stage into dir and returns true if all went well. On failure it returns
// false and sets error; on success error is left alone. With a count of zero or less there is
// nothing to do and the result is true.
bool WriteStageTextures(const std::filesystem::path& dir, int stages, std::string& error) {
    std::vector<Job> jobs;
    for (int s = 1; s <= stages; ++s) {
        char n[16];
        // Two digits with a leading zero, as in bg_sky_03. From stage 100 on the number simply
        // takes three digits.
        std::snprintf(n, sizeof n, "%02d", s);
        const std::string num = n;
        // Counts full rounds through the table, with stages starting at 1. Stage 14 is on lap 1
        // and uses entry 1 turned by 47 degrees; stage 25 uses entry 0 turned by 94.
        const int lap = (s - 1) / kThemes;
        auto theme =
            std::make_shared<const Theme>(ShiftTheme(kStageThemes[(s - 1) % kThemes], 47.0 * lap));
        // The layers add 0 to 3 to this, so within a stage each has different dice. The step
        // between stages is far larger than that, so the numbers of two stages do not meet.
        const unsigned seed = 7001u * static_cast<unsigned>(s);
        // The lambda copies the shared pointer, which keeps the theme alive after this pass of the
        // loop. It is held as const, so threads can read it together.
        jobs.push_back({"bg_sky_" + num, 720, 1280, [theme, seed](cairo_t* cr, double w, double h) {
                            PaintSky(cr, *theme, seed, w, h);
                        }});
        jobs.push_back(
            {"bg_skyline_" + num, 720, 640, [theme, seed](cairo_t* cr, double w, double h) {
                 PaintSkyline(cr, *theme, seed + 1u, w, h);
             }});
        // All three strips share this one plan, and that is what lets a cloud cut by the edge of
        // one go on in the next.
        auto items = std::make_shared<const std::vector<Item>>(PlanDrifts(*theme, seed + 2u));
        // A is the lowest strip, B sits on A and C on B: in the repeating
        // picture (top down) C, B, A.
        const char* names[3] = {"bg_slow_a_", "bg_slow_b_", "bg_slow_c_"};
        for (int i = 0; i < 3; ++i) {
            // Strip A starts at 2560, B at 1280 and C at 0 in the repeating picture.
            const double top = (2 - i) * kH;
            jobs.push_back({names[i] + num, 720, 1280, [items, top](cairo_t* cr, double, double h) {
                                PaintSlow(cr, *items, top, h);
                            }});
        }
        jobs.push_back({"bg_front_" + num, 720, 1280, [theme, seed](cairo_t* cr, double w, double) {
                            PaintFront(cr, *theme, seed + 3u, w);
                        }});
    }

    // The pictures do not depend on each other, so several cores draw them.
    std::atomic<std::size_t> next{0};
    // Guards firstError, the one thing the workers write in common.
    std::mutex failed;
    std::string firstError;
    auto work = [&]() {
        // Each fetch hands out a job number exactly once, so no lock is needed and quick threads
        // simply take more. The list of jobs must not change from here on.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            std::string e;
            if (!WriteTexture(dir, jobs[i].name, jobs[i].w, jobs[i].h, jobs[i].paint, e)) {
                const std::lock_guard<std::mutex> lock(failed);
                // Keeps the first failure to be reported, which with several threads need not be
                // the lowest job number. The other jobs still run.
                if (firstError.empty()) firstError = e;
            }
        }
    };
    // The library may report 0 cores when it cannot tell, so at least one is assumed. Eight is the
    // upper limit.
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread does its share through the direct call below. With a
    // single core no extra thread is made.
    for (unsigned i = 1; i < cores; ++i) workers.emplace_back(work);
    work();
    // All the threads must be finished before firstError is read without the lock, and before the
    // local variables they refer to go away.
    for (std::thread& t : workers) t.join();
    if (!firstError.empty()) {
        error = firstError;
        return false;
    }
    return true;
}

}  // namespace art
