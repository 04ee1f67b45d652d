// glumhop-art: draws every picture of the game into <out>: the atlases
// ("Foothold", "Common", "Character1" ... ) and the stage textures.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

#include "ArtKit.h"
#include "core/EnumNames.h"
#include "data/TableReader.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// What the art depends on in the content tables, read the way the game reads
// them: the characters, the boost icons and the number of stages.
bool ReadTables(const fs::path& dir, art::Tables& out, std::string& error) {
    const fs::path file = dir / "DT_QF_Datas.xlsx.json";
    // The read is capped at the table reader's own byte limit, and a failed read puts its reason
    // in `error`, so the caller can print it as it is.
    const auto text = platform::ReadWholeFile(file, glumhop::TableReader::kMaxBytes, &error);
    if (!text) return false;
    const auto table = glumhop::TableReader::ReadData(*text);
    if (!table) {
        // The parser's message does not have the path added here, so the file is put in front of
        // it for the line main prints.
        error = file.string() + ": " + table.error;
        return false;
    }
    // Characters are numbered from 1 by their place in the list, since the count goes up before it
    // is used. Putting a row in the middle therefore renumbers every character after it.
    int index = 0;
    for (const auto& row : table.value->character_list) {
        ++index;
        out.characters.push_back(
            {std::string(glumhop::EnumName(row->char_atlas_name)), row->char_image_type, index});
    }
    for (const auto& row : table.value->boost_list) out.boostIcons.push_back(row->boost_resource);
    // Takes the highest stage number, not the number of rows: stages 1, 1, 2, 3 give 3, and so do
    // 1 and 3 alone. An empty list leaves `stages` at its starting value.
    for (const auto& row : table.value->set_foothold_list)
        out.stages = std::max(out.stages, row->stage);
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
    // The tables are read before the output folder is made, so a bad table stops the run with
    // nothing written.
    if (!ReadTables(tables, t, error)) {
        std::cerr << "glumhop-art: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    // A folder that already exists is no error here; with `ec` passed in, a failure is reported
    // below instead of thrown.
    fs::create_directories(out, ec);
    if (ec) {
        std::cerr << "glumhop-art: cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }

    // Adding a builder may move the earlier ones in memory, so a reference from `emplace_back` or
    // `back()` is used at once and never kept past the next addition.
    std::vector<art::AtlasBuilder> atlases;
    atlases.emplace_back("Foothold");
    art::BuildFootholdAtlas(atlases.back());
    atlases.emplace_back("Common");
    art::BuildCommonAtlas(atlases.back(), t);
    art::BuildDeathSceneAtlas(atlases.emplace_back("DeathScene"));
    art::BuildAdvertsAtlas(atlases.emplace_back("Adverts"));
    art::BuildTitleAtlas(atlases.emplace_back("Title"));
    art::BuildLobbyAtlas(atlases.emplace_back("Lobby"), t);
    art::BuildHudAtlas(atlases.emplace_back("HUD"));
    art::BuildGameOverAtlas(atlases.emplace_back("GameOver"));
    art::BuildConfigAtlas(atlases.emplace_back("Config"));
    art::BuildShopAtlas(atlases.emplace_back("Shop"));
    art::BuildRateAtlas(atlases.emplace_back("Rate"));
    art::BuildQuestAtlas(atlases.emplace_back("Quest"));
    art::BuildCurrencyAtlas(atlases.emplace_back("Currency"));
    art::BuildPlayGamesAtlas(atlases.emplace_back("PlayGames"));
    art::BuildControlsAtlas(atlases.emplace_back("Controls"));
    art::BuildHazardsCbAtlas(atlases.emplace_back("HazardsCB"));
    // Adds to the HazardsCB atlas begun just above, so it must run before another atlas is added
    // and `back()` means a different one.
    art::AddDeadzoneBandCb(atlases.back());
    // One more atlas for each row of the character list, under the atlas name that row gives.
    for (const auto& c : t.characters) {
        atlases.emplace_back(c.atlas);
        art::BuildCharacterAtlas(atlases.back(), c);
    }
    std::size_t sprites = 0;
    // Writing starts only once every atlas is built. The first failure ends the run, and the
    // atlases written before it stay in the folder.
    for (const auto& a : atlases) {
        if (!a.Write(out, error)) {
            std::cerr << "glumhop-art: " << error << "\n";
            return 1;
        }
        sprites += a.Count();
    }
    // The empty test must come first, because `front()` on an empty list is undefined. In that
    // case no call has given a reason, so the message falls back to its own text. The icons are
    // drawn from the first character in the table.
    if (t.characters.empty() ||
        !art::WriteIcons(out / "icons", t.characters.front(), {48, 128, 256, 512}, error)) {
        std::cerr << "glumhop-art: " << (error.empty() ? "no character for the icon" : error)
                  << "\n";
        return 1;
    }
    if (!art::WriteStageTextures(out, t.stages, error)) {
        std::cerr << "glumhop-art: " << error << "\n";
        return 1;
    }
    // Reached only when everything was written; the sprite total counts the atlases, not the icons
    // or stage textures.
    std::cout << "glumhop-art: " << atlases.size() << " atlases, " << sprites << " sprites, "
              << t.stages << " stages of textures in " << out.string() << "\n";
    return 0;
}
