/*
 * Checks the audio backend that plays without sound: how long a clip is, who keeps it loaded and
 * when a voice falls silent. The tests write small files, load them through the backend and play
 * them on voices. Lengths come from the bytes of the WAV or Ogg file, and stepping the host is
 * what makes a voice progress. A file that cannot be measured gives a null clip.
 */
#include "engine/HeadlessAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/WavFixture.h"

namespace engine {
namespace {

using HeadlessAudioBackendTest = WavFixture;

TEST_F(HeadlessAudioBackendTest, ClipLengthFromTheWavHeader) {
    struct FileCase {
        std::string name;
        std::string bytes;
        double seconds;  // negative: no clip
    };
    // Length is data bytes over bytes per second: mono16 has 8000 / (8000 * 1 * 2) = 0.5 and
    // stereo8 has 11025 / (22050 * 2 * 1) = 0.25. An odd RIFF chunk is followed by a pad byte, so
    // stepping by the bare size 5 would miss the next header. The cut file announces 16000 bytes
    // but holds 8000, and what is there counts.
    const FileCase cases[] = {
        {"mono16", Riff(Fmt(8000, 1, 16) + Chunk("data", Silence(8000))), 0.5},
        {"stereo8", Riff(Fmt(22050, 2, 8) + Chunk("data", Silence(11025))), 0.25},
        {"list first, odd size",
         Riff(Chunk("LIST", Silence(5)) + Fmt(8000, 1, 16) + Chunk("data", Silence(4000))), 0.25},
        {"data before fmt", Riff(Chunk("data", Silence(16000)) + Fmt(8000, 1, 16)), 1.0},
        {"data cut short", Riff(Fmt(8000, 1, 16) + "data" + U32(16000) + Silence(8000)), 0.5},
        {"empty data", Riff(Fmt(8000, 1, 16) + Chunk("data", "")), 0.0},
        {"not a wave", "just some text, not RIFF", -1.0},
        {"no data", Riff(Fmt(8000, 1, 16)), -1.0},
        {"no fmt", Riff(Chunk("data", Silence(100))), -1.0},
        {"short fmt", Riff(Chunk("fmt ", Silence(8)) + Chunk("data", Silence(100))), -1.0},
        {"empty file", "", -1.0},
    };
    for (const FileCase& c : cases) {
        const auto clip = backend->LoadClip(Write(c.name + ".wav", c.bytes));
        // Zero is a real length, as the "empty data" row shows, so only a negative value stands
        // for no clip.
        if (c.seconds < 0.0) {
            EXPECT_EQ(clip, nullptr) << c.name;
        } else {
            ASSERT_NE(clip, nullptr) << c.name;
            EXPECT_DOUBLE_EQ(clip->lengthSeconds, c.seconds) << c.name;
        }
    }
    EXPECT_EQ(backend->LoadClip((dir / "missing.wav").string()), nullptr);
    EXPECT_EQ(backend->LoadClip(dir.string()), nullptr);  // a folder
}

// Ogg and Vorbis store numbers with the lowest byte first: 44100, or 0xAC44, becomes 44 AC 00 00.
std::string OggU32(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xff);
    return out;
}

// An Ogg Vorbis file as far as its length goes: the identification header on
// the first page, `filler` bytes of audio, and a last page at `granule`.
std::string Ogg(std::uint32_t rate, std::size_t filler, std::uint64_t granule,
                std::size_t idAt = 28) {
    // Builds the fixed 27 bytes of a page header: 4 for the mark, 2 zeros, 8 for the granule and
    // 13 more zeros.
    auto page = [](std::uint64_t g) {
        std::string p = "OggS";
        p += '\0';
        p += '\0';
        for (int i = 0; i < 8; ++i) p += static_cast<char>(g >> (8 * i) & 0xff);
        return p + std::string(13, '\0');
    };
    std::string out = page(0);
    // Pads from the 27-byte page up to idAt; the default 28 adds one byte, while 9000 pushes the
    // header far into the file. A value below 27 would cut the page itself.
    out.resize(idAt, 'x');
    out += std::string("\x01vorbis") + std::string(4, '\0') + '\x02' + OggU32(rate);
    out += std::string(filler, 'a');
    // The bytes after the last page keep it from sitting exactly at the end, so its mark has to be
    // searched for.
    return out + page(granule) + std::string(40, 'b');
}

TEST_F(HeadlessAudioBackendTest, OggLengthFromTheFirstAndLastPages) {
    struct OggCase {
        std::string name;
        std::string bytes;
        double seconds;  // negative: no clip
    };
    // Length is the last granule over the sample rate, so 22050 * 3 at 22050 gives 3.0. A zero
    // rate must yield no clip instead of a division by zero.
    const OggCase cases[] = {
        {"short", Ogg(44100, 100, 44100), 1.0},
        // Megabytes between the pages: only the two ends are read.
        {"long", Ogg(48000, 3'000'000, 48000ull * 95), 95.0},
        {"header past the first read", Ogg(22050, 200'000, 22050 * 3, 9000), 3.0},
        {"no header", std::string("OggS") + std::string(5000, 'c'), -1.0},
        {"zero rate", Ogg(0, 10, 100), -1.0},
        {"not ogg", "RIFF, not a page", -1.0},
    };
    for (const OggCase& c : cases) {
        const auto clip = backend->LoadClip(Write(c.name + ".ogg", c.bytes));
        if (c.seconds < 0.0) {
            EXPECT_EQ(clip, nullptr) << c.name;
        } else {
            ASSERT_NE(clip, nullptr) << c.name;
            EXPECT_DOUBLE_EQ(clip->lengthSeconds, c.seconds) << c.name;
        }
    }
}

TEST_F(HeadlessAudioBackendTest, ClipsAreSharedPerPathWhileAlive) {
    const std::string path = WriteWav("jump.wav", 0.5);
    auto first = backend->LoadClip(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(backend->LoadClip(path), first);
    EXPECT_NE(backend->LoadClip(WriteWav("coin.wav", 0.5)), first);

    // Neither the cache nor a voice that played it keeps it loaded.
    const int voice = backend->CreateVoice();
    backend->Play(voice, first, false, 1.0f);
    backend->Stop(voice);
    // A weak pointer does not own the clip, so it expires on the reset below only if no other
    // owner is left.
    std::weak_ptr<AudioClip> watch = first;
    first.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_NE(backend->LoadClip(path), nullptr);
}

TEST_F(HeadlessAudioBackendTest, VoicePlaysForClipLengthInUnscaledFrames) {
    const auto clip = backend->LoadClip(WriteWav("jump.wav", 0.5));
    ASSERT_NE(clip, nullptr);
    // Scale 0 is the telling case: if voices followed scaled time, the clip would never end.
    for (float scale : {1.0f, 0.0f, 0.25f}) {
        host.SetTimeScale(scale);
        const int voice = backend->CreateVoice();
        backend->Play(voice, clip, false, 1.0f);
        // At 60 frames a second, 29 frames are about 0.483 s of the 0.5 s clip, one short of its
        // end.
        host.StepFrames(29);
        EXPECT_TRUE(backend->IsPlaying(voice)) << scale;
        EXPECT_EQ(backend->PlayingClip(voice), clip->name) << scale;
        host.StepFrame();  // 30 frames: half a second
        EXPECT_FALSE(backend->IsPlaying(voice)) << scale;
        EXPECT_EQ(backend->PlayingClip(voice), "") << scale;
    }
}

TEST_F(HeadlessAudioBackendTest, LoopPlaysUntilStopped) {
    const auto clip = backend->LoadClip(WriteWav("music.wav", 0.5));
    const int voice = backend->CreateVoice();
    backend->Play(voice, clip, true, 0.5f);
    // 300 frames are 5 s, ten times the length of the clip.
    host.StepFrames(300);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Stop(voice);
    EXPECT_FALSE(backend->IsPlaying(voice));
    host.StepFrame();
    EXPECT_FALSE(backend->IsPlaying(voice));

    // Playing nothing silences the voice too.
    backend->Play(voice, clip, true, 0.5f);
    backend->Play(voice, nullptr, true, 0.5f);
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->ReleaseVoice(voice);
    // After its release the voice number is dead: Play on it starts nothing, and asking about it
    // is still allowed.
    backend->Play(voice, clip, true, 0.5f);
    EXPECT_FALSE(backend->IsPlaying(voice));
}

}  // namespace
}  // namespace engine
