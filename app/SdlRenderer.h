#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/ui/DrawList.h"

namespace engine {
class AtlasRegistry;
class Camera;
class Label;
class Sprite;
class TextureWidget;
}  // namespace engine

namespace glumhop::app {

// Whether a font fontconfig found is of the family asked for: any of its
// family names contains `family`, or its file name does (case and spaces
// aside). An empty family takes any font.
bool FontIsOfFamily(FcPattern* font, const std::string& family);

// Draws the host's cameras in depth order, each with its layer mask and
// orthographic size, and every widget it shows in draw-list order: atlas
// sprites (simple, sliced, filled, tiled), whole textures, labels through
// SDL_ttf and panels' clipping, with colour and alpha. The logical size is
// the host's layout; SDL letterboxes it into the window.
class SdlRenderer : public engine::Renderer {
public:
    struct Stats {
        std::size_t widgets = 0;      // drawn last frame
        std::size_t textRenders = 0;  // labels rendered to a texture, in total
        std::size_t texturesLoaded = 0;
        std::size_t texturesFreed = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, std::filesystem::path artDir,
                const engine::AtlasRegistry& atlases);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // False, with the reason, when no font could be opened (labels then draw
    // nothing) — the game still runs.
    bool FontsReady(std::string& why) const;

    void Render(engine::Host& host) override;
    // The last drawn frame as a 24-bit RGB PNG.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    // The same picture, encoded in memory. Read before the frame is presented.
    bool EncodeFramePng(std::string& png, std::string& error);
    const Stats& GetStats() const { return stats_; }

    // A picture read from its file and made ready to become a texture.
    // Reading one may happen on another thread (Decode is safe there);
    // Install, on the drawing thread, makes it a texture.
    struct DecodedPicture {
        DecodedPicture() = default;
        DecodedPicture(DecodedPicture&& other) noexcept;
        DecodedPicture& operator=(DecodedPicture&& other) noexcept;
        DecodedPicture(const DecodedPicture&) = delete;
        DecodedPicture& operator=(const DecodedPicture&) = delete;
        ~DecodedPicture();

        SDL_Surface* surface = nullptr;  // owned; none when the file could not be read
        SDL_Surface* pixelsOwner = nullptr;  // owned: holds the pixels when `surface` only views them
        SDL_Color edge{0, 0, 0, 255};    // the mean colour of its bottom row
        bool opaque = false;
        int tileCols = 0, tileRows = 0;  // none for an opaque picture
        std::vector<std::uint8_t> tiles;
        std::string error;
    };
    // Reads a picture file, as 32-bit pixels; with `argb`, a picture with
    // clear parts in ARGB order (the order of most windows, whose blend SDL
    // does fastest), reordered where it was read.
    static DecodedPicture Decode(const std::filesystem::path& file, bool argb);
    bool DecodesArgb() const { return argb_; }
    std::filesystem::path PictureFile(const std::string& name) const;
    // Makes a decoded picture the texture `name`, unless one is held.
    void Install(const std::string& name, DecodedPicture picture);

    // Frees a texture's pixels unless it was drawn within the last
    // `idleFrames` frames; drawing it again loads it again. True when freed.
    bool Release(const std::string& name, std::uint64_t idleFrames = 0);
    // Whether a texture's pixels are held now.
    bool Holds(const std::string& name) const;

private:
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    struct View {
        const engine::Camera* camera;
        float layoutW, layoutH;
    };

    // A loaded picture and what drawing it quickly needs: for a picture
    // with clear parts, which tiles of it are clear, opaque or mixed.
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool opaque = false;
        int tileCols = 0, tileRows = 0;  // none for an opaque picture
        std::vector<std::uint8_t> tiles;  // the kind of each tile, row by row
        std::uint64_t lastUsed = 0;       // the frame it was last drawn in
    };

    SDL_Texture* Texture(const std::string& name);
    const TextureEntry* Entry(const std::string& name);
    TTF_Font* Font(bool korean, int size, int outline);
    const Text* LabelText(const engine::Label& label);
    SDL_Surface* RenderRuns(const std::string& utf8, int size, SDL_Color color, int outline);

    void DrawCamera(engine::Host& host, const View& v);
    void ClearWindow();
    // Whether the layout's viewport is the whole window: no bars beside it.
    bool LayoutFillsWindow() const;
    // The colour of the window around the layout: the lowest clearing
    // camera's letterbox texture edge, else its background colour.
    SDL_Color LetterboxColour(engine::Host& host);
    void DrawItem(const View& v, const engine::DrawList::Item& item);
    // Whether the item is an opaque picture drawn over the whole view.
    bool CoversScreen(const View& v, const engine::DrawList::Item& item);
    void DropUnusedTexts();
    bool ToScreen(const View& v, const engine::Widget::Rect& world, SDL_FRect& out) const;
    struct SpriteDraw;
    bool PrepareSprite(const engine::Sprite& s, const SDL_FRect& dst, SpriteDraw& out);
    void DrawSprite(const engine::Sprite& s, const SDL_FRect& dst);
    // False when the sprite is to be drawn whole instead.
    bool DrawSliced(const SpriteDraw& d, const SDL_FRect& dst);
    void Copy(const SpriteDraw& d, const SDL_Rect& src, const SDL_FRect& dst);
    SDL_FRect Snapped(const SDL_Rect& src, SDL_FRect dst) const;
    // The renderer's copy of `src` (the whole texture when null), snapped.
    void CopyPicture(SDL_Texture* tex, const SDL_Rect* src, const SDL_FRect& dst);
    bool DrawTiled(const SpriteDraw& d, const SDL_FRect& dst);
    void DrawFilled(const SpriteDraw& d, const SDL_FRect& dst);
    void DrawRadialFill(const SpriteDraw& d, const SDL_FRect& dst, float fill);
    void DrawBarFill(const SpriteDraw& d, const SDL_FRect& dst, float fill);
    void DrawTextureWidget(const engine::TextureWidget& t, const SDL_FRect& dst);
    // Copies part of a whole texture tile by tile: clear tiles are skipped,
    // opaque ones copied without blending.
    void CopyTiles(const TextureEntry& e, const SDL_Rect& src, const SDL_FRect& dst, bool plainAlpha);
    void DrawLabel(const engine::Label& l, const SDL_FRect& dst, float unitsToScreen);

    SDL_Renderer* renderer_;
    std::filesystem::path artDir_;
    const engine::AtlasRegistry& atlases_;
    std::map<std::string, TextureEntry, std::less<>> textures_;
    std::map<std::string, bool, std::less<>> missing_;  // logged once each
    // The mean colour of each loaded texture's bottom row of pixels.
    std::map<std::string, SDL_Color, std::less<>> edgeColours_;
    std::string latinFontPath_, koreanFontPath_;
    std::map<std::uint64_t, TTF_Font*> fonts_;
    std::map<std::string, Text> texts_;
    std::uint64_t frame_ = 0;
    bool argb_ = true;
    SDL_Color bars_{0, 0, 0, 255};  // this frame's letterbox colour
    bool clearPending_ = false;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;  // output pixels per layout unit, this frame
    Stats stats_;
    bool ttfReady_ = false;
};

}  // namespace glumhop::app
