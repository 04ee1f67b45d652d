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
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "Effects.h"
#include "Master.h"
#include "Music.h"
#include "core/SoundKeys.h"
#include "data/AssetBundleManager.h"
#include "data/TableReader.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

using Row = glumhop::TableContext_Sound::Node;

// The sound table, read the way the game reads it.
bool ReadTable(const fs::path& dir, std::vector<Row>& rows, std::string& error) {
    const fs::path file = dir / "DT_QF_Sound.xlsx.json";
    // A failed read comes back empty, and the address of `error` goes along so that the reason can
    // reach main, which prints it.
    const auto text = platform::ReadWholeFile(file, glumhop::TableReader::kMaxBytes, &error);
    if (!text) return false;
    auto table = glumhop::TableReader::ReadSound(*text);
    if (!table) {
        error = file.string() + ": " + table.error;
        return false;
    }
    // Rows are added in table order, which is also the order in which main makes the files.
    for (const auto& row : table.value->sound_list) {
        // Rows the game skips need no file.
        if (!row || row->sound_name.empty() || row->sound_name == "-") continue;
        // A playable row without a file would make main's inner loop run zero times and the sound
        // would go missing without a word, so it ends the run here with the row's name.
        if (glumhop::AssetBundleManager::SoundFileNames(*row).empty()) {
            error = file.string() + ": " + row->sound_name + " names no file";
            return false;
        }
        // The row is copied because `table` ends with this function, while main goes on using the
        // rows.
        rows.push_back(*row);
    }
    return true;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One file's sound, mastered and ready to write.
struct Made {
    // One channel for an effect; two for music, left before right.
    std::vector<sound::Mono> channels;
    sound::MasterReport report;
    bool loop = false;
};

// Effects and music are mastered to one loudness, so that with the table's
// volumes the action sits about level with the music and the rewards just
// above it. Music keeps more headroom: Vorbis coding can lift peaks a little
// above what went in.
constexpr double kEffectLufs = -18.0;
constexpr double kMusicLufs = -18.0;
// Ceilings are linear peaks where 1.0 is full scale: 0.87 is about -1.2 dBFS and the 0.79 for
// music about -2.0 dBFS.
constexpr double kEffectCeiling = 0.87;
constexpr double kMusicCeiling = 0.79;

// Three names have a song of their own; any other music row gets one seeded by the hash of its
// name, so a given name keeps its seed from run to run. The row's own loop column is not
// consulted, since music is made as a loop in every case.
Made MakeMusic(const Row& row) {
    sound::Song song;
    if (row.sound_name == glumhop::sound_key::kClimbMusic)
        song = sound::ClimbSong();
    else if (row.sound_name == glumhop::sound_key::kHighClimbMusic)
        song = sound::ClimbHighSong();
    else if (row.sound_name == glumhop::sound_key::kLobbyMusic)
        song = sound::LobbySong();
    else
        song = sound::GeneratedSong(sound::HashName(row.sound_name.c_str()));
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
    // The pointers are taken only after both channels are in the vector, because a later push_back
    // could move them.
    made.report = sound::Master({&made.channels[0], &made.channels[1]}, options);
    return made;
}

// `variant` is the position of the file in the row's list, counted from 0, and lets one row have
// several versions of a sound.
Made MakeEffect(const Row& row, int variant) {
    Made made;
    // The table says whether a row loops; a loop is made to wrap seamlessly.
    made.loop = row.loop;
    double trim = 0.0;
    if (const sound::EffectRecipe* recipe = sound::FindEffect(row.sound_name)) {
        made.channels.push_back(recipe->make(variant));
        trim = recipe->trimDb;
    } else {
        // A row with no recipe yet still gets a fitting placeholder of its own.
        const std::uint64_t seed = sound::HashName(row.sound_name.c_str());
        // GenericLoop takes only the seed, so each file of a looping row without a recipe is
        // requested with the same input; one-shot placeholders also get the variant.
        made.channels.push_back(row.loop ? sound::GenericLoop(seed)
                                         : sound::GenericEffect(seed, variant));
        trim = row.loop ? -6.0 : -2.0;
    }
    sound::MasterOptions options;
    // The trim shifts the shared target in dB: a placeholder loop aims at -18 - 6 = -24 LUFS, a
    // one-shot placeholder at -18 - 2 = -20.
    options.targetLufs = kEffectLufs + trim;
    options.ceiling = kEffectCeiling;
    options.loop = made.loop;
    made.report = sound::Master({&made.channels[0]}, options);
    return made;
}

// Looks for NaN and infinity after mastering and before main touches the disk, so a bad result
// never replaces an existing file.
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
    // This macro returns from main by itself on a bad command line or on --help, so nothing below
    // runs then.
    CLI11_PARSE(cli, argc, argv);

    const auto started = std::chrono::steady_clock::now();
    std::string error;
    std::vector<Row> rows;
    if (!ReadTable(tables, rows, error)) {
        std::cerr << "glumhop-sound: " << error << "\n";
        return 1;
    }

    // These count files, not rows: an effect row that names three files adds three.
    int effects = 0, music = 0;
    // The first failure returns 1 at once; files finished before it stay on disk.
    for (const Row& row : rows) {
        const auto files = glumhop::AssetBundleManager::SoundFileNames(row);
        for (std::size_t v = 0; v < files.size(); ++v) {
            const std::string& name = files[v];
            // Where the game will look for it; a table cannot send a file outside <out>.
            const auto relative = glumhop::AssetBundleManager::SoundFileRelativePath(row, name);
            if (!relative) {
                std::cerr << "glumhop-sound: " << row.file_path << name << " (" << row.sound_name
                          << ") lies outside the sound folder\n";
                return 1;
            }
            const fs::path target = out / *relative;
            // Compared in lower case, so a name ending in .WAV is accepted too. The test comes
            // before the synthesis, so an unsupported format fails without rendering first.
            const std::string ext = Lower(fs::path(name).extension().string());
            if (ext != ".wav" && ext != ".ogg") {
                std::cerr << "glumhop-sound: cannot make " << name << " (" << row.sound_name
                          << "): only .wav and .ogg files are written\n";
                return 1;
            }
            const bool isMusic = row.sound_type == "BGM";
            const auto fileStarted = std::chrono::steady_clock::now();
            const Made made = isMusic ? MakeMusic(row) : MakeEffect(row, static_cast<int>(v));
            const auto rendered = std::chrono::steady_clock::now();
            if (!AllFinite(made)) {
                std::cerr << "glumhop-sound: " << name << " came out with invalid samples\n";
                return 1;
            }
            std::error_code ec;
            // An existing folder is no error and leaves `ec` clear, which is why `ec` is tested
            // and not the return value.
            fs::create_directories(target.parent_path(), ec);
            if (ec) {
                std::cerr << "glumhop-sound: cannot create " << target.parent_path().string()
                          << ": " << ec.message() << "\n";
                return 1;
            }
            std::vector<const sound::Mono*> channels;
            for (const auto& c : made.channels) channels.push_back(&c);
            const bool written =
                ext == ".ogg" ? sound::WriteOggVorbis(target, channels, row.sound_name + " " + name,
                                                      0.25f, error)
                              : sound::WriteWav(target, channels, error);
            if (!written) {
                std::cerr << "glumhop-sound: " << error << "\n";
                return 1;
            }
            (isMusic ? music : effects) += 1;
            // The second time in the report runs from `rendered` to here, so it covers the sample
            // check and the folder creation as well as the encoding and writing.
            const auto encoded = std::chrono::steady_clock::now();
            if (report) {
                double peak = 0.0;
                for (const auto& c : made.channels) peak = std::max(peak, sound::Peak(c));
                auto ms = [](auto a, auto b) {
                    return std::chrono::duration<double, std::milli>(b - a).count();
                };
                // The floor of 1e-9 keeps log10 away from zero: a silent file prints -180 dBFS.
                // The length is taken from the first channel, and music is measured with the same
                // 0.4 s block it was mastered with.
                std::printf(
                    "%-24s %-7s %6.2f s  peak %6.2f dBFS  %6.1f LUFS  limiter %5.1f dB  made in "
                    "%5.0f + %4.0f ms%s\n",
                    name.c_str(), row.sound_name.c_str(), sound::Seconds(made.channels[0].size()),
                    20.0 * std::log10(std::max(peak, 1e-9)),
                    sound::MeasureLoudness(channels, isMusic ? 0.4 : 0.1), made.report.limitDb,
                    ms(fileStarted, rendered), ms(rendered, encoded), made.loop ? "  loop" : "");
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("glumhop-sound: %d effects and %d music loops in %s (%.1f s)\n", effects, music,
                out.string().c_str(), seconds);
    return 0;
}
