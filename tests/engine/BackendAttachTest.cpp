// Sounds started before the real mixer is attached carry on in it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Node.h"
#include "engine/WavFixture.h"

namespace engine {
namespace {

// Takes down every sound it is asked to play; a voice sounds until stopped.
class RecordingBackend : public AudioBackend {
public:
    // One entry for each start, with offset as the number of seconds into the clip at which the
    // sound begins.
    struct Started {
        int voice;
        std::string clip;
        bool loop;
        float volume;
        double offset;
    };
    std::vector<Started> started;
    std::map<int, bool> voices;  // taken voice: sounding

    // Loads nothing: the clips used here come from the fixture's first backend and are shared, so
    // they live on after the swap.
    std::shared_ptr<AudioClip> LoadClip(const std::string&) override { return nullptr; }
    int CreateVoice() override {
        const int v = static_cast<int>(voices.size()) + 100;
        // A voice that was taken but not yet played has an entry too, which lets tests tell silent
        // from released.
        voices[v] = false;
        return v;
    }
    void ReleaseVoice(int voice) override { voices.erase(voice); }
    void Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
        // Going through PlayFrom puts both kinds of start in one list; a plain Play shows up with
        // offset 0.
        PlayFrom(voice, clip, loop, volume, 0.0);
    }
    void PlayFrom(int voice, const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                  double offset) override {
        started.push_back({voice, clip ? clip->name : "", loop, volume, offset});
        voices[voice] = clip != nullptr;
    }
    void Stop(int voice) override { voices[voice] = false; }
    void SetVolume(int, float) override {}
    bool IsPlaying(int voice) const override {
        // Uses find because the method is const and because asking about an unknown voice must not
        // add it to the map.
        auto it = voices.find(voice);
        return it != voices.end() && it->second;
    }
    void Update(double) override {}
};

class BackendAttachTest : public WavFixture {
protected:
    void SetUp() override {
        WavFixture::SetUp();
        // Music lasts 120 frames and outlives the whole timeline below, while jump is over after
        // 30.
        music = backend->LoadClip(WriteWav("music.wav", 2.0));
        jump = backend->LoadClip(WriteWav("jump.wav", 0.5));
        ASSERT_NE(music, nullptr);
        ASSERT_NE(jump, nullptr);
    }
    AudioSource* Source(const char* name, const std::shared_ptr<AudioClip>& clip, bool loop) {
        auto* s = host.CreateNode(name)->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    RecordingBackend* Attach() {
        auto r = std::make_unique<RecordingBackend>();
        // Taken before the move, since the host owns the backend afterwards and the test still
        // needs to read it.
        RecordingBackend* raw = r.get();
        host.SetAudioBackend(std::move(r));
        backend = nullptr;  // gone with the swap
        return raw;
    }
    std::shared_ptr<AudioClip> music, jump;
};

TEST_F(BackendAttachTest, WhatIsSoundingStartsInTheNewBackendWhereItWas) {
    AudioSource* lobby = Source("Lobby", music, true);
    lobby->volume = 0.6f;
    lobby->Play();
    AudioSource* wrapped = Source("Wrapped", jump, true);  // 0.5 s loop, 0.75 s in
    AudioSource* once = Source("Once", music, false);
    AudioSource* over = Source("Over", jump, false);  // done by the swap
    AudioSource* stopped = Source("Stopped", music, true);
    AudioSource* off = Source("Off", music, true);
    AudioSource* muted = Source("Muted", music, true);
    AudioSource* shots = Source("Shots", nullptr, false);
    // Lobby plays alone for these 15 frames, which gives it a different offset from the sources
    // started next.
    host.StepFrames(15);
    wrapped->Play();
    once->Play();
    over->Play();
    stopped->Play();
    off->Play();
    muted->Play();
    shots->PlayOneShot(jump, 0.5f);
    host.StepFrames(45);
    stopped->Stop();
    off->GetNode()->SetActive(false);
    muted->mute = true;
    shots->PlayOneShot(music);  // the jump one-shot is over by now
    // At the swap Lobby has played 15 + 45 + 3 = 63 frames and those started later 48, or 0.8 s.
    // Wrapped has been through its 0.5 s loop once and is 0.3 s into the second pass. The music
    // one-shot is 3 frames in.
    host.StepFrames(3);

    RecordingBackend* mixer = Attach();
    // Lobby, Wrapped, Once, Muted and the music one-shot. Over had finished, Stopped and Off were
    // silenced, and the clip of Shots is null.
    ASSERT_EQ(mixer->started.size(), 5u);
    // Finds a source's start by its voice, which after the swap is a number given out by the new
    // backend. If there is none, it reports a failure and returns an empty entry so that the
    // remaining sources are still checked.
    auto at = [&](AudioSource* s) {
        for (const auto& st : mixer->started)
            if (st.voice == s->Voice()) return st;
        ADD_FAILURE() << s->GetNode()->Path() << " did not start";
        return RecordingBackend::Started{};
    };
    struct Expect {
        AudioSource* source;
        bool loop;
        float volume;
        double offset;
    };
    // Muted is expected to start with volume 0 rather than be left out, so that it can be unmuted
    // later at the right position.
    const Expect expected[] = {
        {lobby, true, 0.6f, 63 / 60.0},
        {wrapped, true, 1.0f, 48 / 60.0 - 0.5},
        {once, false, 1.0f, 48 / 60.0},
        {muted, true, 0.0f, 48 / 60.0},
    };
    for (const Expect& e : expected) {
        const auto st = at(e.source);
        EXPECT_EQ(st.loop, e.loop) << e.source->GetNode()->Path();
        EXPECT_FLOAT_EQ(st.volume, e.volume) << e.source->GetNode()->Path();
        EXPECT_NEAR(st.offset, e.offset, 1e-6) << e.source->GetNode()->Path();
        EXPECT_TRUE(e.source->IsPlaying()) << e.source->GetNode()->Path();
    }
    // The one-shot still sounding moved with its source; the others did not start.
    std::size_t shotStarts = 0;
    // A one-shot's voice is not returned by Voice(), so it is found by ruling out the four sources
    // that were sounding.
    for (const auto& st : mixer->started)
        if (mixer->voices.count(st.voice) && st.voice != lobby->Voice() &&
            st.voice != wrapped->Voice() && st.voice != once->Voice() &&
            st.voice != muted->Voice()) {
            ++shotStarts;
            EXPECT_EQ(st.clip, music->name);
            EXPECT_NEAR(st.offset, 3 / 60.0, 1e-6);
            EXPECT_FALSE(st.loop);
        }
    EXPECT_EQ(shotStarts, 1u);
    // Silent sources do not start, yet each must hold a voice in the new backend to be able to
    // play later.
    for (AudioSource* s : {over, stopped, off}) {
        EXPECT_FALSE(s->IsPlaying()) << s->GetNode()->Path();
        EXPECT_TRUE(mixer->voices.count(s->Voice())) << s->GetNode()->Path() << " has no voice";
    }
    // Every voice in use is the new backend's; the old ones were given back.
    EXPECT_EQ(mixer->voices.size(), 9u);
}

// From one headless backend to another: a sound ends on the new one when it
// would have ended on the old.
TEST_F(BackendAttachTest, ASoundMovedPartWayEndsOnTime) {
    AudioSource* once = Source("Once", jump, false);
    once->Play();
    // 12 of the clip's 30 frames are spent here, so it must continue at 12/60 = 0.2 s. After 17
    // more it is at frame 29 and still sounding; the next one ends it.
    host.StepFrames(12);
    auto next = std::make_unique<HeadlessAudioBackend>();
    HeadlessAudioBackend* second = next.get();
    host.SetAudioBackend(std::move(next));
    EXPECT_EQ(second->PlayingClip(once->Voice()), jump->name);
    EXPECT_NEAR(second->Position(once->Voice()), 0.2, 1e-6);
    host.StepFrames(17);
    EXPECT_TRUE(once->IsPlaying());
    host.StepFrame();
    EXPECT_FALSE(once->IsPlaying());
}

}  // namespace
}  // namespace engine
