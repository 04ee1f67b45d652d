#include "engine/HeadlessAudioBackend.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

HeadlessAudioBackend::HeadlessAudioBackend() : lookup_(&HeadlessAudioBackend::WavLengthSeconds) {}

double HeadlessAudioBackend::WavLengthSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1.0;
    auto u32 = [](const unsigned char* p) {
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
               (static_cast<std::uint32_t>(p[3]) << 24);
    };
    unsigned char hdr[12];
    if (!in.read(reinterpret_cast<char*>(hdr), 12) || std::memcmp(hdr, "RIFF", 4) != 0 ||
        std::memcmp(hdr + 8, "WAVE", 4) != 0)
        return -1.0;
    std::uint32_t byteRate = 0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the size.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) return -1.0;
        const std::uint32_t size = u32(ch + 4);
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1.0;
            byteRate = u32(fmt + 8);
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(ch, "data", 4) == 0) {
            return byteRate ? static_cast<double>(size) / byteRate : -1.0;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return -1.0;
}

std::shared_ptr<AudioClip> HeadlessAudioBackend::LoadClip(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end())
        if (auto clip = it->second.lock()) return clip;
    const double len = lookup_ ? lookup_(path) : -1.0;
    if (len < 0.0) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    clip->lengthSeconds = len;
    cache_[path] = clip;
    return clip;
}

int HeadlessAudioBackend::CreateVoice() {
    const int id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void HeadlessAudioBackend::ReleaseVoice(int voice) { voices_.erase(voice); }

void HeadlessAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                                float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !clip) return;
    it->second = Voice{clip, loop, true, volume, now_ + clip->lengthSeconds};
}

void HeadlessAudioBackend::Stop(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void HeadlessAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessAudioBackend::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
}

std::string HeadlessAudioBackend::PlayingClip(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing ? it->second.clip->name : std::string{};
}

void HeadlessAudioBackend::Update(double dt) {
    now_ += dt;
    for (auto& [id, v] : voices_)
        if (v.playing && !v.loop && now_ + 1e-9 >= v.endsAt) v.playing = false;
}

}  // namespace engine
