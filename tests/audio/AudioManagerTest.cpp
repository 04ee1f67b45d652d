// The audio manager on the headless backend: which clip plays on which
// channel, looping, the stage music, the switches and the stops.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>

#include "audio/AudioManager.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "data/TableFiles.h"
#include "data/TableManager.h"
#include "engine/AudioSource.h"
#include "engine/HeadlessAudioBackend.h"
#include "engine/Host.h"
#include "platform/PrefsStore.h"
#include "support/BusTestSupport.h"
#include "support/TempDir.h"

namespace glumhop::test {
namespace {

// A PCM WAV header and silence of the given length.
void WriteWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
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
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    h += "data";
    u32(bytes);
    h.append(bytes, '\0');
    WriteTextFile(file, h);
}

const char* kSounds = R"({"sound_list": [
  {"idx": 1, "sound_type": "BGM", "sound_name": "BGM_1", "file_name": "climb.wav", "file_path": "Sounds/", "sound_size": 0.7, "loop": true},
  {"idx": 2, "sound_type": "BGM", "sound_name": "BGM_2", "file_name": "high.wav", "file_path": "Sounds/", "sound_size": 0.7, "loop": true},
  {"idx": 3, "sound_type": "BGM", "sound_name": "BGM_3", "file_name": "lobby.wav", "file_path": "Sounds/", "sound_size": 0.6, "loop": true},
  {"idx": 4, "sound_type": "SFX", "sound_name": "SFX_8", "file_name": "jump.wav", "additional_file_name1": "jump2.wav", "additional_file_name2": "jump3.wav", "file_path": "Sounds/", "sound_size": 0.8},
  {"idx": 5, "sound_type": "SFX", "sound_name": "SFX_32", "file_name": "coin.wav", "additional_file_name1": "coin2.wav", "additional_file_name2": "-", "file_path": "Sounds/", "sound_size": 0.7},
  {"idx": 6, "sound_type": "SFX", "sound_name": "SFX_30", "file_name": "magnet.wav", "file_path": "Sounds/", "sound_size": 0.6, "loop": true},
  {"idx": 7, "sound_type": "SFX", "sound_name": "SFX_40", "file_name": "wind.wav", "file_path": "Sounds/", "sound_size": 0.5, "loop": true, "ran_min": 1.0, "ran_max": 3.0},
  {"idx": 8, "sound_type": "SFX", "sound_name": "SFX_28", "file_name": "hurt.wav", "file_path": "Sounds/", "sound_size": 1.0},
  {"idx": 9, "sound_type": "SFX", "sound_name": "SFX_32", "file_name": "other.wav", "file_path": "Sounds/", "sound_size": 0.1},
  {"idx": 10, "sound_type": "SFX", "sound_name": "SFX_50", "file_name": "absent.wav", "file_path": "Sounds/", "sound_size": 1.0},
  {"idx": 11, "sound_type": "SFX", "sound_name": "SFX_51", "file_name": "escape.wav", "file_path": "../", "sound_size": 1.0},
  {"idx": 12, "sound_type": "SFX", "sound_name": "-", "file_name": "jump.wav", "file_path": "Sounds/", "sound_size": 1.0}
]})";

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped data and captions with this test's sound table.
        const std::filesystem::path shipped =
            std::filesystem::path(GLUMHOP_SOURCE_DIR) / "content" / "tables";
        std::ifstream data(shipped / "DT_QF_Datas.xlsx.json");
        std::filesystem::create_directories(dir.Path() / "tables");
        WriteTableFiles(dir.Path() / "tables",
                        std::string(std::istreambuf_iterator<char>(data), {}), kSounds);
        std::filesystem::create_directories(dir.Path() / "snd" / "Sounds");
        for (const char* f : {"climb", "high", "lobby", "jump", "jump2", "jump3", "coin", "coin2",
                              "magnet", "hurt", "other"})
            WriteWav(dir.Path() / "snd" / "Sounds" / (std::string(f) + ".wav"), 0.5);
        WriteWav(dir.Path() / "snd" / "Sounds" / "wind.wav", 0.25);
        WriteWav(dir.Path() / "escape.wav", 0.5);  // outside the sound folder
        AssetBundleManager::SetPackagedDataFolder(dir.Path() / "tables");
        AssetBundleManager::SetPackagedSoundFolder(dir.Path() / "snd");
        prefs = std::make_unique<platform::PrefsStore>(dir.Path());
        QXUtil::SetPrefsStore(prefs.get());
        TableManager::Instance()->SetLocalData();
        audio = host.CreateNode("AudioManager")->AddComponent<AudioManager>();
        audio->Init();
        backend = static_cast<engine::HeadlessAudioBackend*>(&host.Audio());
    }
    void TearDown() override {
        QXUtil::SetPrefsStore(nullptr);
        AssetBundleManager::SetPackagedDataFolder({});
        AssetBundleManager::SetPackagedSoundFolder({});
    }
    // The clip file a channel plays ("" when silent).
    std::string On(int channel) {
        const std::string path = backend->PlayingClip(
            audio->instanceAudioSource[static_cast<std::size_t>(channel)].mAudioSource->Voice());
        return path.empty() ? "" : std::filesystem::path(path).filename().string();
    }
    void Play(const char* key) { QXUtil::Send<GameEventType::PlaySound>(key); }

    TempDir dir;
    engine::Host host{11};
    std::unique_ptr<platform::PrefsStore> prefs;
    AudioManager* audio = nullptr;
    engine::HeadlessAudioBackend* backend = nullptr;
};

TEST_F(Audio, LoadsEveryUsableRowOnceAndKeepsTheBankFixed) {
    EXPECT_EQ(audio->instanceAudioSource.size(), 21u);
    // The first row of a key wins; a missing file, a path leaving the sound
    // folder and a "-" key register nothing.
    EXPECT_EQ(audio->soundDict.size(), 8u);
    EXPECT_EQ(audio->soundDict.at("SFX_32")->mSoundData->file_name, "coin.wav");
    EXPECT_FALSE(audio->soundDict.count("SFX_50"));
    EXPECT_FALSE(audio->soundDict.count("SFX_51"));
    // A file named by two rows is one clip.
    auto* bundles = AssetBundleManager::Instance();
    EXPECT_EQ(bundles->soundDict.at("jump.wav"), audio->soundDict.at("SFX_8")->mAudioClip);
    Play("");
    Play("-");
    Play("SFX_99");
    host.StepFrames(1);
    EXPECT_EQ(backend->PlayingCount(), 0u);
}

TEST_F(Audio, ARaiseWithoutItsKeyOrCauseIsAnErrorAndPlaysNothing) {
    EXPECT_THROW(test::RaiseBare(GameEventType::PlaySound), GameEventError);
    EXPECT_THROW(test::RaiseBare(GameEventType::StopSound), GameEventError);
    EXPECT_THROW(test::RaiseBare(GameEventType::Dead_Character), GameEventError);
    EXPECT_THROW(test::RaiseBare(GameEventType::Next_Stage), GameEventError);
    host.StepFrames(1);
    EXPECT_EQ(backend->PlayingCount(), 0u);
}

TEST_F(Audio, MusicOnChannelZeroFollowsTheRunAndTheStage) {
    Play("BGM_3");
    EXPECT_EQ(On(0), "lobby.wav");
    EXPECT_EQ(audio->currentBGMName, "BGM_3");
    QXUtil::Send<GameEventType::EndofZoomout>();
    EXPECT_EQ(On(0), "climb.wav");
    EXPECT_TRUE(backend->IsLooping(audio->instanceAudioSource[0].mAudioSource->Voice()));
    QXUtil::Send<GameEventType::Next_Stage>(5);
    EXPECT_EQ(On(0), "climb.wav");
    QXUtil::Send<GameEventType::Next_Stage>(6);
    EXPECT_EQ(On(0), "high.wav");
    EXPECT_EQ(audio->currentBGMName, "BGM_2");
    // Once only: BGM_2 is not BGM_1, so later stages change nothing.
    audio->instanceAudioSource[0].mAudioSource->Stop();
    QXUtil::Send<GameEventType::Next_Stage>(7);
    EXPECT_EQ(On(0), "");
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(On(i), "") << i;
}

// A change of music hands the old track to a spare source, which fades out
// over a second of real time while the new one fades in on channel 0; the
// music switch or a stop ends both at once.
TEST_F(Audio, AChangeOfMusicCrossFadesInRealTime) {
    QXUtil::Send<GameEventType::EndofZoomout>();
    host.StepFrames(30);
    auto* oldSource = audio->instanceAudioSource[0].mAudioSource;
    const int oldVoice = oldSource->Voice();
    host.SetTimeScale(0.0f);  // paused: the fade goes on all the same
    QXUtil::Send<GameEventType::Next_Stage>(6);
    EXPECT_TRUE(audio->IsCrossFadingMusic());
    EXPECT_EQ(On(0), "high.wav");
    EXPECT_NE(audio->instanceAudioSource[0].mAudioSource, oldSource);
    EXPECT_EQ(std::filesystem::path(backend->PlayingClip(oldVoice)).filename(), "climb.wav");
    const int newVoice = audio->instanceAudioSource[0].mAudioSource->Voice();
    float lastIn = 0.0f, lastOut = 0.7f;
    for (int frame = 0; frame < 54; ++frame) {
        host.StepFrames(1);
        const float in = backend->Volume(newVoice), out = backend->Volume(oldVoice);
        EXPECT_GE(in, lastIn);
        EXPECT_LE(out, lastOut);
        // Small steps only, and the two together keep the power up.
        EXPECT_LT(in - lastIn, 0.05f);
        EXPECT_LT(lastOut - out, 0.05f);
        EXPECT_GT(in * in + out * out, 0.45f * 0.45f);
        lastIn = in;
        lastOut = out;
    }
    host.StepFrames(7);
    EXPECT_FALSE(audio->IsCrossFadingMusic());
    EXPECT_EQ(backend->PlayingClip(oldVoice), "");
    EXPECT_FLOAT_EQ(backend->Volume(newVoice), 0.7f);
    EXPECT_EQ(backend->PlayingCount(), 1u);

    // Back to the lobby, then the music switch off half way: both fall silent.
    Play("BGM_3");
    host.StepFrames(30);
    EXPECT_EQ(backend->PlayingCount(), 2u);
    audio->SetIsPlayingBGM(false);
    EXPECT_FALSE(audio->IsCrossFadingMusic());
    EXPECT_EQ(backend->PlayingCount(), 0u);
    audio->SetIsPlayingBGM(true);
    EXPECT_EQ(On(0), "lobby.wav");
    EXPECT_FLOAT_EQ(audio->instanceAudioSource[0].mAudioSource->volume, 0.6f);
    EXPECT_EQ(backend->PlayingCount(), 1u);
    host.SetTimeScale(1.0f);
}

TEST_F(Audio, MusicAskedForBeforeTheBankIsLoadedStartsWithTheBank) {
    audio->soundDict.clear();  // as on the first frame, before the sounds are in
    Play("BGM_3");
    EXPECT_EQ(On(0), "");
    audio->Init();
    EXPECT_EQ(On(0), "lobby.wav");
    // Loading again neither restarts it nor starts music that is switched off.
    host.StepFrames(6);
    audio->Init();
    EXPECT_NEAR(backend->Position(audio->instanceAudioSource[0].mAudioSource->Voice()), 0.1, 1e-6);
    audio->SetIsPlayingBGM(false);
    audio->Init();
    EXPECT_EQ(On(0), "");
}

TEST_F(Audio, TheMusicSwitchSilencesAndResumesTheCurrentMusic) {
    audio->SetIsPlayingBGM(false);
    Play("BGM_3");
    // Loaded on channel 0 but silent.
    EXPECT_EQ(On(0), "");
    EXPECT_NE(audio->instanceAudioSource[0].mAudioSource->clip, nullptr);
    EXPECT_FALSE(QXUtil::Prefs_Get(PrefsKey::BGM_Status, true));
    audio->SetIsPlayingBGM(true);
    EXPECT_EQ(On(0), "lobby.wav");
    // The effect switch only silences later effects.
    Play("SFX_30");
    audio->SetIsPlayingSFX(false);
    Play("SFX_28");
    EXPECT_EQ(On(1), "magnet.wav");
    EXPECT_EQ(On(2), "");
}

TEST_F(Audio, TwoMagnetLoopsTakeTwoChannelsAndOneStopEndsTheLower) {
    Play("SFX_30");
    Play("SFX_30");
    EXPECT_EQ(On(1), "magnet.wav");
    EXPECT_EQ(On(2), "magnet.wav");
    host.StepFrames(120);  // endless loops
    EXPECT_EQ(On(1), "magnet.wav");
    QXUtil::Send<GameEventType::StopSound>("SFX_30");
    EXPECT_EQ(On(1), "");
    EXPECT_EQ(On(2), "magnet.wav");
    // The freed lower channel is taken first again.
    Play("SFX_28");
    EXPECT_EQ(On(1), "hurt.wav");
    QXUtil::Send<GameEventType::StopSound_ALL>();
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(On(i), "") << i;
}

TEST_F(Audio, ALoopWithPausesRepeatsInRealTimeEvenWhilePaused) {
    host.SetTimeScale(0.0f);
    Play("SFX_40");
    std::vector<int> starts;
    bool was = false;
    for (int f = 0; f < 60 * 20; ++f) {
        const bool now = On(1) == "wind.wav";
        if (now && !was) starts.push_back(f);
        was = now;
        host.StepFrames(1);
    }
    ASSERT_GE(starts.size(), 6u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const int gap = starts[i] - starts[i - 1];
        EXPECT_GE(gap, 58) << i;   // at least ran_min (1 s)
        EXPECT_LE(gap, 182) << i;  // at most ran_max (3 s)
    }
    // The channel stays taken between plays, and a stop ends the cycle.
    Play("SFX_28");
    EXPECT_EQ(audio->instanceAudioSource[2].mBasicSoundInfo->mSoundData->sound_name, "SFX_28");
    QXUtil::Send<GameEventType::StopSound>("SFX_40");
    host.StepFrames(60 * 4);
    EXPECT_EQ(On(1), "");
    EXPECT_TRUE(audio->instanceAudioSource[1].mCoroutine.empty());
}

// The repeat routine finds its channel again after each pause, so the bank
// may move in memory while it waits.
TEST_F(Audio, ALoopWithPausesSurvivesTheBankMovingWhileItWaits) {
    Play("SFX_40");
    ASSERT_EQ(On(1), "wind.wav");
    host.StepFrames(1);
    auto& bank = audio->instanceAudioSource;
    const auto* before = bank.data();
    bank.emplace_back(nullptr);
    bank.shrink_to_fit();
    bank.emplace_back(nullptr);
    ASSERT_NE(bank.data(), before);
    int starts = 0;
    bool was = true;
    for (int f = 0; f < 60 * 8; ++f) {
        host.StepFrames(1);
        const bool now = On(1) == "wind.wav";
        if (now && !was) ++starts;
        was = now;
    }
    EXPECT_GE(starts, 2);
    EXPECT_EQ(bank[1].mBasicSoundInfo->mSoundData->sound_name, "SFX_40");
}

TEST_F(Audio, TheTwentyFirstEffectIsDropped) {
    for (int i = 0; i < 20; ++i) Play("SFX_28");
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(On(i), "hurt.wav") << i;
    Play("SFX_32");
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(On(i), "hurt.wav") << i;
    Play("BGM_3");  // music never competes for them
    EXPECT_EQ(On(0), "lobby.wav");
    host.StepFrames(40);  // the half-second effects end
    Play("SFX_32");
    EXPECT_NE(On(1), "");
}

TEST_F(Audio, AlternativesAreChosenEvenly) {
    std::map<std::string, int> three, two;
    for (int i = 0; i < 3000; ++i) {
        three[audio->soundDict.at("SFX_8")->GetClip(audio->soundRandom)->name]++;
        two[audio->soundDict.at("SFX_32")->GetClip(audio->soundRandom)->name]++;
    }
    ASSERT_EQ(three.size(), 3u);
    ASSERT_EQ(two.size(), 2u);
    for (const auto& [clip, n] : three) EXPECT_NEAR(n, 1000, 120) << clip;
    for (const auto& [clip, n] : two) EXPECT_NEAR(n, 1500, 150) << clip;
}

TEST_F(Audio, GameEventsMakeTheirSounds) {
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::DeadZone);
    EXPECT_EQ(On(1), "");
    QXUtil::Send<GameEventType::Dead_Character>(DeadType::HittheThorn);
    EXPECT_EQ(On(1), "hurt.wav");
    QXUtil::Send<GameEventType::HittheHomingCoin>(3);
    EXPECT_TRUE(On(2) == "coin.wav" || On(2) == "coin2.wav") << On(2);
}

TEST_F(Audio, TheMusicLevelScalesThePlayingMusicAndTheNextButNoEffect) {
    Play("BGM_3");
    const int music = audio->instanceAudioSource[0].mAudioSource->Voice();
    audio->SetMusicLevel(0.5f);
    host.StepFrames(1);
    EXPECT_FLOAT_EQ(backend->Volume(music), 0.6f * 0.5f);
    // The next track keeps the level, once the change has cross-faded;
    // effects keep their own.
    Play("BGM_1");
    Play("SFX_32");
    host.StepFrames(1);
    EXPECT_TRUE(audio->IsCrossFadingMusic());
    host.StepFrames(70);
    ASSERT_FALSE(audio->IsCrossFadingMusic());
    // The new track plays on the source the cross-fade handed it.
    const int next = audio->instanceAudioSource[0].mAudioSource->Voice();
    EXPECT_FLOAT_EQ(backend->Volume(next), 0.7f * 0.5f);
    const auto& effect = audio->instanceAudioSource[1];
    EXPECT_FLOAT_EQ(effect.mAudioSource->volume, effect.mBasicSoundInfo->mSoundData->sound_size);
    // Out-of-range levels are held to silence and full.
    audio->SetMusicLevel(3.0f);
    EXPECT_FLOAT_EQ(audio->MusicLevel(), 1.0f);
    host.StepFrames(1);
    EXPECT_FLOAT_EQ(backend->Volume(next), 0.7f);
    audio->SetMusicLevel(-1.0f);
    EXPECT_FLOAT_EQ(audio->MusicLevel(), 0.0f);
}

}  // namespace
}  // namespace glumhop::test
