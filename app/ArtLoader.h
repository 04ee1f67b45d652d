#pragma once

#include <filesystem>
#include <string>

namespace engine {
class AtlasRegistry;
}

namespace glumhop::app {

// Where the drawn art is: art/ in the program's packaged data (platform::PackagedContentRoot).
std::filesystem::path PackagedArtFolder();

// Reads every "<name>.atlas.json" of the folder into the registry (the
// textures themselves are the renderer's business). False, with the reason,
// when the folder or an atlas cannot be read; atlases read before the fault
// stay in the registry.
bool LoadAtlases(const std::filesystem::path& folder, engine::AtlasRegistry& registry,
                 std::string& error);

}  // namespace glumhop::app
