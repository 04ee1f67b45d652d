/*
 * Owns each atlas through a unique_ptr in a map keyed by name, and hands out plain pointers and
 * references to them.
 */
#include "engine/ui/AtlasRegistry.h"

namespace engine {

Atlas& AtlasRegistry::Add(Atlas atlas) {
    auto it = atlases_.find(atlas.name);
    // Assigning into the stored object keeps its address, but SpriteData pointers taken from its
    // old contents become invalid.
    if (it != atlases_.end()) {
        *it->second = std::move(atlas);
        return *it->second;
    }
    // Copied before the move below, which may leave atlas.name empty.
    std::string key = atlas.name;
    auto stored = std::make_unique<Atlas>(std::move(atlas));
    Atlas& ref = *stored;
    atlases_.emplace(std::move(key), std::move(stored));
    return ref;
}

const Atlas* AtlasRegistry::Find(std::string_view name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.get();
}

std::vector<const Atlas*> AtlasRegistry::All() const {
    std::vector<const Atlas*> out;
    out.reserve(atlases_.size());
    for (const auto& [name, atlas] : atlases_) out.push_back(atlas.get());
    return out;
}

bool AtlasRegistry::Remove(std::string_view name) {
    auto it = atlases_.find(name);
    if (it == atlases_.end()) return false;
    atlases_.erase(it);
    return true;
}

}  // namespace engine
