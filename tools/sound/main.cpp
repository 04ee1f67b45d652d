// glumhop-sound: makes every sound file the sound table names into <out>:
// the effects as 16-bit WAV, the music as Ogg Vorbis, all synthesised here.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "Effects.h"
#include "Master.h"
#include "Music.h"

namespace fs = std::filesystem;

namespace {

struct Row {
    std::string name;  // sound_name, the key the recipes go by
    std::string type;  // "BGM" or "SFX"
    std::string folder;
    std::vector<std::string> files;  // main file first, then the alternatives
    bool loop = false;
};

bool ReadTable(const fs::path& dir, std::vector<Row>& rows, std::string& error) {
    const fs::path file = dir / "DT_QF_Sound.xlsx.json";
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
        for (const auto& r : doc.at("sound_list")) {
            Row row;
            row.name = r.at("sound_name").get<std::string>();
            row.type = r.value("sound_type", std::string("SFX"));
            row.folder = r.value("file_path", std::string());
            row.loop = r.value("loop", false);
            for (const char* member :
                 {"file_name", "additional_file_name1", "additional_file_name2"}) {
                const std::string name = r.value(member, std::string("-"));
                if (!name.empty() && name != "-") row.files.push_back(name);
            }
            if (row.files.empty()) {
                error = file.string() + ": " + row.name + " names no file";
                return false;
            }
            rows.push_back(std::move(row));
        }
    } catch (const nlohmann::json::exception& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One file's sound, mastered and ready to write.
struct Made {
    std::vector<sound::Mono> channels;
    sound::MasterReport report;
    bool loop = false;
};

// Music is a bit under the effects, with more headroom: Vorbis coding can
// lift peaks a little above what went in.
constexpr double kEffectLufs = -16.0;
constexpr double kMusicLufs = -20.0;
constexpr double kEffectCeiling = 0.87;
constexpr double kMusicCeiling = 0.79;

Made MakeMusic(const Row& row) {
    sound::Song song;
    if (row.name == "BGM_1")
        song = sound::ClimbSong();
    else if (row.name == "BGM_2")
        song = sound::ClimbHighSong();
    else if (row.name == "BGM_3")
        song = sound::LobbySong();
    else
        song = sound::GeneratedSong(sound::HashName(row.name.c_str()));
    sound::Stereo s = sound::RenderSong(song);
    Made made;
    made.loop = true;
    made.channels.push_back(std::move(s.left));
    made.channels.push_back(std::move(s.right));
    sound::MasterOptions options;
    options.targetLufs = kMusicLufs;
    options.ceiling = kMusicCeiling;
    options.loop = true;
    options.blockSeconds = 0.4;
    made.report = sound::Master({&made.channels[0], &made.channels[1]}, options);
    return made;
}

Made MakeEffect(const Row& row, int variant) {
    Made made;
    double trim = 0.0;
    if (const sound::EffectRecipe* recipe = sound::FindEffect(row.name)) {
        made.channels.push_back(recipe->make(variant));
        made.loop = recipe->loop;
        trim = recipe->trimDb;
    } else {
        // A row with no recipe yet still gets a fitting placeholder of its own.
        const std::uint64_t seed = sound::HashName(row.name.c_str());
        made.loop = row.loop;
        made.channels.push_back(row.loop ? sound::GenericLoop(seed)
                                         : sound::GenericEffect(seed, variant));
        trim = row.loop ? -6.0 : -2.0;
    }
    sound::MasterOptions options;
    options.targetLufs = kEffectLufs + trim;
    options.ceiling = kEffectCeiling;
    options.loop = made.loop;
    made.report = sound::Master({&made.channels[0]}, options);
    return made;
}

bool AllFinite(const Made& made) {
    for (const auto& c : made.channels)
        for (double v : c)
            if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Synthesises Glumhop's sound effects and music"};
    fs::path tables, out;
    bool report = false;
    cli.add_option("--tables", tables, "the content tables folder")->required();
    cli.add_option("--out", out, "where to write the sounds")->required();
    cli.add_flag("--report", report, "print length, peak and loudness of every file");
    CLI11_PARSE(cli, argc, argv);

    const auto started = std::chrono::steady_clock::now();
    std::string error;
    std::vector<Row> rows;
    if (!ReadTable(tables, rows, error)) {
        std::cerr << "glumhop-sound: " << error << "\n";
        return 1;
    }

    int effects = 0, music = 0;
    for (const Row& row : rows) {
        for (std::size_t v = 0; v < row.files.size(); ++v) {
            const std::string& name = row.files[v];
            // Only the relative part: a table cannot send a file outside <out>.
            const fs::path target = out / fs::path(row.folder + name).relative_path();
            const std::string ext = Lower(fs::path(name).extension().string());
            if (ext != ".wav" && ext != ".ogg") {
                std::cerr << "glumhop-sound: cannot make " << name << " (" << row.name
                          << "): only .wav and .ogg files are written\n";
                return 1;
            }
            const bool isMusic = row.type == "BGM";
            const Made made = isMusic ? MakeMusic(row) : MakeEffect(row, static_cast<int>(v));
            if (!AllFinite(made)) {
                std::cerr << "glumhop-sound: " << name << " came out with invalid samples\n";
                return 1;
            }
            std::error_code ec;
            fs::create_directories(target.parent_path(), ec);
            if (ec) {
                std::cerr << "glumhop-sound: cannot create " << target.parent_path().string()
                          << ": " << ec.message() << "\n";
                return 1;
            }
            std::vector<const sound::Mono*> channels;
            for (const auto& c : made.channels) channels.push_back(&c);
            const bool written =
                ext == ".ogg"
                    ? sound::WriteOggVorbis(target, channels, row.name + " " + name, 0.4f, error)
                    : sound::WriteWav(target, channels, error);
            if (!written) {
                std::cerr << "glumhop-sound: " << error << "\n";
                return 1;
            }
            (isMusic ? music : effects) += 1;
            if (report) {
                double peak = 0.0;
                for (const auto& c : made.channels) peak = std::max(peak, sound::Peak(c));
                std::printf("%-24s %-7s %6.2f s  peak %6.2f dBFS  %6.1f LUFS  limiter %5.1f dB%s\n",
                            name.c_str(), row.name.c_str(), sound::Seconds(made.channels[0].size()),
                            20.0 * std::log10(std::max(peak, 1e-9)),
                            sound::MeasureLoudness(channels, isMusic ? 0.4 : 0.1),
                            made.report.limitDb, made.loop ? "  loop" : "");
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("glumhop-sound: %d effects and %d music loops in %s (%.1f s)\n", effects, music,
                out.string().c_str(), seconds);
    return 0;
}
