#include "app/SdlRenderer.h"

#include <SDL_image.h>
#include <fontconfig/fontconfig.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/AtlasRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "platform/AtomicFile.h"

namespace glumhop::app {

namespace fs = std::filesystem;

namespace {

// Unused text textures are dropped after this many frames.
constexpr std::uint64_t kTextLifetime = 300;

// The file of the best installed match for a fontconfig pattern, when its
// family is the one asked for (fontconfig always answers something).
std::string FindFont(const char* pattern, const char* family) {
    std::string path;
    if (!FcInit()) return path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return path;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FontIsOfFamily(match, family))
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

// Decodes one code point; malformed bytes become U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// What a tile of a picture holds: nothing, only opaque pixels, or some of
// each. The values are stored per tile.
enum RendererTileKind : std::uint8_t { kRendererTileClear, kRendererTileOpaque, kRendererTileMixed };

// Pictures are cut into tiles of this size (in texture pixels) so a strip
// that is mostly clear only blends where it has something.
constexpr int kRendererTile = 40;

// How near (in output pixels) a box must be to a picture's own size to be
// drawn at exactly that size.
constexpr float kRendererSnap = 0.01f;

// The kind of every tile of a 32-bit picture, row by row.
std::vector<std::uint8_t> ClassifyTiles(SDL_Surface* s, int cols, int rows) {
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(cols * rows));
    std::vector<int> clear(static_cast<std::size_t>(cols * rows), 0);
    std::vector<int> solid(static_cast<std::size_t>(cols * rows), 0);
    const Uint32 amask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          y * s->pitch);
        const int ty = y / kRendererTile;
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = row[x] & amask;
            const auto t = static_cast<std::size_t>(ty * cols + x / kRendererTile);
            clear[t] += a == 0;
            solid[t] += a == amask;
        }
    }
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) {
            const int w = std::min(kRendererTile, s->w - tx * kRendererTile);
            const int h = std::min(kRendererTile, s->h - ty * kRendererTile);
            const auto t = static_cast<std::size_t>(ty * cols + tx);
            kinds[t] = clear[t] == w * h   ? kRendererTileClear
                       : solid[t] == w * h ? kRendererTileOpaque
                                           : kRendererTileMixed;
        }
    return kinds;
}

// The mean colour along a 32-bit picture's bottom row: for a sky, the
// colour that carries on below and beside it.
SDL_Color BottomEdgeColour(SDL_Surface* s) {
    if (s->w <= 0 || s->h <= 0) return {0, 0, 0, 255};
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      (s->h - 1) * s->pitch);
    unsigned long sum[3] = {0, 0, 0};
    for (int x = 0; x < s->w; ++x) {
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(row[x], s->format, &r, &g, &b);
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
    }
    const auto n = static_cast<unsigned long>(s->w);
    return {static_cast<Uint8>(sum[0] / n), static_cast<Uint8>(sum[1] / n),
            static_cast<Uint8>(sum[2] / n), 255};
}

float F(int v) {
    return static_cast<float>(v);
}

SDL_Color ToSdl(const engine::Color& c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

}  // namespace

bool FontIsOfFamily(FcPattern* font, const std::string& family) {
    if (family.empty()) return true;
    // Every family name counts: fontconfig lists the one in the locale's
    // language first (나눔고딕 before NanumGothic under a Korean locale).
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (std::string(reinterpret_cast<const char*>(name)).find(family) != std::string::npos)
            return true;
    // A font without a Latin family name still says what it is in its file
    // name ("DejaVu Sans" in DejaVuSans-Bold.ttf).
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
    auto fold = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    const std::string base = fs::path(reinterpret_cast<const char*>(file)).filename().string();
    return fold(base).find(fold(family)) != std::string::npos;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, fs::path artDir,
                         const engine::AtlasRegistry& atlases)
    : renderer_(renderer), artDir_(std::move(artDir)), atlases_(atlases) {
    ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
    latinFontPath_ = FindFont("DejaVu Sans:style=Bold", "DejaVu Sans");
    koreanFontPath_ = FindFont("NanumGothic:style=Bold", "Nanum");
    if (koreanFontPath_.empty()) koreanFontPath_ = FindFont("Noto Sans CJK KR:style=Bold", "CJK");
    if (latinFontPath_.empty()) latinFontPath_ = FindFont("sans-serif:style=Bold", "");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 windowFormat = window ? SDL_GetWindowPixelFormat(window) : 0;
    argb_ = windowFormat != SDL_PIXELFORMAT_BGR888 && windowFormat != SDL_PIXELFORMAT_ABGR8888;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [name, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, text] : texts_)
        if (text.texture) SDL_DestroyTexture(text.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

bool SdlRenderer::FontsReady(std::string& why) const {
    if (!ttfReady_) {
        why = std::string("SDL_ttf did not start: ") + TTF_GetError();
        return false;
    }
    if (latinFontPath_.empty()) {
        why = "no font found (install fonts-dejavu-core)";
        return false;
    }
    if (koreanFontPath_.empty()) why = "no Korean font found (install fonts-nanum)";
    return true;
}

SdlRenderer::DecodedPicture::DecodedPicture(DecodedPicture&& other) noexcept {
    *this = std::move(other);
}

SdlRenderer::DecodedPicture& SdlRenderer::DecodedPicture::operator=(
    DecodedPicture&& other) noexcept {
    if (this != &other) {
        if (surface) SDL_FreeSurface(surface);
        if (pixelsOwner) SDL_FreeSurface(pixelsOwner);
        surface = std::exchange(other.surface, nullptr);
        pixelsOwner = std::exchange(other.pixelsOwner, nullptr);
        edge = other.edge;
        opaque = other.opaque;
        tileCols = other.tileCols;
        tileRows = other.tileRows;
        tiles = std::move(other.tiles);
        error = std::move(other.error);
    }
    return *this;
}

SdlRenderer::DecodedPicture::~DecodedPicture() {
    if (surface) SDL_FreeSurface(surface);
    if (pixelsOwner) SDL_FreeSurface(pixelsOwner);
}

SdlRenderer::DecodedPicture SdlRenderer::Decode(const fs::path& file, bool argb) {
    DecodedPicture p;
    SDL_Surface* image = IMG_Load(file.c_str());
    if (!image) {
        p.error = IMG_GetError();
        return p;
    }
    // A 32-bit picture is kept as read: a second copy of several megabytes
    // would cost more than its channel order saves when blending. Others
    // (an opaque 24-bit sky) become 32-bit, as the texture would anyway.
    const bool hasAlpha = image->format->Amask != 0;
    if (argb && image->format->format == SDL_PIXELFORMAT_ABGR8888) {
        // Red and blue swap places in the pixels already read.
        SDL_LockSurface(image);
        for (int y = 0; y < image->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) +
                                                  y * image->pitch);
            for (int x = 0; x < image->w; ++x) {
                const Uint32 v = row[x];
                row[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
            }
        }
        SDL_UnlockSurface(image);
        p.surface = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels, image->w, image->h, 32,
                                                       image->pitch, SDL_PIXELFORMAT_ARGB8888);
        p.pixelsOwner = image;
    } else if (image->format->BytesPerPixel == 4) {
        p.surface = image;
    } else {
        p.surface = SDL_ConvertSurfaceFormat(
            image, hasAlpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(image);
    }
    if (!p.surface) {
        p.error = SDL_GetError();
        return p;
    }
    SDL_LockSurface(p.surface);
    p.edge = BottomEdgeColour(p.surface);
    p.opaque = true;
    if (hasAlpha) {
        const int cols = (p.surface->w + kRendererTile - 1) / kRendererTile;
        const int rows = (p.surface->h + kRendererTile - 1) / kRendererTile;
        std::vector<std::uint8_t> kinds = ClassifyTiles(p.surface, cols, rows);
        p.opaque = std::all_of(kinds.begin(), kinds.end(),
                               [](std::uint8_t k) { return k == kRendererTileOpaque; });
        if (!p.opaque) {
            p.tileCols = cols;
            p.tileRows = rows;
            p.tiles = std::move(kinds);
        }
    }
    SDL_UnlockSurface(p.surface);
    return p;
}

fs::path SdlRenderer::PictureFile(const std::string& name) const {
    return artDir_ / (name + ".png");
}

void SdlRenderer::Install(const std::string& name, DecodedPicture p) {
    if (Holds(name)) return;
    TextureEntry e;
    e.lastUsed = frame_;
    if (p.surface) {
        edgeColours_[name] = p.edge;
        e.texture = SDL_CreateTextureFromSurface(renderer_, p.surface);
        if (!e.texture) p.error = SDL_GetError();
        e.w = p.surface->w;
        e.h = p.surface->h;
        e.opaque = p.opaque;
        e.tileCols = p.tileCols;
        e.tileRows = p.tileRows;
        e.tiles = std::move(p.tiles);
    }
    if (e.texture) {
        // An opaque picture (a sky) is copied, not blended: several times
        // faster for a software renderer.
        SDL_SetTextureBlendMode(e.texture, e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        ++stats_.texturesLoaded;
    } else if (missing_.emplace(name, true).second) {
        spdlog::warn("art: no texture {} ({})", PictureFile(name).string(), p.error);
    }
    textures_.insert_or_assign(name, std::move(e));
}

SDL_Texture* SdlRenderer::Texture(const std::string& name) {
    return Entry(name)->texture;
}

const SdlRenderer::TextureEntry* SdlRenderer::Entry(const std::string& name) {
    if (auto it = textures_.find(name); it == textures_.end())
        Install(name, Decode(PictureFile(name), argb_));
    auto it = textures_.find(name);
    it->second.lastUsed = frame_;
    return &it->second;
}

bool SdlRenderer::Release(const std::string& name, std::uint64_t idleFrames) {
    auto it = textures_.find(name);
    // A missing file stays known as missing: it is not looked for again.
    if (it == textures_.end() || !it->second.texture) return false;
    if (idleFrames > 0 && frame_ - it->second.lastUsed < idleFrames) return false;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
    ++stats_.texturesFreed;
    return true;
}

bool SdlRenderer::Holds(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() && it->second.texture;
}

TTF_Font* SdlRenderer::Font(bool korean, int size, int outline) {
    size = std::clamp(size, 4, 400);
    const std::uint64_t key = (static_cast<std::uint64_t>(korean) << 40) |
                              (static_cast<std::uint64_t>(outline) << 20) |
                              static_cast<std::uint64_t>(size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = korean ? koreanFontPath_ : latinFontPath_;
    TTF_Font* font = path.empty() || !ttfReady_ ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, font);
    return font;
}

// SDL_ttf 2.20 has no fallback chain: the text is cut into runs each drawn
// by the first font that has their glyphs, Latin first, then Korean.
SDL_Surface* SdlRenderer::RenderRuns(const std::string& utf8, int size, SDL_Color color,
                                     int outline) {
    TTF_Font* latin = Font(false, size, outline);
    TTF_Font* korean = Font(true, size, outline);
    if (!latin) latin = korean;
    if (!latin) return nullptr;
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t cp = NextCodePoint(utf8, i);
        TTF_Font* font = latin;
        if (cp > 0x7F && !TTF_GlyphIsProvided32(latin, static_cast<Uint32>(cp)) && korean &&
            TTF_GlyphIsProvided32(korean, static_cast<Uint32>(cp)))
            font = korean;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
        runs.back().text.append(utf8, start, i - start);
    }
    std::vector<SDL_Surface*> parts;
    int width = 0, ascent = 0, descent = 0;
    for (const Run& r : runs) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), color);
        if (!s) continue;
        // An outlined run is 2 * outline wider than its glyphs; runs overlap
        // by that much so the outline stays under the glyphs of each run.
        width += s->w - (parts.empty() ? 0 : 2 * outline);
        parts.push_back(s);
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        descent = std::max(descent, s->h - TTF_FontAscent(r.font));
    }
    if (parts.empty()) return nullptr;
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(width, 1), std::max(ascent + descent, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    std::size_t k = 0;
    for (const Run& r : runs) {
        if (k >= parts.size()) break;
        SDL_Surface* s = parts[k++];
        // Overlapping outlines blend, or a run's clear edge would cut the last.
        SDL_SetSurfaceBlendMode(s, outline > 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_Rect at{x, ascent - TTF_FontAscent(r.font), s->w, s->h};
        SDL_BlitSurface(s, nullptr, line, &at);
        x += s->w - 2 * outline;
        SDL_FreeSurface(s);
    }
    return line;
}

const SdlRenderer::Text* SdlRenderer::LabelText(const engine::Label& label) {
    if (label.text.empty()) return nullptr;
    const SDL_Color color = ToSdl(label.color);
    const SDL_Color effect = ToSdl(label.effectColor);
    std::ostringstream key;
    key << label.fontSize << '|' << int(color.r) << ',' << int(color.g) << ',' << int(color.b)
        << '|' << static_cast<int>(label.effect) << ',' << int(effect.r) << ',' << int(effect.g)
        << ',' << int(effect.b) << ',' << label.effectDistance << '|' << label.text;
    auto it = texts_.find(key.str());
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    // One surface per line, stacked; the effect drawn beneath the glyphs.
    const int outline = label.effect == engine::Label::Effect::Outline
                            ? std::max(1, static_cast<int>(std::lround(label.effectDistance)))
                            : 0;
    const int shadow = label.effect == engine::Label::Effect::Shadow
                           ? std::max(1, static_cast<int>(std::lround(label.effectDistance)))
                           : 0;
    std::vector<SDL_Surface*> lines, effects;
    std::istringstream in(label.text);
    std::string lineText;
    int w = 0, h = 0;
    while (std::getline(in, lineText)) {
        SDL_Surface* glyphs =
            RenderRuns(lineText.empty() ? " " : lineText, label.fontSize, color, 0);
        SDL_Surface* under = nullptr;
        if (outline > 0)
            under = RenderRuns(lineText.empty() ? " " : lineText, label.fontSize, effect, outline);
        if (shadow > 0)
            under = RenderRuns(lineText.empty() ? " " : lineText, label.fontSize, effect, 0);
        if (!glyphs) continue;
        const int lw = glyphs->w + 2 * outline + shadow;
        const int lh = glyphs->h + 2 * outline + shadow;
        w = std::max(w, lw);
        h += lh;
        lines.push_back(glyphs);
        effects.push_back(under);
    }
    if (lines.empty()) return nullptr;
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    int y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SDL_Surface* g = lines[i];
        const int lw = g->w + 2 * outline + shadow;
        const int x0 = (w - lw) / 2;
        if (SDL_Surface* e = effects[i]) {
            SDL_Rect at{x0 + shadow, y + shadow, e->w, e->h};
            SDL_BlitSurface(e, nullptr, all, &at);
            SDL_FreeSurface(e);
        }
        SDL_Rect at{x0 + outline, y + outline, g->w, g->h};
        SDL_BlitSurface(g, nullptr, all, &at);
        y += g->h + 2 * outline + shadow;
        SDL_FreeSurface(g);
    }
    Text t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, all);
    t.w = all->w;
    t.h = all->h;
    t.lastUsed = frame_;
    SDL_FreeSurface(all);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    ++stats_.textRenders;
    return &texts_.emplace(key.str(), t).first->second;
}

bool SdlRenderer::ToScreen(const View& v, const engine::Widget::Rect& r, SDL_FRect& out) const {
    float x0, y0, x1, y1;
    v.camera->WorldToLayout({r.minX, r.maxY, 0.0f}, v.layoutW, v.layoutH, x0, y0);
    v.camera->WorldToLayout({r.maxX, r.minY, 0.0f}, v.layoutW, v.layoutH, x1, y1);
    out = {x0, y0, x1 - x0, y1 - y0};
    // Off-screen boxes cost nothing to skip.
    return out.w > 0.0f && out.h > 0.0f && x1 >= 0.0f && y1 >= 0.0f && x0 <= v.layoutW &&
           y0 <= v.layoutH;
}

// What every kind of sprite draw needs: the atlas texture tinted for the
// sprite, the sprite's rectangle in it, the flip and the scale.
struct SdlRenderer::SpriteDraw {
    const engine::Sprite* sprite = nullptr;
    const engine::Atlas::SpriteData* data = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Color tint{};
    SDL_Rect src{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    float unitsToScreen = 1.0f;  // screen pixels per layout unit of the widget
};

namespace {

SDL_RendererFlip FlipOf(engine::Sprite::Flip flip) {
    using Flip = engine::Sprite::Flip;
    const int h = flip == Flip::Horizontally || flip == Flip::Both ? SDL_FLIP_HORIZONTAL : 0;
    const int v = flip == Flip::Vertically || flip == Flip::Both ? SDL_FLIP_VERTICAL : 0;
    return static_cast<SDL_RendererFlip>(h | v);
}

// Colour and alpha modulate the texture for the draws that follow.
SDL_Color Tint(SDL_Texture* tex, const engine::Color& c) {
    const SDL_Color rgb = ToSdl(c);
    SDL_SetTextureColorMod(tex, rgb.r, rgb.g, rgb.b);
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f));
    return {rgb.r, rgb.g, rgb.b, static_cast<Uint8>(c.a * 255.0f)};
}

}  // namespace

bool SdlRenderer::PrepareSprite(const engine::Sprite& s, const SDL_FRect& dst, SpriteDraw& out) {
    const engine::Atlas* atlas = atlases_.Find(s.atlasName);
    out.data = atlas ? atlas->Find(s.spriteName) : nullptr;
    if (!out.data) return false;
    const TextureEntry* e = Entry(atlas->textureName.empty() ? atlas->name : atlas->textureName);
    out.texture = e->texture;
    if (!out.texture) return false;
    out.sprite = &s;
    out.tint = Tint(out.texture, s.DrawColor());
    // An opaque picture is blended only while it fades.
    if (e->opaque)
        SDL_SetTextureBlendMode(out.texture,
                                out.tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const auto& pr = out.data->rect;
    out.src = {pr.x, pr.y, pr.w, pr.h};
    out.flip = FlipOf(s.flip);
    out.unitsToScreen = s.height > 0.0f ? dst.h / s.height : 1.0f;
    return true;
}

void SdlRenderer::DrawSprite(const engine::Sprite& s, const SDL_FRect& dst) {
    SpriteDraw d;
    if (!PrepareSprite(s, dst, d)) return;
    switch (s.type) {
        case engine::Sprite::Type::Sliced:
            if (DrawSliced(d, dst)) return;
            break;  // no border: drawn whole
        case engine::Sprite::Type::Filled:
            DrawFilled(d, dst);
            return;
        case engine::Sprite::Type::Tiled:
            if (DrawTiled(d, dst)) return;
            break;  // tiles under a pixel: drawn whole
        case engine::Sprite::Type::Simple:
            break;
    }
    Copy(d, d.src, dst);
    ++stats_.widgets;
}

// A box within a small fraction of a pixel of the picture's own size is
// drawn at exactly that size: the renderer truncates the box, and one a pixel
// short would turn a plain copy into a scaled one (several times slower in
// software, and a row of the picture dropped).
SDL_FRect SdlRenderer::Snapped(const SDL_Rect& src, SDL_FRect dst) const {
    auto snap = [](float& len, int srcLen, float scale) {
        if (std::fabs(len * scale - F(srcLen)) < kRendererSnap)
            len = (F(srcLen) + 0.25f) / scale;
    };
    snap(dst.w, src.w, scaleX_);
    snap(dst.h, src.h, scaleY_);
    return dst;
}

void SdlRenderer::CopyPicture(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst) {
    SDL_Rect whole{0, 0, 0, 0};
    if (!src) {
        SDL_QueryTexture(tex, nullptr, nullptr, &whole.w, &whole.h);
        src = &whole;
    }
    const SDL_FRect dr = Snapped(*src, dst);
    SDL_RenderCopyF(renderer_, tex, src, &dr);
}

void SdlRenderer::Copy(const SpriteDraw& d, const SDL_Rect& src, const SDL_FRect& dst) {
    // The plain copy when nothing turns: the software renderer's flipping
    // copy goes through a scratch surface.
    if (d.flip == SDL_FLIP_NONE) {
        CopyPicture(d.texture, &src, dst);
    } else {
        const SDL_FRect dr = Snapped(src, dst);
        SDL_RenderCopyExF(renderer_, d.texture, &src, &dr, 0, nullptr, d.flip);
    }
}

// Nine pieces: the corners keep their size, the edges and the centre stretch.
bool SdlRenderer::DrawSliced(const SpriteDraw& d, const SDL_FRect& dst) {
    const auto& b = d.data->border;
    if (b.IsZero()) return false;
    const auto& pr = d.data->rect;
    const float k = d.unitsToScreen;
    const float l = F(b.left) * k, r = F(b.right) * k, t = F(b.top) * k, bo = F(b.bottom) * k;
    const int sx[4] = {pr.x, pr.x + b.left, pr.x + pr.w - b.right, pr.x + pr.w};
    const int sy[4] = {pr.y, pr.y + b.top, pr.y + pr.h - b.bottom, pr.y + pr.h};
    // The pieces' edges on whole screen pixels, each piece drawn from its
    // edge to the next: the renderer truncates a box's corner and size apart,
    // which left a pixel column of the background between two pieces.
    float ex[4], ey[4];
    const float dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + t, dst.y + dst.h - bo, dst.y + dst.h};
    for (int i = 0; i < 4; ++i) {
        ex[i] = std::round(dx[i] * scaleX_);
        ey[i] = std::round(dy[i] * scaleY_);
    }
    // A quarter pixel in: the truncated corner and size are then the edges.
    auto onPixels = [](float from, float to, float scale) {
        return std::pair{(from + 0.25f) / scale, (to - from + 0.25f) / scale};
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect sr{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            if (sr.w <= 0 || sr.h <= 0 || ex[i + 1] <= ex[i] || ey[j + 1] <= ey[j]) continue;
            const auto [x, w] = onPixels(ex[i], ex[i + 1], scaleX_);
            const auto [y, h] = onPixels(ey[j], ey[j + 1], scaleY_);
            const SDL_FRect dr{x, y, w, h};
            SDL_RenderCopyF(renderer_, d.texture, &sr, &dr);
        }
    ++stats_.widgets;
    return true;
}

void SdlRenderer::DrawFilled(const SpriteDraw& d, const SDL_FRect& dst) {
    const float f = std::clamp(d.sprite->fillAmount, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    if (d.sprite->fillDirection == engine::Sprite::FillDirection::Radial360 && f < 1.0f)
        DrawRadialFill(d, dst, f);
    else
        DrawBarFill(d, dst, f);
    ++stats_.widgets;
}

// A fan of triangles from the centre, clockwise from the top.
void SdlRenderer::DrawRadialFill(const SpriteDraw& d, const SDL_FRect& dst, float f) {
    int tw = 0, th = 0;
    SDL_QueryTexture(d.texture, nullptr, nullptr, &tw, &th);
    const auto& pr = d.data->rect;
    auto vertex = [&](float u, float w) {  // u, w in 0..1 of the sprite
        return SDL_Vertex{{dst.x + u * dst.w, dst.y + w * dst.h},
                          d.tint,
                          {(F(pr.x) + u * F(pr.w)) / F(tw), (F(pr.y) + w * F(pr.h)) / F(th)}};
    };
    const float sgn = d.sprite->invertFill ? -1.0f : 1.0f;
    auto edge = [&](float a) {
        // On the square around the centre, then clamped to the box.
        const float ux = std::sin(a) * sgn, uy = -std::cos(a);
        const float m = std::max(std::fabs(ux), std::fabs(uy));
        return vertex(0.5f + 0.5f * ux / m, 0.5f + 0.5f * uy / m);
    };
    const int steps = std::max(2, static_cast<int>(std::ceil(f * 64)));
    std::vector<SDL_Vertex> verts;
    verts.reserve(static_cast<std::size_t>(steps) * 3);
    for (int i = 0; i < steps; ++i) {
        const float a0 = f * 2.0f * static_cast<float>(M_PI) * F(i) / F(steps);
        const float a1 = f * 2.0f * static_cast<float>(M_PI) * F(i + 1) / F(steps);
        verts.push_back(vertex(0.5f, 0.5f));
        verts.push_back(edge(a0));
        verts.push_back(edge(a1));
    }
    SDL_RenderGeometry(renderer_, d.texture, verts.data(), static_cast<int>(verts.size()), nullptr,
                       0);
}

// The filled part of a horizontal or vertical bar (a whole one otherwise).
void SdlRenderer::DrawBarFill(const SpriteDraw& d, const SDL_FRect& dst, float f) {
    const auto& pr = d.data->rect;
    const bool invert = d.sprite->invertFill;
    SDL_Rect sr = d.src;
    SDL_FRect dr = dst;
    if (d.sprite->fillDirection == engine::Sprite::FillDirection::Horizontal) {
        sr.w = static_cast<int>(std::lround(F(pr.w) * f));
        dr.w = dst.w * f;
        if (invert) {
            sr.x = pr.x + pr.w - sr.w;
            dr.x = dst.x + dst.w - dr.w;
        }
    } else if (d.sprite->fillDirection == engine::Sprite::FillDirection::Vertical) {
        sr.h = static_cast<int>(std::lround(F(pr.h) * f));
        dr.h = dst.h * f;
        if (!invert) {  // from the bottom
            sr.y = pr.y + pr.h - sr.h;
            dr.y = dst.y + dst.h - dr.h;
        }
    }
    if (sr.w > 0 && sr.h > 0) Copy(d, sr, dr);
}

// Whole copies of the sprite at its own size, clipped to the box.
bool SdlRenderer::DrawTiled(const SpriteDraw& d, const SDL_FRect& dst) {
    const float tw = F(d.src.w) * d.unitsToScreen, th = F(d.src.h) * d.unitsToScreen;
    if (tw <= 0.5f || th <= 0.5f) return false;
    SDL_Rect clip;
    const SDL_bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    const SDL_Rect box{static_cast<int>(dst.x), static_cast<int>(dst.y),
                       static_cast<int>(std::ceil(dst.w)), static_cast<int>(std::ceil(dst.h))};
    SDL_Rect inter = box;
    if (hadClip) SDL_IntersectRect(&box, &clip, &inter);
    SDL_RenderSetClipRect(renderer_, &inter);
    for (float y = dst.y; y < dst.y + dst.h; y += th)
        for (float x = dst.x; x < dst.x + dst.w; x += tw) {
            const SDL_FRect dr{x, y, tw, th};
            CopyPicture(d.texture, &d.src, dr);
        }
    SDL_RenderSetClipRect(renderer_, hadClip ? &clip : nullptr);
    ++stats_.widgets;
    return true;
}

void SdlRenderer::DrawTextureWidget(const engine::TextureWidget& t, const SDL_FRect& dst) {
    if (t.textureName.empty()) return;
    const TextureEntry* e = Entry(t.textureName);
    SDL_Texture* tex = e->texture;
    if (!tex) return;
    const int tw = e->w, th = e->h;
    const engine::Color c = t.DrawColor();
    const SDL_Color rgb = ToSdl(c);
    const auto alpha = static_cast<Uint8>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
    SDL_SetTextureColorMod(tex, rgb.r, rgb.g, rgb.b);
    SDL_SetTextureAlphaMod(tex, alpha);
    // An opaque picture fading in or out is blended; at full alpha it is
    // copied.
    if (e->opaque)
        SDL_SetTextureBlendMode(tex, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const bool plain = alpha == 255 && rgb.r == 255 && rgb.g == 255 && rgb.b == 255;
    const auto& uv = t.uvRect;
    if (uv.w <= 0.0f || uv.h <= 0.0f) return;
    // The UV window in texture units, y up from the bottom; whole tiles are
    // drawn one by one so a window wider than the texture repeats it.
    const float cols = uv.w, rows = uv.h;
    const float cellW = dst.w / cols, cellH = dst.h / rows;
    for (float v0 = std::floor(uv.y); v0 < uv.y + uv.h; v0 += 1.0f) {
        const float vs = std::max(v0, uv.y), ve = std::min(v0 + 1.0f, uv.y + uv.h);
        for (float u0 = std::floor(uv.x); u0 < uv.x + uv.w; u0 += 1.0f) {
            const float us = std::max(u0, uv.x), ue = std::min(u0 + 1.0f, uv.x + uv.w);
            if (ue <= us || ve <= vs) continue;
            const SDL_Rect sr{static_cast<int>((us - u0) * F(tw)),
                              static_cast<int>((1.0f - (ve - v0)) * F(th)),
                              std::max(1, static_cast<int>((ue - us) * F(tw))),
                              std::max(1, static_cast<int>((ve - vs) * F(th)))};
            const SDL_FRect dr{dst.x + (us - uv.x) * cellW, dst.y + dst.h - (ve - uv.y) * cellH,
                               (ue - us) * cellW, (ve - vs) * cellH};
            CopyTiles(*e, sr, dr, plain);
        }
    }
    ++stats_.widgets;
}

namespace {

// A position in output pixels as a layout coordinate the renderer truncates
// back to exactly that pixel (it rounds towards zero).
float RendererOutputToLayout(int px, float scale) {
    return (static_cast<float>(px) + (px >= 0 ? 0.25f : -0.25f)) / scale;
}

}  // namespace

void SdlRenderer::CopyTiles(const TextureEntry& e, const SDL_Rect& src, const SDL_FRect& dst,
                            bool plain) {
    if (e.tiles.empty()) {
        CopyPicture(e.texture, &src, dst);
        return;
    }
    const float sx = scaleX_, sy = scaleY_;
    // Where the renderer would put the whole copy, in output pixels; the
    // tiles divide that box, so they meet exactly where it would be drawn.
    const SDL_FRect whole = Snapped(src, dst);
    const int x0 = static_cast<int>(whole.x * sx), y0 = static_cast<int>(whole.y * sy);
    const int w = static_cast<int>(whole.w * sx), h = static_cast<int>(whole.h * sy);
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    const int viewH = static_cast<int>(std::ceil(F(view.h) * sy));
    auto outX = [&](int px) {
        return x0 + static_cast<int>(static_cast<long long>(px - src.x) * w / src.w);
    };
    auto outY = [&](int py) {
        return y0 + static_cast<int>(static_cast<long long>(py - src.y) * h / src.h);
    };
    const int tx0 = src.x / kRendererTile, tx1 = (src.x + src.w - 1) / kRendererTile;
    const int ty0 = src.y / kRendererTile, ty1 = (src.y + src.h - 1) / kRendererTile;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    for (int ty = std::max(ty0, 0); ty <= std::min(ty1, e.tileRows - 1); ++ty) {
        const int py0 = std::max(src.y, ty * kRendererTile);
        const int py1 = std::min(src.y + src.h, (ty + 1) * kRendererTile);
        const int oy0 = outY(py0), oy1 = outY(py1);
        if (oy1 <= oy0 || oy1 <= 0 || oy0 >= viewH) continue;  // off screen
        const std::uint8_t* kinds = &e.tiles[static_cast<std::size_t>(ty * e.tileCols)];
        for (int tx = std::max(tx0, 0); tx <= std::min(tx1, e.tileCols - 1);) {
            // A run of tiles of one kind is one copy.
            const std::uint8_t kind = kinds[tx];
            int end = tx + 1;
            while (end <= std::min(tx1, e.tileCols - 1) && kinds[end] == kind) ++end;
            const int px0 = std::max(src.x, tx * kRendererTile);
            const int px1 = std::min(src.x + src.w, end * kRendererTile);
            tx = end;
            if (kind == kRendererTileClear) continue;
            const int ox0 = outX(px0), ox1 = outX(px1);
            if (ox1 <= ox0) continue;
            const SDL_Rect sr{px0, py0, px1 - px0, py1 - py0};
            const SDL_FRect dr{RendererOutputToLayout(ox0, sx), RendererOutputToLayout(oy0, sy),
                               (F(ox1 - ox0) + 0.25f) / sx, (F(oy1 - oy0) + 0.25f) / sy};
            const SDL_BlendMode want = kind == kRendererTileOpaque && plain
                                           ? SDL_BLENDMODE_NONE
                                           : SDL_BLENDMODE_BLEND;
            if (want != mode) {
                SDL_SetTextureBlendMode(e.texture, want);
                mode = want;
            }
            SDL_RenderCopyF(renderer_, e.texture, &sr, &dr);
        }
    }
    if (mode != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::DrawLabel(const engine::Label& l, const SDL_FRect& dst, float unitsToScreen) {
    const Text* t = LabelText(l);
    if (!t || !t->texture) return;
    const float scale = l.FitScale(static_cast<float>(t->w), static_cast<float>(t->h));
    const float w = F(t->w) * scale * unitsToScreen, h = F(t->h) * scale * unitsToScreen;
    float x = dst.x + (dst.w - w) / 2.0f;
    if (l.alignment == engine::Label::Alignment::Left) x = dst.x;
    if (l.alignment == engine::Label::Alignment::Right) x = dst.x + dst.w - w;
    const SDL_FRect dr{x, dst.y + (dst.h - h) / 2.0f, w, h};
    const float a = std::clamp(l.FinalAlpha() * l.color.a, 0.0f, 1.0f);
    SDL_SetTextureAlphaMod(t->texture, static_cast<Uint8>(a * 255.0f + 0.5f));
    if (l.overflow == engine::Label::Overflow::Clamp) {
        SDL_Rect clip;
        const SDL_bool hadClip = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderGetClipRect(renderer_, &clip);
        SDL_Rect box{static_cast<int>(dst.x), static_cast<int>(dst.y),
                     static_cast<int>(std::ceil(dst.w)), static_cast<int>(std::ceil(dst.h))};
        if (hadClip) SDL_IntersectRect(&box, &clip, &box);
        SDL_RenderSetClipRect(renderer_, &box);
        CopyPicture(t->texture, nullptr, dr);
        SDL_RenderSetClipRect(renderer_, hadClip ? &clip : nullptr);
    } else {
        CopyPicture(t->texture, nullptr, dr);
    }
    ++stats_.widgets;
}

void SdlRenderer::Render(engine::Host& host) {
    ++frame_;
    stats_.widgets = 0;
    SDL_RenderGetScale(renderer_, &scaleX_, &scaleY_);
    if (scaleX_ <= 0.0f || scaleY_ <= 0.0f) scaleX_ = scaleY_ = 1.0f;
    const float layoutW = host.LayoutWidth();
    const float layoutH = host.LayoutHeight();
    // The clear reaches the whole window, the bars around the layout too;
    // it is made when the first camera drawn knows whether it is needed.
    bars_ = LetterboxColour(host);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clearPending_ = true;
    for (const engine::Camera* cam : host.Cameras())
        if (cam->IsActiveAndEnabled()) DrawCamera(host, View{cam, layoutW, layoutH});
    if (clearPending_) ClearWindow();
    DropUnusedTexts();
}

void SdlRenderer::ClearWindow() {
    SDL_SetRenderDrawColor(renderer_, bars_.r, bars_.g, bars_.b, 255);
    SDL_RenderClear(renderer_);
    clearPending_ = false;
}

bool SdlRenderer::LayoutFillsWindow() const {
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
    return view.x <= 0 && view.y <= 0 && F(view.w) * scaleX_ >= F(w) - 0.5f &&
           F(view.h) * scaleY_ >= F(h) - 0.5f;
}

SDL_Color SdlRenderer::LetterboxColour(engine::Host& host) {
    for (const engine::Camera* cam : host.Cameras()) {
        if (!cam->IsActiveAndEnabled() || !cam->clearColor) continue;
        if (!cam->letterboxTexture.empty() && Texture(cam->letterboxTexture))
            if (auto it = edgeColours_.find(cam->letterboxTexture); it != edgeColours_.end())
                return it->second;
        return ToSdl(cam->backgroundColor);
    }
    return {0, 0, 0, 255};
}

void SdlRenderer::DrawCamera(engine::Host& host, const View& v) {
    const engine::Camera* cam = v.camera;
    const std::vector<engine::DrawList::Item> items = engine::DrawList::Build(host, cam);
    // An opaque picture over the whole screen (the sky) hides the clear, the
    // dimming under a blur and everything drawn before it: none is drawn.
    std::size_t first = items.size();
    while (first > 0 && !CoversScreen(v, items[first - 1])) --first;
    const bool covered = first > 0;
    if (covered) --first;
    // Below an opaque picture over a layout filling the window, nothing of
    // the clear would show.
    if (clearPending_ && !(covered && LayoutFillsWindow())) ClearWindow();
    clearPending_ = false;
    if (cam->clearColor && !covered) {
        // Opaque: a plain fill, not a blended one.
        const SDL_Color bg = ToSdl(cam->backgroundColor);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    if (cam->blur && !covered) {
        // Pop-up screens dim what lies behind them.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 140);
        SDL_RenderFillRect(renderer_, nullptr);
    }
    for (std::size_t i = first; i < items.size(); ++i) DrawItem(v, items[i]);
}

bool SdlRenderer::CoversScreen(const View& v, const engine::DrawList::Item& item) {
    if (item.clipped || item.widget->DrawColor().a < 1.0f) return false;
    // The box first: most widgets are small, and the picture is looked up
    // only for one that fills the view.
    SDL_FRect dst;
    if (!ToScreen(v, item.widget->WorldRect(), dst)) return false;
    if (dst.x > 0.0f || dst.y > 0.0f || dst.x + dst.w < v.layoutW || dst.y + dst.h < v.layoutH)
        return false;
    const TextureEntry* e = nullptr;
    if (const auto* s = dynamic_cast<const engine::Sprite*>(item.widget)) {
        if (s->type != engine::Sprite::Type::Simple) return false;
        const engine::Atlas* atlas = atlases_.Find(s->atlasName);
        if (!atlas || !atlas->Find(s->spriteName)) return false;
        e = Entry(atlas->textureName.empty() ? atlas->name : atlas->textureName);
    } else if (const auto* t = dynamic_cast<const engine::TextureWidget*>(item.widget)) {
        // Any UV window fills the box with the picture.
        if (t->textureName.empty() || t->uvRect.w <= 0.0f || t->uvRect.h <= 0.0f) return false;
        e = Entry(t->textureName);
    }
    return e && e->texture && e->opaque;
}

void SdlRenderer::DrawItem(const View& v, const engine::DrawList::Item& item) {
    const engine::Widget* w = item.widget;
    if (w->DrawColor().a <= 0.001f) return;
    SDL_FRect dst;
    if (!ToScreen(v, w->WorldRect(), dst)) return;
    if (item.clipped) {
        SDL_FRect clip;
        if (item.clip.Empty() || !ToScreen(v, item.clip, clip)) return;
        const SDL_Rect c{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                         static_cast<int>(std::ceil(clip.w)), static_cast<int>(std::ceil(clip.h))};
        SDL_RenderSetClipRect(renderer_, &c);
    }
    if (const auto* s = dynamic_cast<const engine::Sprite*>(w)) {
        DrawSprite(*s, dst);
    } else if (const auto* t = dynamic_cast<const engine::TextureWidget*>(w)) {
        DrawTextureWidget(*t, dst);
    } else if (const auto* l = dynamic_cast<const engine::Label*>(w)) {
        // Screen pixels per unit of the label's own box.
        DrawLabel(*l, dst, l->width > 0.0f ? dst.w / l->width : 1.0f);
    }
    if (item.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Text not drawn for a while goes.
void SdlRenderer::DropUnusedTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextLifetime) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {
// An SDL stream that appends everything written to a string: the encoder
// writes in order, so nothing else is needed.
std::size_t AppendWrite(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 AppendSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    const auto* out = static_cast<const std::string*>(rw->hidden.unknown.data1);
    // Only where it stands can be asked.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
        return static_cast<Sint64>(out->size());
    return SDL_SetError("the picture stream only appends");
}
Sint64 AppendSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<const std::string*>(rw->hidden.unknown.data1)->size());
}
std::size_t NoRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    SDL_SetError("the picture stream is write-only");
    return 0;
}
int FreeStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

bool SdlRenderer::EncodeFramePng(std::string& png, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no frame to capture: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // The whole output, letterbox included, read before the frame is
    // presented (the back buffer is undefined after). Without the logical
    // size the viewport is the whole output.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch);
    SDL_RenderSetLogicalSize(renderer_, lw, lh);
    if (read != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        return false;
    }
    std::string out;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        error = SDL_GetError();
        SDL_FreeSurface(shot);
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &out;
    stream->size = AppendSize;
    stream->seek = AppendSeek;
    stream->read = NoRead;
    stream->write = AppendWrite;
    stream->close = FreeStream;
    const int saved = IMG_SavePNG_RW(shot, stream, 1);
    SDL_FreeSurface(shot);
    if (saved != 0 || out.empty()) {
        error = std::string("cannot encode the frame: ") + SDL_GetError();
        return false;
    }
    png = std::move(out);
    return true;
}

bool SdlRenderer::SaveScreenshot(const fs::path& file, std::string& error) {
    std::string png;
    if (!EncodeFramePng(png, error)) return false;
    return platform::WriteFileAtomically(file, png, &error);
}

}  // namespace glumhop::app
