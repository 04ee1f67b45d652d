// Music asked for before SDL_mixer is attached is heard once it is: in the
// mixer itself, and in the first second of a windowed start.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/SdlAudioBackend.h"
#include "support/TempDir.h"
#include "data/AssetBundleManager.h"
#include "engine/AudioSource.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "support/RunProgram.h"

namespace glumhop::test {
namespace {

// A loop started on the headless backend goes on in the mixer from where it
// was, decoded again by the mixer (the headless clip has no samples).
TEST(MusicStart, ALoopPlayingBeforeTheMixerCarriesOnInIt) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Host host;
    const auto lobby =
        (AssetBundleManager::PackagedSoundFolder() / "Sounds/bgm_lobby.ogg").string();
    auto* music = host.CreateNode("Music")->AddComponent<engine::AudioSource>();
    music->clip = host.Audio().LoadClip(lobby);
    ASSERT_NE(music->clip, nullptr);
    music->loop = true;
    music->Play();
    host.StepFrames(90);

    std::string error;
    auto mixer = app::SdlAudioBackend::Open(error);
    ASSERT_NE(mixer, nullptr) << error;
    app::SdlAudioBackend* sdl = mixer.get();
    host.SetAudioBackend(std::move(mixer));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(Mix_Playing(music->Voice() - 1));
    // Joined 1.5 s in (the wall clock moves on a little while the test runs).
    EXPECT_NEAR(sdl->Position(music->Voice()), 1.5, 0.25);
    music->Stop();
    EXPECT_FALSE(Mix_Playing(music->Voice() - 1));
    host.UnloadAll();
}

// The idle field plays the lobby's music from the first frame: SDL's disk
// driver takes down what the mixer plays, in real time.
TEST(MusicStart, TheFirstSecondOfAWindowedStartIsNotSilent) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (the test command starts Xvfb)";
    TempDir dir;
    const auto script = dir.Path() / "quit.txt";
    std::ofstream(script) << "75 quit\n";
    const auto raw = dir.Path() / "mix.raw";
    const auto r = RunProgram("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string() +
                                  " SDL_RENDER_DRIVER=software " + GLUMHOP_APP_PATH,
                              "--data-dir " + dir.Path().string() + " --script " + script.string(),
                              dir.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(raw, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // 44.1 kHz, 16-bit stereo, as the backend opens the device.
    const std::size_t second = std::min<std::size_t>(bytes.size() / 2, 44100 * 2);
    ASSERT_GT(second, 44100u) << "less than half a second taken down";
    std::size_t loud = 0;
    for (std::size_t i = 0; i < second; ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        const auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
        if (std::abs(v) > 64) ++loud;
    }
    // Start-up takes a moment on a busy machine; a tenth of the second will do.
    EXPECT_GT(loud, second / 10) << "the first second is (nearly) silent";
}

}  // namespace
}  // namespace glumhop::test
