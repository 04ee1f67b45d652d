/*
 * Plays the game's music and effects in answer to bus events, through a fixed bank of channels: 0
 * for music, the rest for effects. Awake builds the bank, and Init then fills the dictionary of
 * sounds from the tables; until then a request finds no sound. A request goes through SetSound,
 * which picks a channel, to PlaySound, which sets clip, volume and looping. Update moves a music
 * cross-fade along, with a negative fadeElapsed_ meaning that none is under way. currentBGMName
 * outlives a stop, so the music can be started again later.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/SoundKeys.h"
#include "core/QXUtil.h"
#include "core/SharedEnums.h"
#include "core/SoundKeys.h"
#include "data/AssetBundleManager.h"
#include "data/TableManager.h"
#include "engine/AudioSource.h"
#include "engine/Host.h"
#include "engine/Node.h"

namespace glumhop {

AudioManager::AudioSourceInfo::AudioSourceInfo(engine::AudioSource* source)
    : mAudioSource(source) {}

// Tells SetSound whether the channel may be taken. A repeating sound is silent between two plays
// but still has its routine name, so it keeps its channel until StopRepeat clears the name.
bool AudioManager::AudioSourceInfo::IsReady() const {
    if (!mAudioSource || !mAudioSource->clip) return true;
    return !mAudioSource->IsPlaying() && (!mBasicSoundInfo || mCoroutine.empty());
}

bool AudioManager::IsPlayingBGM() const {
    return QXUtil::Prefs_Get(PrefsKey::BGM_Status, true);
}

// The preference is written first because PlaySound reads it back: in the other order, switching
// on would load the track but leave it silent. Switching off keeps currentBGMName, which is what
// switching on restarts.
void AudioManager::SetIsPlayingBGM(bool value) {
    QXUtil::Prefs_Set(PrefsKey::BGM_Status, value);
    if (!value)
        StopSound_BGM();
    else if (!currentBGMName.empty())
        SetSound(currentBGMName);
}

bool AudioManager::IsPlayingSFX() const {
    return QXUtil::Prefs_Get(PrefsKey::SFX_Status, true);
}

void AudioManager::SetIsPlayingSFX(bool value) {
    // Effects already sounding go on; later ones are silent.
    QXUtil::Prefs_Set(PrefsKey::SFX_Status, value);
}

float AudioManager::MasterVolume() const {
    return std::clamp(QXUtil::Prefs_Get(PrefsKey::MasterVolume, 1.0f), 0.0f, 1.0f);
}

// The clamped gain is stored, then applied to the channels that have been used, so a sound already
// playing changes at once instead of at its next start.
void AudioManager::SetMasterVolume(float value) {
    const float gain = std::clamp(value, 0.0f, 1.0f);
    QXUtil::Prefs_Set(PrefsKey::MasterVolume, gain);
    for (std::size_t i = 0; i < instanceAudioSource.size(); ++i) {
        AudioSourceInfo& channel = instanceAudioSource[i];
        if (!channel.mAudioSource || !channel.mBasicSoundInfo ||
            !channel.mBasicSoundInfo->mSoundData)
            continue;
        // A cross-fade under way takes the new gain from its next frame on.
        if (i == 0 && fadeElapsed_ >= 0.0f) continue;
        channel.mAudioSource->volume =
            ChannelVolume(static_cast<int>(i), *channel.mBasicSoundInfo->mSoundData);
    }
}

float AudioManager::ChannelVolume(int index, const TableContext_Sound::Node& row) const {
    return row.sound_size * MasterVolume() * (index == 0 ? musicLevel_ : 1.0f);
}

void AudioManager::Awake() {
    _instance = this;
    GetHost()->DontDestroyOnLoad(GetNode());
    // Mixing in the salt gives sound its own random stream, while the same host seed still leads
    // to the same clips and pauses.
    soundRandom.Seed(GetHost()->Seed() ^ kSoundStreamSalt);
    for (GameEventType type :
         {GameEventType::PlaySound, GameEventType::StopSound, GameEventType::StopSound_BGM,
          GameEventType::StopSound_SFX, GameEventType::StopSound_ALL, GameEventType::EndofZoomout,
          GameEventType::Next_Stage, GameEventType::Dead_Character, GameEventType::HittheHomingCoin,
          GameEventType::OnChangeSFX, GameEventType::OnChangeBGM})
        RegisterGameEvent(type);
    // The bank is fixed here: playing a sound never allocates a channel.
    instanceAudioSource.clear();
    // The bound is inclusive: one music channel plus MAX_AUDIO_SOURCE_COUNT effect channels.
    // SetSound's search relies on that size.
    for (int i = 0; i <= MAX_AUDIO_SOURCE_COUNT; ++i)
        instanceAudioSource.emplace_back(GetNode()->AddComponent<engine::AudioSource>());
    // A spare source outside the bank, which holds the outgoing track during a cross-fade.
    fadingMusic_ = GetNode()->AddComponent<engine::AudioSource>();
}

// Empties the bank and marks the fade as over, so Update and the stop methods find nothing to
// touch. A LoopSound resuming after this ends at its slot test.
void AudioManager::OnDestroy() {
    soundDict.clear();
    instanceAudioSource.clear();
    fadingMusic_ = nullptr;
    fadeElapsed_ = -1.0f;
    GameEventHandler::OnDestroy();
}

void AudioManager::Init() {
    SetSoundSourcesList();
    // Music asked for before the bank was loaded (the idle field asks for
    // the lobby's on its first frame) starts now.
    if (!currentBGMName.empty() && !instanceAudioSource.empty() &&
        !instanceAudioSource[0].mAudioSource->IsPlaying())
        SetSound(currentBGMName);
}

// Rebuilds the dictionary from the sound table; without tables it stays empty and SetSound does
// nothing. Rows with no name, the name "-", no file path or no main clip are left out. A channel
// shares ownership of its entry, so clearing the dictionary does not pull the row from under a
// sound that is playing.
void AudioManager::SetSoundSourcesList() {
    soundDict.clear();
    auto* tables = TableManager::Instance();
    const auto rows = tables ? tables->GetAllSoundData() : nullptr;
    if (!rows) return;
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    for (const auto& row : *rows) {
        if (!row || row->sound_name.empty() || row->sound_name == "-") continue;
        if (row->file_path.empty()) continue;
        auto info = std::make_shared<BasicSoundInfo>();
        info->mSoundData = row;
        const auto clips = bundles->Load_Audio(*row);
        info->mAudioClip = clips.main;
        info->mAdditionalAudioClip1 = clips.additional1;
        info->mAdditionalAudioClip2 = clips.additional2;
        if (info->mAudioClip)
            soundDict.emplace(row->sound_name, info);  // the first row of a key wins
    }
}

// Music goes to channel 0 even if that is busy, while an effect takes the lowest ready channel.
// Unknown names are ignored.
void AudioManager::SetSound(const std::string& sound_name) {
    if (sound_name.empty() || sound_name == "-") return;
    const auto it = soundDict.find(sound_name);
    if (it == soundDict.end()) return;
    int index = 0;
    if (!it->second->IsBGM()) {
        index = -1;
        for (int i = 1; i <= MAX_AUDIO_SOURCE_COUNT; ++i)
            if (instanceAudioSource[static_cast<std::size_t>(i)].IsReady()) {
                index = i;
                break;
            }
        if (index < 0) return;  // every effect channel is busy: dropped
    }
    instanceAudioSource[static_cast<std::size_t>(index)].mBasicSoundInfo = it->second;
    PlaySound(index);
}

// Starts the sound already stored in the channel's mBasicSoundInfo, so SetSound has to set that
// first. Asking for the clip that is already playing on channel 0 starts it over without a fade.
void AudioManager::PlaySound(int index) {
    AudioSourceInfo& channel = instanceAudioSource[static_cast<std::size_t>(index)];
    const auto& row = *channel.mBasicSoundInfo->mSoundData;
    auto clip = channel.mBasicSoundInfo->GetClip(soundRandom);
    // Another track sounding on channel 0 fades out under the new one.
    const bool crossFade = index == 0 && IsPlayingBGM() && fadingMusic_ &&
                           channel.mAudioSource->IsPlaying() && channel.mAudioSource->clip &&
                           channel.mAudioSource->clip != clip;
    if (crossFade)
        CrossFadeMusic(channel);
    else if (index == 0)
        EndCrossFade();
    // Read only after the cross-fade step, which swaps the channel's source: taken earlier, this
    // would be the outgoing track, and the Stop below would cut it off.
    engine::AudioSource* source = channel.mAudioSource;
    source->Stop();
    source->clip = std::move(clip);
    source->volume = crossFade ? 0.0f : ChannelVolume(index, row);
    // Music loops whatever its row says. An effect loops without a gap only if its ran_max is 0;
    // with a positive ran_max LoopSound does the repeating, and the source itself must not loop.
    if (index == 0 || (row.loop && row.ran_max == 0.0f)) {
        source->loop = true;
        if (index == 0) {
            if (!IsPlayingBGM()) return;  // loaded, silent until the switch comes on
            StopRepeat(channel);
            source->Play();
            return;
        }
    } else {
        source->loop = false;
    }
    // With effects off the clip is loaded but not started, and no routine is named, so the channel
    // still counts as ready for the next request.
    if (!IsPlayingSFX()) return;
    if (row.loop && row.ran_max > 0.0f) {
        // The counter gives every round its own name, and StopRepeat stops whichever round the
        // channel holds at that moment.
        channel.mCoroutine = "LoopSound_" + std::to_string(++repeats_);
        StartRoutine(channel.mCoroutine, LoopSound(index));
    } else {
        channel.mCoroutine.clear();
        source->Play();
    }
}

// Plays one round, waits, then starts the next round as a new routine; the chain goes on until
// StopRepeat or an emptied bank breaks it.
engine::Routine AudioManager::LoopSound(int index) {
    // The channel is looked up by index on each side of the wait: the bank
    // may be rebuilt meanwhile, and a reference into it would dangle.
    const auto slot = static_cast<std::size_t>(index);
    float pause = 0.0f;
    {
        const AudioSourceInfo& channel = instanceAudioSource[slot];
        const auto& row = *channel.mBasicSoundInfo->mSoundData;
        // The wait runs from the start of the play, not from its end. With a draw of 3 seconds, a
        // 1-second clip is followed by 2 seconds of silence, and a 4-second clip is cut off after
        // 3.
        pause = soundRandom.Range(row.ran_min, row.ran_max);
        channel.mAudioSource->Play();
    }
    // Real time: the rhythm goes on while the game is paused.
    co_await engine::RealSeconds{pause};
    if (slot >= instanceAudioSource.size()) co_return;
    AudioSourceInfo& channel = instanceAudioSource[slot];
    channel.mAudioSource->Stop();
    channel.mCoroutine = "LoopSound_" + std::to_string(++repeats_);
    StartRoutine(channel.mCoroutine, LoopSound(index));
}

void AudioManager::CrossFadeMusic(AudioSourceInfo& channel) {
    // A fade already under way: its old track, by now the quieter, ends here.
    fadingMusic_->Stop();
    fadingMusic_->clip = nullptr;
    // Swapping the pointers lets the old track play on untouched in the spare source, while the
    // channel gets a stopped one for the new track.
    std::swap(channel.mAudioSource, fadingMusic_);
    // The fade starts from the volume the old track has right now, so a track that was itself
    // still fading in does not jump.
    fadeOutFrom_ = fadingMusic_->volume;
    fadeElapsed_ = 0.0f;
}

// Does nothing when no fade is under way. Otherwise it silences the old track and lifts the music
// straight to its full volume, since a fade cut short would leave it part-way up.
void AudioManager::EndCrossFade() {
    if (fadeElapsed_ < 0.0f) return;
    fadeElapsed_ = -1.0f;
    if (fadingMusic_) {
        fadingMusic_->Stop();
        fadingMusic_->clip = nullptr;
    }
    if (!instanceAudioSource.empty() && instanceAudioSource[0].mBasicSoundInfo)
        instanceAudioSource[0].mAudioSource->volume =
            ChannelVolume(0, *instanceAudioSource[0].mBasicSoundInfo->mSoundData);
}

void AudioManager::Update() {
    if (fadeElapsed_ < 0.0f || instanceAudioSource.empty()) return;
    // Real time, like the music itself: a pause does not hold the fade.
    fadeElapsed_ += GetHost()->GetTime().unscaledDeltaTime;
    const float x = std::clamp(fadeElapsed_ / kMusicCrossFadeSeconds, 0.0f, 1.0f);
    if (x >= 1.0f) {
        EndCrossFade();
        return;
    }
    // Equal power: two unrelated tracks sum to a steady loudness.
    const float angle = x * static_cast<float>(std::numbers::pi / 2.0);
    const AudioSourceInfo& music = instanceAudioSource[0];
    if (music.mBasicSoundInfo)
        music.mAudioSource->volume =
            ChannelVolume(0, *music.mBasicSoundInfo->mSoundData) * std::sin(angle);
    fadingMusic_->volume = fadeOutFrom_ * std::cos(angle);
}

void AudioManager::StopRepeat(AudioSourceInfo& channel) {
    if (channel.mCoroutine.empty()) return;
    StopRoutine(channel.mCoroutine);
    channel.mCoroutine.clear();
}

// A channel keeps its mBasicSoundInfo after playing, so the name is matched against the last sound
// each channel was given.
void AudioManager::StopSound(const std::string& sound_name) {
    for (AudioSourceInfo& channel : instanceAudioSource) {
        if (!channel.mBasicSoundInfo || !channel.mBasicSoundInfo->mSoundData ||
            channel.mBasicSoundInfo->mSoundData->sound_name != sound_name)
            continue;
        if (channel.IsReady()) return;
        if (channel.mAudioSource->IsPlaying()) {
            channel.mAudioSource->Stop();
            channel.mAudioSource->clip = nullptr;
            channel.mAudioSource->loop = false;
        }
        // Needed even when the source is silent: between two plays only the waiting routine is
        // left, and it would start the sound again.
        StopRepeat(channel);
        return;  // only the lowest channel with the sound
    }
}

// Ending the fade as well silences the outgoing track, which plays on a source outside the bank.
void AudioManager::StopSound_BGM() {
    if (instanceAudioSource.empty()) return;
    engine::AudioSource* music = instanceAudioSource[0].mAudioSource;
    if (music->IsPlaying()) music->Stop();
    EndCrossFade();
}

// Scales music on top of the row's size and the master volume; effects are not touched. The level
// is kept even when there is no bank yet, for the next time music starts.
void AudioManager::SetMusicLevel(float level) {
    musicLevel_ = std::clamp(level, 0.0f, 1.0f);
    if (instanceAudioSource.empty()) return;
    // A cross-fade under way takes the new level from its next frame on.
    if (fadeElapsed_ >= 0.0f) return;
    const AudioSourceInfo& music = instanceAudioSource[0];
    if (music.mBasicSoundInfo && music.mBasicSoundInfo->mSoundData)
        music.mAudioSource->volume = ChannelVolume(0, *music.mBasicSoundInfo->mSoundData);
}

void AudioManager::StopSound_SFX() {
    // Starts at 1 to leave the music channel alone.
    for (std::size_t i = 1; i < instanceAudioSource.size(); ++i) {
        AudioSourceInfo& channel = instanceAudioSource[i];
        if (!channel.mBasicSoundInfo) continue;
        engine::AudioSource* source = channel.mAudioSource;
        if (source->IsPlaying()) {
            source->Stop();
            source->clip = nullptr;
            source->loop = false;
        }
        StopRepeat(channel);
    }
}

void AudioManager::StopSound_ALL() {
    StopSound_BGM();
    StopSound_SFX();
}

void AudioManager::HandleGameEvent(GameEvent& ge) {
    switch (ge.event_type) {
        case GameEventType::PlaySound: {
            const auto [k] = ReadEventArgs<GameEventType::PlaySound>(ge);
            // The name is kept even when the dictionary is still empty and SetSound finds nothing,
            // which lets Init start the lobby music later.
            if (k == sound_key::kLobbyMusic) currentBGMName = k;
            if (!k.empty()) SetSound(k);
            break;
        }
        case GameEventType::StopSound: {
            const auto [k] = ReadEventArgs<GameEventType::StopSound>(ge);
            if (!k.empty()) StopSound(k);
            break;
        }
        case GameEventType::StopSound_BGM:
            StopSound_BGM();
            break;
        case GameEventType::StopSound_SFX:
            StopSound_SFX();
            break;
        case GameEventType::StopSound_ALL:
            StopSound_BGM();
            StopSound_SFX();
            break;
        case GameEventType::EndofZoomout:
            currentBGMName = sound_key::kClimbMusic;
            SetSound(currentBGMName);
            break;
        case GameEventType::Next_Stage:
            // Stage 5 changes nothing and stage 6 switches tracks. From stage 7 on the name no
            // longer matches the climb music, so the new track is not restarted at every stage.
            if (std::get<0>(ReadEventArgs<GameEventType::Next_Stage>(ge)) > 5 &&
                currentBGMName == sound_key::kClimbMusic) {
                currentBGMName = sound_key::kHighClimbMusic;
                SetSound(currentBGMName);
            }
            break;
        case GameEventType::Dead_Character:
            // Just these two causes of death play the hurt sound; for any other this handler stays
            // silent.
            if (const auto [cause] = ReadEventArgs<GameEventType::Dead_Character>(ge);
                cause == DeadType::HittheThorn || cause == DeadType::HittheFire)
                SetSound(std::string(sound_key::kHurt));
            break;
        case GameEventType::HittheHomingCoin:
            SetSound(std::string(sound_key::kCoin));
            break;
        default:
            break;
    }
}

}  // namespace glumhop
