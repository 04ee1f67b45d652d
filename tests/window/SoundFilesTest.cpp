// Every sound the table names, as generated at build time, decoded through
// the game's SDL_mixer backend (on SDL's dummy audio driver, so no sound
// device is needed): present, long enough, not silent, not clipping.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/SdlAudioBackend.h"
#include "data/AssetBundleManager.h"
#include "data/TableReader.h"
#include "platform/AtomicFile.h"

namespace glumhop::test {
namespace {

// Each table row is turned into file names and then paths under the packaged sound folder; the
// mixer backend decodes each file, and its raw samples are measured for peak and average level. A
// failed ASSERT ends the whole test, leaving later files unchecked, while a failed EXPECT lets the
// loop go on.
TEST(SoundFiles, EveryFileOfTheTableDecodesAudiblyWithoutClipping) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = app::SdlAudioBackend::Open(error);
    ASSERT_NE(mixer, nullptr) << error;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    // SDL_mixer converts clips to the device's format, so this check is what makes the Sint16 cast
    // below valid.
    ASSERT_EQ(format, AUDIO_S16SYS);

    const auto text = platform::ReadWholeFile(
        std::filesystem::path(GLUMHOP_SOURCE_DIR) / "content/tables/DT_QF_Sound.xlsx.json",
        TableReader::kMaxBytes);
    ASSERT_TRUE(text);
    const auto table = TableReader::ReadSound(*text);
    ASSERT_TRUE(table) << table.error;
    int files = 0;
    for (const auto& row : table.value->sound_list) {
        const bool longLoop = row->sound_type == "BGM";
        for (const std::string& name : AssetBundleManager::SoundFileNames(*row)) {
            const auto relative = AssetBundleManager::SoundFileRelativePath(*row, name);
            ASSERT_TRUE(relative) << name;
            const auto path = AssetBundleManager::PackagedSoundFolder() / *relative;
            SCOPED_TRACE(path.string());
            auto clip = mixer->LoadClip(path.string());
            ASSERT_NE(clip, nullptr) << Mix_GetError();
            ++files;
            // Music long enough not to tire over a long climb.
            EXPECT_GE(clip->lengthSeconds, longLoop ? 90.0 : 0.05);
            EXPECT_LE(clip->lengthSeconds, longLoop ? 150.0 : 4.0);
            const auto* chunk = static_cast<const Mix_Chunk*>(clip->data.get());
            const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
            // The length is in bytes, and the count takes in the samples of all channels together.
            const std::size_t n = chunk->alen / sizeof(Sint16);
            double peak = 0.0, sum = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                const double v = samples[i] / 32768.0;
                peak = std::max(peak, std::fabs(v));
                sum += v * v;
            }
            // An empty clip gives 0 / 1 = 0 and fails the level checks, instead of dividing by
            // zero.
            const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(n, 1)));
            EXPECT_GT(peak, 0.1) << "nearly silent";
            // A sample of 32441 or more, out of 32768, fails here.
            EXPECT_LT(peak, 0.99) << "clips";
            EXPECT_GT(rms, 0.01) << "nearly silent";
        }
    }
    // Without a minimum, an empty table would pass with nothing decoded.
    EXPECT_GE(files, 25);
}

}  // namespace
}  // namespace glumhop::test
