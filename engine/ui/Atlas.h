#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A texture cut into named sprites: each sprite is a pixel rectangle of the
// texture, with optional nine-slice borders for sprites that stretch.
class Atlas {
public:
    // x and y from the texture's top-left corner, in pixels.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        bool operator==(const PixelRect&) const = default;
    };
    // Pixels from each edge that keep their size when a sliced sprite stretches.
    struct Border {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        bool operator==(const Border&) const = default;
        bool IsZero() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    };
    struct SpriteData {
        PixelRect rect;
        Border border;
    };

    Atlas() = default;
    explicit Atlas(std::string name_, std::string textureName_ = {})
        : name(std::move(name_)), textureName(std::move(textureName_)) {}

    std::string name;
    std::string textureName;  // the image the rects index; empty: same as name

    // Adds a sprite, or replaces the one of the same name.
    void Add(std::string spriteName, PixelRect rect, Border border);
    void Add(std::string spriteName, PixelRect rect) { Add(std::move(spriteName), rect, Border{}); }
    const SpriteData* Find(std::string_view spriteName) const;
    const std::map<std::string, SpriteData, std::less<>>& Sprites() const { return sprites_; }

private:
    std::map<std::string, SpriteData, std::less<>> sprites_;
};

}  // namespace engine
