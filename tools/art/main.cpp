// glumhop-art: draws every picture of the game into <out>: the atlases
// ("Foothold", "Common", "Character1" ... ) and the stage textures.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "ArtKit.h"

namespace fs = std::filesystem;

namespace {

// What the art depends on in the content tables: the characters, the boost
// icons and the number of stages.
bool ReadTables(const fs::path& dir, art::Tables& out, std::string& error) {
    const fs::path file = dir / "DT_QF_Datas.xlsx.json";
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = file.string() + " is not a JSON object";
        return false;
    }
    try {
        int index = 0;
        for (const auto& row : doc.at("character_list")) {
            ++index;
            out.characters.push_back({row.at("char_atlas_name").get<std::string>(),
                                      row.at("char_image_type").get<std::string>(), index});
        }
        for (const auto& row : doc.at("boost_list"))
            out.boostIcons.push_back(row.at("boost_resource").get<std::string>());
        for (const auto& row : doc.at("set_foothold_list"))
            out.stages = std::max(out.stages, row.at("stage").get<int>());
    } catch (const nlohmann::json::exception& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws Glumhop's atlases and textures"};
    fs::path tables, out;
    cli.add_option("--tables", tables, "the content tables folder")->required();
    cli.add_option("--out", out, "where to write the pictures")->required();
    CLI11_PARSE(cli, argc, argv);

    std::string error;
    art::Tables t;
    if (!ReadTables(tables, t, error)) {
        std::cerr << "glumhop-art: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << "glumhop-art: cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }

    std::vector<art::AtlasBuilder> atlases;
    atlases.emplace_back("Foothold");
    art::BuildFootholdAtlas(atlases.back());
    atlases.emplace_back("Common");
    art::BuildCommonAtlas(atlases.back(), t);
    for (const auto& c : t.characters) {
        atlases.emplace_back(c.atlas);
        art::BuildCharacterAtlas(atlases.back(), c);
    }
    std::size_t sprites = 0;
    for (const auto& a : atlases) {
        if (!a.Write(out, error)) {
            std::cerr << "glumhop-art: " << error << "\n";
            return 1;
        }
        sprites += a.Count();
    }
    if (!art::WriteStageTextures(out, t.stages, error)) {
        std::cerr << "glumhop-art: " << error << "\n";
        return 1;
    }
    std::cout << "glumhop-art: " << atlases.size() << " atlases, " << sprites << " sprites, "
              << t.stages << " stages of textures in " << out.string() << "\n";
    return 0;
}
