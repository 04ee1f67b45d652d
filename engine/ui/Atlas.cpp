/*
 * Keeps sprites in a map keyed by name; looking one up builds no temporary string, and a miss
 * gives null.
 */
#include "engine/ui/Atlas.h"

namespace engine {

void Atlas::Add(std::string spriteName, PixelRect rect, Border border) {
    sprites_.insert_or_assign(std::move(spriteName), SpriteData{rect, border});
}

const Atlas::SpriteData* Atlas::Find(std::string_view spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace engine
