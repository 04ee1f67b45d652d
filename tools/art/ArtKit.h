#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The drawing kit of Glumhop's art generator: every picture of the game is
// drawn here with Cairo at build time, packed into atlases (a PNG and its
// sprite rectangles as JSON) or written as whole textures.
namespace art {

// Draws one picture into a w x h area whose origin is its top-left corner.
using Painter = std::function<void(cairo_t* cr, double w, double h)>;

struct Rgb {
    double r, g, b;
};
// "#rrggbb"; constexpr so that tables of colours can be constants.
constexpr Rgb Hex(const char* hex) {
    unsigned v = 0;
    for (const char* p = hex[0] == '#' ? hex + 1 : hex; *p; ++p) {
        const char c = *p;
        v = v * 16 + static_cast<unsigned>(c >= 'a'   ? c - 'a' + 10
                                           : c >= 'A' ? c - 'A' + 10
                                                      : c - '0');
    }
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

struct Border {
    int left = 0, right = 0, top = 0, bottom = 0;
};

struct SpriteSpec {
    std::string name;
    int w = 0;
    int h = 0;
    Painter paint;
    Border border;  // nine-slice borders, in pixels, for sprites that stretch
};

// Collects sprites and writes `<dir>/<name>.png` and `<dir>/<name>.atlas.json`:
// {"name": ..., "texture": ..., "width": W, "height": H,
//  "sprites": {"<sprite>": {"x":..,"y":..,"w":..,"h":..,
//              "border": [left, right, top, bottom]}}}
// with x and y from the top-left corner of the texture.
class AtlasBuilder {
public:
    explicit AtlasBuilder(std::string name) : name_(std::move(name)) {}
    void Add(SpriteSpec spec);
    void Add(std::string name, int w, int h, Painter paint, Border border = {}) {
        Add(SpriteSpec{std::move(name), w, h, std::move(paint), border});
    }
    const std::string& Name() const { return name_; }
    std::size_t Count() const { return sprites_.size(); }
    // The sprite of that name, or null.
    const SpriteSpec* Find(const std::string& name) const {
        for (const auto& s : sprites_)
            if (s.name == name) return &s;
        return nullptr;
    }
    // False with a message when a sprite is repeated, empty or the atlas
    // cannot be written.
    bool Write(const std::filesystem::path& dir, std::string& error) const;

private:
    std::string name_;
    std::vector<SpriteSpec> sprites_;
};

// Writes `<dir>/<name>.png`, one w x h picture.
bool WriteTexture(const std::filesystem::path& dir, const std::string& name, int w, int h,
                  const Painter& paint, std::string& error);

// --- shared drawing helpers ------------------------------------------------------

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// The colour a fraction t of the way from a to b.
Rgb Mix(Rgb a, Rgb b, double t);
// A vertical gradient from y0 to y1 as the current source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Fills the current path with that gradient and keeps the path, for an outline.
void GradientFill(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// Strokes the current path in `c` with round joins.
void RoundStroke(cairo_t* cr, Rgb c, double width, double alpha = 1.0);
// `paint` in grey: luma times `keep`, plus `lift` times the alpha.
Painter GreyedCopy(Painter paint, double keep, double lift);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A rounded shape filled with a top-to-bottom gradient and outlined.
void Blob(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom,
          Rgb outline, double lineWidth);
void Circle(cairo_t* cr, double cx, double cy, double r);
// Fills the current path, then strokes it with the outline colour.
void FillStroke(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth, double alpha = 1.0);
// A five-pointed star around (cx, cy).
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner);
// The lobby family's paper card (a warm sheet with an ink rim and a drop
// shadow) and its purple title band: the pause card, the quests and the
// coins screen draw the same two.
void DrawPaperCard(cairo_t* cr, double w, double h);
void DrawTitleBand(cairo_t* cr, double w, double h);
// A soft white highlight along the top of a rounded area.
void Shine(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.35);
// Text in the generator's font (bold sans), centred on (cx, cy).
void CenteredText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  Rgb fill, Rgb outline, double outlineWidth);
// Deterministic noise for texture details: the same seed, the same picture.
class Dice {
public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    double Next();  // [0, 1)
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    unsigned state_;
};

// The game's palette, so every module speaks the same colours.
namespace palette {
inline const Rgb kInk = {0.12, 0.10, 0.18};        // outlines
inline const Rgb kWoodLight = {0.87, 0.64, 0.38};  // planks
inline const Rgb kWoodDark = {0.62, 0.40, 0.22};
inline const Rgb kGold = {1.00, 0.80, 0.20};
inline const Rgb kGoldDark = {0.85, 0.55, 0.10};
inline const Rgb kDanger = {0.90, 0.22, 0.25};
inline const Rgb kWhite = {1.0, 1.0, 1.0};
inline const Rgb kSky = {0.45, 0.72, 0.95};
inline const Rgb kUiBlue = {0.25, 0.55, 0.95};
inline const Rgb kUiGreen = {0.30, 0.78, 0.40};
inline const Rgb kUiGrey = {0.62, 0.64, 0.70};
}  // namespace palette

// The modules: each adds its sprites or writes its textures.
struct Tables {
    // From the content tables: per character its atlas and sprite prefix,
    // the boost icon names, and the number of stages.
    struct Character {
        std::string atlas;
        std::string imageType;
        int index = 0;
    };
    std::vector<Character> characters;
    std::vector<std::string> boostIcons;
    int stages = 1;
};

void BuildFootholdAtlas(AtlasBuilder& atlas);
void BuildCommonAtlas(AtlasBuilder& atlas, const Tables& tables);
void BuildAdvertsAtlas(AtlasBuilder& atlas);
void BuildCharacterAtlas(AtlasBuilder& atlas, const Tables::Character& character);
void BuildTitleAtlas(AtlasBuilder& atlas);
void BuildLobbyAtlas(AtlasBuilder& atlas, const Tables& tables);
bool WriteStageTextures(const std::filesystem::path& dir, int stages, std::string& error);
void BuildDeathSceneAtlas(AtlasBuilder& atlas);
void BuildHudAtlas(AtlasBuilder& atlas);
void BuildGameOverAtlas(AtlasBuilder& atlas);
// The program's icon at each of `sizes` px into `<dir>/glumhop-<size>.png`:
// the first character on a plank against the sky.
bool WriteIcons(const std::filesystem::path& dir, const Tables::Character& character,
                const std::vector<int>& sizes, std::string& error);
void BuildConfigAtlas(AtlasBuilder& atlas);
void BuildShopAtlas(AtlasBuilder& atlas);
void BuildRateAtlas(AtlasBuilder& atlas);
void BuildQuestAtlas(AtlasBuilder& atlas);
void BuildCurrencyAtlas(AtlasBuilder& atlas);
void BuildPlayGamesAtlas(AtlasBuilder& atlas);
void BuildControlsAtlas(AtlasBuilder& atlas);
// The "HazardsCB" atlas: the colour-blind-safe twins of the hazards' pictures
// (planks from the foothold module, the dead zone's band from the common
// one), apart so that the usual atlases stay exactly as they are.
void BuildHazardsCbAtlas(AtlasBuilder& atlas);
void AddDeadzoneBandCb(AtlasBuilder& atlas);

}  // namespace art
