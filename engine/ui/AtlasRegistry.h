#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Atlas.h"

namespace engine {

// The atlases a game has loaded, by name. Not a global: the game (or a test)
// keeps one and passes it where sprites are looked up. Atlases keep their
// address until removed, so a pointer from Find stays valid across Adds.
class AtlasRegistry {
public:
    // Adds the atlas, or replaces the contents of the one of the same name
    // in place. Returns the stored atlas.
    Atlas& Add(Atlas atlas);
    const Atlas* Find(std::string_view name) const;
    bool Remove(std::string_view name);
    void Clear() { atlases_.clear(); }
    std::size_t Count() const { return atlases_.size(); }
    // Every atlas, in name order.
    std::vector<const Atlas*> All() const;

private:
    std::map<std::string, std::unique_ptr<Atlas>, std::less<>> atlases_;
};

}  // namespace engine
