#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/BasicSoundInfo.h"
#include "core/Singleton.h"
#include "engine/Random.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
}

namespace glumhop {

// Every sound of the game: other components raise PlaySound / StopSound with
// a key of the sound table and this plays the row on a fixed bank of 21
// channels (0 music, 1..20 effects), picks among a row's alternative clips,
// repeats looping rows (endlessly, or with random pauses in real time),
// changes the in-game music with the stage and honours the music and effect
// switches stored in the preferences.
class AudioManager : public EventSingleton<AudioManager> {
public:
    static constexpr int MAX_AUDIO_SOURCE_COUNT = 20;
    // A change of music cross-fades over this long (real time): the old
    // track fades out on a spare music source while the new one fades in on
    // channel 0, so a stage change or a return to the lobby never cuts.
    static constexpr float kMusicCrossFadeSeconds = 1.0f;

    class AudioSourceInfo {
    public:
        explicit AudioSourceInfo(engine::AudioSource* source);
        std::string mCoroutine;  // name of the channel's repeat routine; empty when none
        std::shared_ptr<BasicSoundInfo> mBasicSoundInfo;
        engine::AudioSource* mAudioSource = nullptr;
        bool IsReady() const;
    };

    std::map<std::string, std::shared_ptr<BasicSoundInfo>> soundDict;
    std::vector<AudioSourceInfo> instanceAudioSource;
    std::string currentBGMName;
    // Sound choices draw from a stream of their own, seeded from the run's
    // seed: whether the sound files are installed must not change the
    // footholds a seed lays.
    engine::Random soundRandom;
    static constexpr std::uint64_t kSoundStreamSalt = 0x5a17'c0de'b0a7'f00dULL;

    bool IsPlayingBGM() const;
    void SetIsPlayingBGM(bool value);
    bool IsPlayingSFX() const;
    void SetIsPlayingSFX(bool value);
    // The master gain over music and effects, 0..1, kept in the preference
    // store; a change reaches the sounds already playing.
    float MasterVolume() const;
    void SetMasterVolume(float value);

    void Init();
    void SetSoundSourcesList();
    void SetSound(const std::string& sound_name);
    void StopSound(const std::string& sound_name);
    void StopSound_BGM();
    void StopSound_SFX();
    void StopSound_ALL();
    // Whether an old track is still fading out under the new one.
    bool IsCrossFadingMusic() const { return fadeElapsed_ >= 0.0f; }
    // Scales the music's volume (1 plays it at its row's own level, 0 mutes
    // it) for the playing track and every later one, until set again.
    void SetMusicLevel(float level);
    float MusicLevel() const { return musicLevel_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void HandleGameEvent(GameEvent& ge) override;

private:
    void PlaySound(int index);
    void StopRepeat(AudioSourceInfo& channel);
    engine::Routine LoopSound(int index);
    // Channel 0 hands the old track to this source and takes over the
    // spare one for the new track.
    void CrossFadeMusic(AudioSourceInfo& channel);
    void EndCrossFade();
    int repeats_ = 0;                             // names each repeat routine uniquely
    engine::AudioSource* fadingMusic_ = nullptr;  // the spare music source
    float fadeOutFrom_ = 0.0f;                    // the old track's volume at the change
    float fadeElapsed_ = -1.0f;                   // < 0: no cross-fade under way
    float musicLevel_ = 1.0f;
    // A channel's volume: its row's own, under the master gain, and for the
    // music (channel 0) its level.
    float ChannelVolume(int index, const TableContext_Sound::Node& row) const;
};

}  // namespace glumhop
