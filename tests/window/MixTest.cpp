// What the mixer puts out, taken down by SDL's disk driver in real time: the
// loudest effects starting together over the music never reach full scale,
// the coin is heard clearly over the music, and a change of music cross-fades.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <thread>
#include <vector>

#include "app/SdlAudioBackend.h"
#include "audio/AudioManager.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/TableFiles.h"
#include "data/TableManager.h"
#include "data/TableReader.h"
#include "engine/AudioSource.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "platform/AtomicFile.h"
#include "platform/PrefsStore.h"
#include "support/TempDir.h"

namespace glumhop::test {
namespace {

constexpr int kRate = 44100;  // the backend opens the device at 44.1 kHz, 16-bit stereo

// A host whose mixer writes everything it plays to `file`.
struct DiskMixer {
    explicit DiskMixer(const std::filesystem::path& file) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::string error;
        auto mixer = app::SdlAudioBackend::Open(error);
        opened = mixer != nullptr;
        EXPECT_TRUE(opened) << error;
        if (mixer) host.SetAudioBackend(std::move(mixer));
        started = std::chrono::steady_clock::now();
    }
    // Steps the host's frames at the wall clock's pace: the disk driver takes
    // the mix down in real time.
    void Run(double seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < n; ++i) {
            host.StepFrames(1);
            ++frames;
            std::this_thread::sleep_until(started + std::chrono::microseconds(frames * 16667));
        }
    }
    engine::Host host;
    bool opened = false;
    std::chrono::steady_clock::time_point started;
    long frames = 0;
};

// The file's left and right samples.
struct Taken {
    std::vector<std::int16_t> left, right;
};

Taken Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    Taken t;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        auto at = [&](std::size_t k) {
            return static_cast<std::int16_t>(
                static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[k]) |
                                           static_cast<unsigned char>(bytes[k + 1]) << 8));
        };
        t.left.push_back(at(i));
        t.right.push_back(at(i + 2));
    }
    return t;
}

// Loudness of a take in dBFS: the mean power of its 100 ms blocks that are
// not near-silent and lie within 10 dB of the loud ones, so pauses between
// sounds do not count.
double GatedLevel(const Taken& t) {
    const std::size_t block = kRate / 10;
    std::vector<double> powers;
    for (std::size_t at = 0; at + block <= t.left.size(); at += block) {
        double sum = 0.0;
        for (std::size_t i = at; i < at + block; ++i) {
            const double m = (t.left[i] + t.right[i]) / 2.0 / 32768.0;
            sum += m * m;
        }
        powers.push_back(sum / static_cast<double>(block));
    }
    auto mean = [&](double floor) {
        double sum = 0.0;
        int n = 0;
        for (double p : powers)
            if (p > floor) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double loud = mean(1e-6);  // -60 dBFS
    const double gated = mean(loud / 10.0);
    return 10.0 * std::log10(std::max(gated, 1e-12));
}

// The shipped sound table's rows by key.
std::map<std::string, TableContext_Sound::Node> ShippedRows() {
    const auto text = platform::ReadWholeFile(
        std::filesystem::path(GLUMHOP_SOURCE_DIR) / "content/tables/DT_QF_Sound.xlsx.json",
        TableReader::kMaxBytes);
    std::map<std::string, TableContext_Sound::Node> rows;
    if (!text) return rows;
    const auto table = TableReader::ReadSound(*text);
    if (!table) return rows;
    for (const auto& row : table.value->sound_list)
        if (row) rows.emplace(row->sound_name, *row);
    return rows;
}

std::string SoundFile(const TableContext_Sound::Node& row, const std::string& name) {
    return (AssetBundleManager::PackagedSoundFolder() /
            *AssetBundleManager::SoundFileRelativePath(row, name))
        .string();
}

// Plays shipped sounds at their table volumes on sources of the host.
struct Player {
    Player(engine::Host& on, std::map<std::string, TableContext_Sound::Node> table)
        : host(on), rows(std::move(table)) {
        node = host.CreateNode("Sounds");
    }
    engine::AudioSource* Play(const std::string& key, int variant = 0) {
        const auto& row = rows.at(key);
        const auto names = AssetBundleManager::SoundFileNames(row);
        auto* source = node->AddComponent<engine::AudioSource>();
        source->clip = host.Audio().LoadClip(
            SoundFile(row, names[static_cast<std::size_t>(variant) % names.size()]));
        EXPECT_NE(source->clip, nullptr) << key;
        source->volume = row.sound_size;
        source->loop = row.sound_type == "BGM";
        source->Play();
        return source;
    }
    engine::Host& host;
    std::map<std::string, TableContext_Sound::Node> rows;
    engine::Node* node = nullptr;
};

// The effects that start together in play (a launch: its landing, the
// spring, the jump; a death on a hazard) and the death scenes' loudest gags.
const std::vector<std::pair<std::string, std::string>> kLoudPairs = {
    {"SFX_34", "SFX_4"}, {"SFX_34", "SFX_8"},  {"SFX_2", "SFX_34"},
    {"SFX_5", "SFX_28"}, {"SFX_23", "SFX_28"}, {"SFX_3", "SFX_34"},
};

// A sound's first file decoded by the mixer, at its table volume.
std::vector<double> Decoded(app::SdlAudioBackend& mixer, const TableContext_Sound::Node& row) {
    const auto clip = mixer.LoadClip(SoundFile(row, AssetBundleManager::SoundFileNames(row)[0]));
    if (!clip) return {};
    const auto* chunk = static_cast<const Mix_Chunk*>(clip->data.get());
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    std::vector<double> v(chunk->alen / sizeof(Sint16));
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = s[i] / 32768.0 * row.sound_size;
    return v;
}

// The highest |sample| a pair started together (as the mixer starts sounds
// asked for in one frame) reaches when simply summed, over the music's
// loudest sample.
double SummedPeak(const std::vector<double>& x, const std::vector<double>& y, double music) {
    double peak = 0.0;
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i)
        peak = std::max(peak, std::fabs((i < x.size() ? x[i] : 0.0) + (i < y.size() ? y[i] : 0.0)));
    return peak + music;
}

TEST(Mix, TheLoudestEffectsTogetherOverTheMusicNeverReachFullScale) {
    TempDir dir;
    const auto rows = ShippedRows();
    ASSERT_FALSE(rows.empty());
    const auto raw = dir.Path() / "launches.raw";
    double unlimited = 0.0;
    {
        DiskMixer mix(raw);
        ASSERT_TRUE(mix.opened);
        auto& sdl = static_cast<app::SdlAudioBackend&>(mix.host.Audio());
        double music = 0.0;
        for (double v : Decoded(sdl, rows.at("BGM_1"))) music = std::max(music, std::fabs(v));
        std::map<std::string, std::vector<double>> effects;
        for (const auto& [a, b] : kLoudPairs)
            for (const auto& key : {a, b})
                if (!effects.count(key)) effects[key] = Decoded(sdl, rows.at(key));
        for (const auto& [a, b] : kLoudPairs)
            unlimited = std::max(unlimited, SummedPeak(effects[a], effects[b], music));
        Player player(mix.host, rows);
        player.Play("BGM_1");
        mix.Run(0.2);
        for (int round = 0; round < 2; ++round)
            for (const auto& [a, b] : kLoudPairs) {
                player.Play(a);
                player.Play(b);
                mix.Run(0.25);
            }
        mix.Run(0.3);
        mix.host.UnloadAll();
    }
    // Summed plainly they could pass full scale: the test is worth running.
    EXPECT_GT(unlimited, 1.0);
    const Taken t = Read(raw);
    ASSERT_GT(t.left.size(), static_cast<std::size_t>(kRate)) << "less than a second taken down";
    int clipped = 0;
    double peak = 0.0;
    for (const auto* side : {&t.left, &t.right})
        for (std::int16_t s : *side) {
            if (s >= 32767 || s <= -32767) ++clipped;
            peak = std::max(peak, std::fabs(s / 32768.0));
        }
    EXPECT_EQ(clipped, 0);
    std::printf("loudest pair summed plainly %.2f, mixed peak %.1f dBFS\n", unlimited,
                20.0 * std::log10(std::max(peak, 1e-9)));
    EXPECT_GT(peak, 0.3) << "the launches are barely heard";
}

TEST(Mix, TheCoinIsHeardClearlyOverTheMusic) {
    TempDir dir;
    const auto rows = ShippedRows();
    ASSERT_FALSE(rows.empty());
    const auto musicRaw = dir.Path() / "music.raw", coinRaw = dir.Path() / "coin.raw";
    double fileLevel = 0.0;
    // The climb's busiest effects, as the files have them at their volumes
    // (the bus passes them unchanged below its knee, checked on the music).
    std::map<std::string, double> effects;
    {
        DiskMixer mix(musicRaw);
        ASSERT_TRUE(mix.opened);
        // The music's first second as the file has it, at its table volume.
        const auto decoded =
            Decoded(static_cast<app::SdlAudioBackend&>(mix.host.Audio()), rows.at("BGM_1"));
        Taken file;
        for (std::size_t i = 0; i + 1 < decoded.size() && i < 2 * kRate; i += 2) {
            file.left.push_back(static_cast<std::int16_t>(std::lround(decoded[i] * 32767.0)));
            file.right.push_back(static_cast<std::int16_t>(std::lround(decoded[i + 1] * 32767.0)));
        }
        fileLevel = GatedLevel(file);
        for (const char* key : {"SFX_1", "SFX_2", "SFX_3", "SFX_8", "SFX_34", "SFX_4"}) {
            Taken take;
            for (double v :
                 Decoded(static_cast<app::SdlAudioBackend&>(mix.host.Audio()), rows.at(key)))
                (take.left.size() > take.right.size() ? take.right : take.left)
                    .push_back(static_cast<std::int16_t>(std::lround(v * 32767.0)));
            take.left.resize(take.right.size());
            effects[key] = GatedLevel(take);
        }
        Player player(mix.host, rows);
        player.Play("BGM_1");
        mix.Run(1.2);
        mix.host.UnloadAll();
    }
    {
        DiskMixer mix(coinRaw);
        ASSERT_TRUE(mix.opened);
        Player player(mix.host, rows);
        for (int i = 0; i < 4; ++i) {
            player.Play("SFX_32", i);
            mix.Run(0.4);
        }
        mix.host.UnloadAll();
    }
    const double music = GatedLevel(Read(musicRaw));
    const double coin = GatedLevel(Read(coinRaw));
    std::printf("music %.1f dBFS (file at its volume %.1f), coin %.1f dBFS\n", music, fileLevel,
                coin);
    // Below the limiter's knee the master bus passes the level unchanged.
    EXPECT_NEAR(music, fileLevel, 1.5);
    // Levels are compared with the file's: the take's first blocks depend on
    // when the device started.
    // A reward: clearly over the music and the actions around it, not a blast.
    EXPECT_GE(coin, fileLevel + 2.0);
    EXPECT_LE(coin, fileLevel + 8.0);
    for (const auto& [key, level] : effects) {
        std::printf("%s %.1f dBFS\n", key.c_str(), level);
        EXPECT_LE(level, coin) << key;
        // The music stays heard under the action.
        EXPECT_LE(level, fileLevel + 3.0) << key;
    }
}

// Music decoded ahead on a worker thread is the clip a later load returns,
// decoded once.
TEST(Mix, APrefetchedClipIsTheOneLoaded) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = app::SdlAudioBackend::Open(error);
    ASSERT_NE(mixer, nullptr) << error;
    const auto rows = ShippedRows();
    ASSERT_FALSE(rows.empty());
    const auto& row = rows.at("BGM_3");
    const std::string path = SoundFile(row, row.file_name);
    mixer->Prefetch(path);
    mixer->Prefetch(path);  // asked twice, decoded once
    const auto clip = mixer->LoadClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->lengthSeconds, 90.0);
    EXPECT_EQ(mixer->LoadClip(path), clip);
    // A file that is not there fails in the worker as it would in place.
    mixer->Prefetch(path + ".missing");
    EXPECT_EQ(mixer->LoadClip(path + ".missing"), nullptr);
}

// Two looping tones as the music: 400 Hz for the climb and 600 Hz for the
// higher stages, whole cycles in every 10 ms so each can be read alone.
void WriteTone(const std::filesystem::path& file, double hz) {
    const std::uint32_t frames = 2 * kRate, bytes = frames * 4;
    std::string h = "RIFF";
    auto u32 = [&h](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&h](std::uint16_t v) {
        h.push_back(static_cast<char>(v & 0xFF));
        h.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + bytes);
    h += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(kRate);
    u32(kRate * 4);
    u16(4);
    u16(16);
    h += "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(
            std::lround(16000.0 * std::sin(2.0 * std::numbers::pi * hz * i / kRate)));
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v));
    }
    WriteTextFile(file, h);
}

// The amplitude of `hz` over samples [at, at + n) of one side.
double ToneLevel(const std::vector<std::int16_t>& s, std::size_t at, std::size_t n, double hz) {
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
        re += s[at + i] * std::cos(phase);
        im += s[at + i] * std::sin(phase);
    }
    return 2.0 * std::hypot(re, im) / static_cast<double>(n) / 32768.0;
}

TEST(Mix, AChangeOfMusicCrossFadesWithoutAGapOrAStep) {
    TempDir dir;
    const std::filesystem::path shipped =
        std::filesystem::path(GLUMHOP_SOURCE_DIR) / "content/tables";
    const std::string data =
        *platform::ReadWholeFile(shipped / "DT_QF_Datas.xlsx.json", TableReader::kMaxBytes);
    std::filesystem::create_directories(dir.Path() / "tables");
    WriteTableFiles(dir.Path() / "tables", data, R"({"sound_list": [
  {"idx": 1, "sound_type": "BGM", "sound_name": "BGM_1", "file_name": "low.wav", "file_path": "Sounds/", "sound_size": 0.7, "loop": true},
  {"idx": 2, "sound_type": "BGM", "sound_name": "BGM_2", "file_name": "high.wav", "file_path": "Sounds/", "sound_size": 0.7, "loop": true}
]})");
    std::filesystem::create_directories(dir.Path() / "snd" / "Sounds");
    WriteTone(dir.Path() / "snd" / "Sounds" / "low.wav", 400.0);
    WriteTone(dir.Path() / "snd" / "Sounds" / "high.wav", 600.0);
    AssetBundleManager::SetPackagedDataFolder(dir.Path() / "tables");
    AssetBundleManager::SetPackagedSoundFolder(dir.Path() / "snd");
    platform::PrefsStore prefs(dir.Path());
    QXUtil::SetPrefsStore(&prefs);
    const auto raw = dir.Path() / "change.raw";
    {
        DiskMixer mix(raw);
        ASSERT_TRUE(mix.opened);
        TableManager::Instance()->SetLocalData();
        auto* audio = mix.host.CreateNode("AudioManager")->AddComponent<AudioManager>();
        audio->Init();
        QXUtil::Send<GameEventType::EndofZoomout>();
        mix.Run(0.8);
        QXUtil::Send<GameEventType::Next_Stage>(6);
        EXPECT_TRUE(audio->IsCrossFadingMusic());
        mix.Run(1.7);
        EXPECT_FALSE(audio->IsCrossFadingMusic());
        mix.host.UnloadAll();
    }
    QXUtil::SetPrefsStore(nullptr);
    AssetBundleManager::SetPackagedDataFolder({});
    AssetBundleManager::SetPackagedSoundFolder({});

    const Taken t = Read(raw);
    const std::size_t win = kRate / 100;
    std::vector<double> low, high;
    for (std::size_t at = 0; at + win <= t.left.size(); at += win) {
        low.push_back(ToneLevel(t.left, at, win, 400.0));
        high.push_back(ToneLevel(t.left, at, win, 600.0));
    }
    // From the climb's first sound to the end of the take.
    const auto first = std::find_if(low.begin(), low.end(), [](double v) { return v > 0.05; });
    ASSERT_NE(first, low.end()) << "the climb's music was not heard";
    const std::size_t from = static_cast<std::size_t>(first - low.begin()) + 2;
    // Up to the last sound: the device may take down some silence after it.
    std::size_t to = low.size();
    while (to > from && std::max(low[to - 1], high[to - 1]) < 0.05) --to;
    to = to > from + 2 ? to - 2 : from;
    ASSERT_GT(to, from + 150) << "the take is too short";
    const double steady = low[from + 20];
    ASSERT_GT(steady, 0.1);
    int both = 0;
    double worstStep = 0.0, quietest = 1e9;
    for (std::size_t i = from; i < to; ++i) {
        // Equal-power: the two tones together keep the steady power.
        quietest = std::min(quietest, std::hypot(low[i], high[i]) / steady);
        if (low[i] > 0.2 * steady && high[i] > 0.2 * steady) ++both;
        if (i > from)
            worstStep = std::max({worstStep, std::fabs(low[i] - low[i - 1]) / steady,
                                  std::fabs(high[i] - high[i - 1]) / steady});
    }
    EXPECT_GT(high[to - 1], 0.9 * steady) << "the higher stages' music did not take over";
    EXPECT_LT(low[to - 1], 0.02 * steady) << "the climb's music did not end";
    EXPECT_GT(quietest, 0.8) << "a gap in the music";
    EXPECT_LT(worstStep, 0.1) << "the music jumps";
    // Both heard together for over half a second: a cross-fade, not a cut.
    EXPECT_GT(both, 50);
}

}  // namespace
}  // namespace glumhop::test
