/*
 * Turns a folder of atlas descriptions into registry entries. The folder is listed and sorted
 * first, then each file is parsed, checked and added as a whole. The first failure stops the load
 * and leaves its reason in the caller's error string.
 */
#include "app/ArtLoader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/ui/AtlasRegistry.h"
#include "platform/ProgramFolder.h"

namespace glumhop::app {

namespace fs = std::filesystem;

fs::path PackagedArtFolder() {
    return platform::PackagedContentFolder("art");
}

namespace {

// get<int>() alone would quietly cut 1.5 down to 1, so non-integers throw here. A missing key
// throws from at(); ReadAtlas catches both.
int Int(const nlohmann::json& j, const char* key) {
    const auto& v = j.at(key);
    if (!v.is_number_integer()) throw nlohmann::json::type_error::create(302, key, &j);
    return v.get<int>();
}

bool ReadAtlas(const fs::path& file, engine::AtlasRegistry& registry, std::string& error) {
    std::ifstream in(file);
    // With exceptions off, bad syntax gives a discarded value, which is tested below.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) {
        error = "cannot read " + file.string();
        return false;
    }
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + " is not a JSON object";
        return false;
    }
    try {
        engine::Atlas atlas(doc.at("name").get<std::string>(),
                            doc.at("texture").get<std::string>());
        for (const auto& [name, s] : doc.at("sprites").items()) {
            const engine::Atlas::PixelRect rect{Int(s, "x"), Int(s, "y"), Int(s, "w"), Int(s, "h")};
            // An origin of 0 is valid, but a width or height of 0 is not.
            if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0) {
                error = file.string() + ": sprite '" + name + "' has an empty or negative rect";
                return false;
            }
            engine::Atlas::Border border;
            if (s.contains("border")) {
                const auto& b = s.at("border");
                if (!b.is_array() || b.size() != 4) {
                    error = file.string() + ": sprite '" + name + "' border wants 4 numbers";
                    return false;
                }
                border = {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
            }
            atlas.Add(name, rect, border);
        }
        // Added only after every sprite has passed, so a rejected file leaves no partial atlas
        // behind.
        registry.Add(std::move(atlas));
    } catch (const nlohmann::json::exception& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace

bool LoadAtlases(const fs::path& folder, engine::AtlasRegistry& registry, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = "no art folder at " + folder.string();
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The suffix is 11 characters long, so "a.atlas.json" (12) passes and a bare ".atlas.json"
        // does not.
        if (name.size() > 11 && name.ends_with(".atlas.json")) files.push_back(entry.path());
    }
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting fixes the order of registration and which bad file
    // is reported first.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        if (!ReadAtlas(f, registry, error)) return false;
    return true;
}

}  // namespace glumhop::app
