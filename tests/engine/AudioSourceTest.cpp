/*
 * Tests AudioSource against a backend that keeps track of voices without needing real sound
 * output. The fixture loads two generated clips and puts a source on a child node; tests then
 * play, step the host and ask the backend which voices sound, how loud and with which clip. At 60
 * frames a second, jump lasts 30 frames and coin 15, and the frame counts in the tests rest on
 * that.
 */
#include "engine/AudioSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/WavFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public WavFixture {
protected:
    void SetUp() override {
        WavFixture::SetUp();
        jump = backend->LoadClip(WriteWav("jump.wav", 0.5));
        coin = backend->LoadClip(WriteWav("coin.wav", 0.25));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // clips without checking them.
        ASSERT_NE(jump, nullptr);
        ASSERT_NE(coin, nullptr);
        rig = host.CreateNode("Rig");
        node = rig->AddChild("Player");
        source = node->AddComponent<AudioSource>();
        source->clip = jump;
    }

    std::shared_ptr<AudioClip> jump;
    std::shared_ptr<AudioClip> coin;
    Node* rig = nullptr;
    Node* node = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TakesAVoiceOnAwakeAndGivesItBackOnDestroy) {
    const int voice = source->Voice();
    EXPECT_NE(voice, 0);
    EXPECT_EQ(backend->VoiceCount(), 1u);
    source->Play();
    EXPECT_EQ(backend->PlayingClip(voice), jump->name);

    node->Destroy();
    host.StepFrame();
    EXPECT_EQ(backend->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, OnceStopsAfterItsLengthLoopGoesOnStopEnds) {
    source->Play();
    // The scale stays 0 for the whole test, so every length below is measured in unscaled time.
    host.SetTimeScale(0.0f);  // a paused game still hears its sounds out
    host.StepFrames(29);
    EXPECT_TRUE(source->IsPlaying());
    host.StepFrame();
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    // 120 frames are four times the clip's length, so only looping can keep it going.
    host.StepFrames(120);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(backend->IsLooping(source->Voice()));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    // Play restarts: the length counts from the last Play.
    source->loop = false;
    source->Play();
    host.StepFrames(20);
    source->Play();
    host.StepFrames(20);
    // 40 frames have passed since the first Play, more than the clip's 30, but only 20 since the
    // second.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsAndBlocksPlay) {
    struct OffCase {
        std::string name;
        std::function<void(bool on)> set;
    };
    // A source can be silenced in three ways: through its own node, through a parent or by
    // disabling the component. All of them must act alike.
    const OffCase cases[] = {
        {"node", [this](bool on) { node->SetActive(on); }},
        {"parent", [this](bool on) { rig->SetActive(on); }},
        {"component", [this](bool on) { source->SetEnabled(on); }},
    };
    for (const OffCase& c : cases) {
        source->loop = true;
        source->Play();
        source->PlayOneShot(coin);
        // Two voices sound: the looping clip and the one-shot.
        EXPECT_EQ(backend->PlayingCount(), 2u) << c.name;
        c.set(false);
        EXPECT_EQ(backend->PlayingCount(), 0u) << c.name;
        // Calls made while switched off are dropped and not stored, which the check after
        // switching on confirms.
        source->Play();
        source->PlayOneShot(coin);
        host.StepFrame();
        EXPECT_EQ(backend->PlayingCount(), 0u) << c.name;
        c.set(true);
        EXPECT_FALSE(source->IsPlaying()) << c.name;  // switching on does not resume
    }
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
    source->volume = 0.5f;
    source->loop = true;
    source->Play();
    EXPECT_FLOAT_EQ(backend->Volume(source->Voice()), 0.5f);
    source->volume = 0.25f;
    // Play applies the volume at once, but a change made while playing reaches the voice with the
    // next frame.
    host.StepFrame();
    EXPECT_FLOAT_EQ(backend->Volume(source->Voice()), 0.25f);
    source->mute = true;
    host.StepFrame();
    EXPECT_EQ(backend->Volume(source->Voice()), 0.0f);
    // Mute sets the voice's volume to 0 and lets it run on, so unmuting picks the sound up where
    // it would have been.
    EXPECT_TRUE(source->IsPlaying());
    source->mute = false;
    source->volume = 3.0f;
    host.StepFrame();
    // A volume of 3 is limited to 1 on its way to the backend.
    EXPECT_EQ(backend->Volume(source->Voice()), 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutCuttingTheClip) {
    source->Play();
    source->PlayOneShot(coin, 0.5f);
    source->PlayOneShot(coin, 0.5f);
    EXPECT_EQ(backend->PlayingCount(), 3u);
    EXPECT_EQ(backend->PlayingClip(source->Voice()), jump->name);
    host.StepFrames(15);  // the coins are done, the jump is not
    EXPECT_EQ(backend->PlayingCount(), 1u);
    EXPECT_TRUE(source->IsPlaying());

    // Finished one-shot voices are reused rather than piling up.
    const auto voices = backend->VoiceCount();
    source->PlayOneShot(coin);
    EXPECT_EQ(backend->VoiceCount(), voices);
    for (int i = 0; i < 20; ++i) source->PlayOneShot(coin);
    // Twenty overlapping shots may not take twenty voices; the total, with the source's own voice,
    // stays at nine or less.
    EXPECT_LE(backend->VoiceCount(), 9u);
    // Stop ends the one-shots along with the main clip.
    source->Stop();
    EXPECT_EQ(backend->PlayingCount(), 0u);
}

}  // namespace
}  // namespace engine
