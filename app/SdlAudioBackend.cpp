#include "app/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/AudioManager.h"

namespace glumhop::app {
namespace {

// The channels are mixed at this fraction of their volume, so that several
// loud sounds starting together sum well inside 16 bits; the master bus
// makes the level up again and limits it (Mix_SetPostMix).
constexpr float kBusHeadroom = 0.5f;

int MixerVolume(float volume) {
    return static_cast<int>(
        std::lround(std::clamp(volume, 0.0f, 1.0f) * kBusHeadroom * MIX_MAX_VOLUME));
}

// The master bus limiter, on the mixer's thread: make-up gain, then a gain
// computer that drops at once to what the loudest channel of a frame needs
// and recovers slowly, so peaks are rounded off by a soft knee and no sample
// reaches full scale, without a look-ahead delay.
struct BusLimiter {
    int channels = 2;
    double gain = 1.0;
    double release = 0.0;  // per-frame recovery towards the needed gain
};

constexpr double kKnee = 0.70;     // the limiter starts to round peaks off here
constexpr double kCeiling = 0.97;  // and never lets one pass this

// The level a peak of `x` (> 0) comes out at: unity below the knee, then a
// curve that bends smoothly over to the ceiling.
double SoftKnee(double x) {
    if (x <= kKnee) return x;
    const double room = kCeiling - kKnee;
    return kKnee + room * std::tanh((x - kKnee) / room);
}

void LimitBus(void* udata, Uint8* stream, int len) {
    auto* lim = static_cast<BusLimiter*>(udata);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int channels = std::max(lim->channels, 1);
    const int frames = len / static_cast<int>(sizeof(Sint16)) / channels;
    constexpr double kMakeUp = 1.0 / kBusHeadroom / 32768.0;
    for (int f = 0; f < frames; ++f) {
        Sint16* frame = samples + static_cast<std::ptrdiff_t>(f) * channels;
        double peak = 0.0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c] * kMakeUp));
        const double need = peak > kKnee ? SoftKnee(peak) / peak : 1.0;
        lim->gain = need < lim->gain ? need : lim->gain + (need - lim->gain) * lim->release;
        const double g = std::min(lim->gain, need);
        for (int c = 0; c < channels; ++c) {
            const double out = std::clamp(frame[c] * kMakeUp * g, -kCeiling, kCeiling);
            frame[c] = static_cast<Sint16>(std::lround(out * 32767.0));
        }
    }
}

BusLimiter gBus;

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // One mixing channel for each source of the game's bank (music and the
    // effects); more are added only if something else asks for a voice.
    Mix_AllocateChannels(AudioManager::MAX_AUDIO_SOURCE_COUNT + 1);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    gBus = BusLimiter{};
    gBus.channels = channels;
    // Recovers over about a quarter of a second: slow enough not to pump.
    gBus.release = 1.0 - std::exp(-1.0 / (0.25 * std::max(rate, 1)));
    if (format == AUDIO_S16SYS) Mix_SetPostMix(&LimitBus, &gBus);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    for (auto& [path, decoding] : pending_)
        if (void* chunk = decoding.get()) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
    pending_.clear();
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    playing_.clear();
    adopted_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<engine::AudioClip> SdlAudioBackend::LoadClip(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end())
        if (auto clip = it->second.lock()) return clip;
    Mix_Chunk* chunk = nullptr;
    if (auto it = pending_.find(path); it != pending_.end()) {
        chunk = static_cast<Mix_Chunk*>(it->second.get());
        pending_.erase(it);
    } else {
        chunk = Mix_LoadWAV(path.c_str());
    }
    if (!chunk) return nullptr;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = path;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int bytesPerFrame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    if (rate > 0 && bytesPerFrame > 0)
        clip->lengthSeconds = static_cast<double>(chunk->alen) / bytesPerFrame / rate;
    // Freed with the last clip that shares it; SDL_mixer stops the channels
    // still playing it and no other.
    clip->data =
        std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
    cache_[path] = clip;
    return clip;
}

void SdlAudioBackend::Prefetch(const std::string& path) {
    if (pending_.count(path)) return;
    if (auto it = cache_.find(path); it != cache_.end() && !it->second.expired()) return;
    pending_[path] =
        std::async(std::launch::async, [path]() -> void* { return Mix_LoadWAV(path.c_str()); });
}

int SdlAudioBackend::CreateVoice() {
    if (!freeVoices_.empty()) {
        const int v = freeVoices_.back();
        freeVoices_.pop_back();
        return v;
    }
    const int v = ++voices_;
    if (Mix_AllocateChannels(-1) < v) Mix_AllocateChannels(std::max(v, 2 * voices_));
    return v;
}

void SdlAudioBackend::ReleaseVoice(int voice) {
    if (voice <= 0) return;
    Mix_HaltChannel(Channel(voice));
    playing_.erase(voice);
    freeVoices_.push_back(voice);
}

double SdlAudioBackend::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::shared_ptr<engine::AudioClip> SdlAudioBackend::Own(
    const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip || clip->data) return clip;
    if (auto it = adopted_.find(clip->name); it != adopted_.end()) return it->second;
    auto own = LoadClip(clip->name);
    if (own) adopted_[clip->name] = own;
    return own;
}

void SdlAudioBackend::Play(int voice, const std::shared_ptr<engine::AudioClip>& clip, bool loop,
                           float volume) {
    PlayFrom(voice, clip, loop, volume, 0.0);
}

void SdlAudioBackend::PlayFrom(int voice, const std::shared_ptr<engine::AudioClip>& clip, bool loop,
                               float volume, double offsetSeconds) {
    if (voice <= 0) return;
    Mix_HaltChannel(Channel(voice));
    playing_.erase(voice);
    const auto own = Own(clip);
    if (!own || !own->data) return;
    auto* chunk = static_cast<Mix_Chunk*>(own->data.get());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const auto frameBytes = static_cast<Uint32>(channels) * (SDL_AUDIO_BITSIZE(format) / 8u);
    const Uint32 frames = frameBytes > 0 ? chunk->alen / frameBytes : 0;
    Uint32 first = 0;
    if (rate > 0 && frames > 0 && offsetSeconds > 0.0)
        first = static_cast<Uint32>(std::min(offsetSeconds * rate, static_cast<double>(frames)));
    if (loop && frames > 0) first %= frames;
    if (!loop && first > 0 && first >= frames) return;  // nothing left to hear

    Playing p{own, own->data, loop, Now() - (rate > 0 ? static_cast<double>(first) / rate : 0.0)};
    if (first > 0) {
        const Uint32 cut = first * frameBytes;
        if (loop) {
            // A loop joined part way: the same loop, turned to begin there.
            auto* bytes = static_cast<Uint8*>(SDL_malloc(chunk->alen));
            if (!bytes) return;
            std::memcpy(bytes, chunk->abuf + cut, chunk->alen - cut);
            std::memcpy(bytes + (chunk->alen - cut), chunk->abuf, cut);
            Mix_Chunk* turned = Mix_QuickLoad_RAW(bytes, chunk->alen);
            if (!turned) {
                SDL_free(bytes);
                return;
            }
            p.chunk = std::shared_ptr<void>(turned, [bytes](void* c) {
                Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
                SDL_free(bytes);
            });
        } else {
            Mix_Chunk* tail = Mix_QuickLoad_RAW(chunk->abuf + cut, chunk->alen - cut);
            if (!tail) return;
            p.chunk = std::shared_ptr<void>(
                tail, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        }
    }
    Mix_Volume(Channel(voice), MixerVolume(volume));
    Mix_PlayChannel(Channel(voice), static_cast<Mix_Chunk*>(p.chunk.get()), loop ? -1 : 0);
    playing_[voice] = std::move(p);
}

double SdlAudioBackend::Position(int voice) const {
    const auto it = playing_.find(voice);
    if (it == playing_.end() || !IsPlaying(voice)) return 0.0;
    const double len = it->second.clip->lengthSeconds;
    const double at = Now() - it->second.startedAt;
    return it->second.loop && len > 0.0 ? std::fmod(at, len) : std::min(at, len);
}

void SdlAudioBackend::Stop(int voice) {
    if (voice <= 0) return;
    Mix_HaltChannel(Channel(voice));
    playing_.erase(voice);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (voice > 0) Mix_Volume(Channel(voice), MixerVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    return voice > 0 && Mix_Playing(Channel(voice)) != 0;
}

}  // namespace glumhop::app
