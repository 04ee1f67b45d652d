/*
 * Simulates audio playback against a clock that moves only in Update. A clip is just a name and a
 * length, read from the file's headers by the default lookup, and playing it records when it
 * started and when it is due to end. Position is derived from the clock and that start, while
 * Update silences one-shot voices that have reached their end. A playing voice always holds a
 * clip, which is why the queries may dereference it after checking the flag. Calls with an unknown
 * voice id change nothing.
 */
#include "engine/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
// Voices end when the clock reaches their end; frame times summed as doubles
// can fall a hair short of a length that is a whole number of frames.
constexpr double kEndEpsilon = 1e-9;
}  // namespace

HeadlessAudioBackend::HeadlessAudioBackend() : lookup_(&HeadlessAudioBackend::FileLengthSeconds) {}

double HeadlessAudioBackend::FileLengthSeconds(const std::string& path) {
    // The match is case-sensitive and needs at least one character before the ending; any other
    // path is read as WAV.
    const bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    return ogg ? OggLengthSeconds(path) : WavLengthSeconds(path);
}

double HeadlessAudioBackend::OggLengthSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1.0;
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    if (fileSize < 0) return -1.0;
    const auto size = static_cast<std::size_t>(fileSize);
    auto read = [&in](std::size_t at, std::size_t n) {
        std::string out(n, '\0');
        in.seekg(static_cast<std::streamoff>(at));
        in.read(out.data(), static_cast<std::streamsize>(n));
        out.resize(static_cast<std::size_t>(in.gcount()));
        // A read that hits the end sets the stream's fail bits, and later reads would then fail
        // too. The string has already been cut to the bytes received.
        in.clear();
        return out;
    };
    auto u32 = [](const std::string& bytes, std::size_t at) {
        std::uint32_t v = 0;
        // Builds a little-endian value from the highest byte down: 44 AC 00 00 gives 0xAC44, or
        // 44100.
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    // The sample rate is in the Vorbis identification header, on the first
    // page; the length in samples is the granule position of the last page,
    // which starts within the last page's largest size of the end. Only those
    // two ends are read: the music is megabytes.
    constexpr std::size_t kHead = 4096, kLastPage = 65536;
    std::string head = read(0, std::min(size, kHead));
    std::size_t id = head.find("\x01vorbis");
    // If the identification header is not within the first 4096 bytes, the whole file is searched
    // before giving up.
    if (id == std::string::npos && size > kHead) {
        head = read(0, size);
        id = head.find("\x01vorbis");
    }
    // The rate sits 12 bytes after the packet's start and takes 4, so 16 bytes must be present
    // from there.
    if (head.compare(0, 4, "OggS") != 0 || id == std::string::npos || id + 16 > head.size())
        return -1.0;
    const std::uint32_t rate = u32(head, id + 12);
    const std::size_t tailStart = size > kLastPage ? size - kLastPage : 0;
    const std::string tail = read(tailStart, size - tailStart);
    const std::size_t last = tail.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > tail.size()) return -1.0;
    // The granule position is 64 bits at offset 6 of the page header, read as two halves; the
    // check for 14 bytes above covers both.
    const std::uint64_t granule = static_cast<std::uint64_t>(u32(tail, last + 6)) |
                                  static_cast<std::uint64_t>(u32(tail, last + 10)) << 32;
    return static_cast<double>(granule) / rate;
}

double HeadlessAudioBackend::WavLengthSeconds(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1.0;
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0, std::ios::beg);
    // Also catches the -1 that tellg gives on failure.
    if (fileSize < 12) return -1.0;

    auto u32 = [](const unsigned char* p) {
        // The top byte is widened to unsigned before its shift, so a value of 128 or more does not
        // overflow a signed int.
        return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
               (static_cast<std::uint32_t>(p[3]) << 24);
    };
    unsigned char hdr[12];
    if (!in.read(reinterpret_cast<char*>(hdr), 12) || std::memcmp(hdr, "RIFF", 4) != 0 ||
        std::memcmp(hdr + 8, "WAVE", 4) != 0)
        return -1.0;
    std::uint32_t byteRate = 0;
    // Negative means no data chunk yet, so an empty one still counts as found and gives a length
    // of 0.
    double dataBytes = -1.0;
    // Walk the chunks: "fmt " gives the byte rate, "data" the size. Either may
    // come first; a data chunk cut short counts only the bytes present.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char ch[8];
        if (!in.read(reinterpret_cast<char*>(ch), 8)) break;
        const std::uint32_t size = u32(ch + 4);
        const std::streamoff start = in.tellg();
        if (std::memcmp(ch, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1.0;
            byteRate = u32(fmt + 8);
        } else if (std::memcmp(ch, "data", 4) == 0) {
            dataBytes = static_cast<double>(
                std::min<std::streamoff>(static_cast<std::streamoff>(size), fileSize - start));
        }
        // For example, 352800 data bytes at 176400 bytes per second last 2 seconds.
        if (byteRate != 0 && dataBytes >= 0.0) return dataBytes / byteRate;
        // Chunks are padded to an even size: after one of 5 bytes the next header is 6 bytes on.
        const std::streamoff next = start + static_cast<std::streamoff>(size) + (size & 1);
        if (next >= fileSize) break;
        in.seekg(next, std::ios::beg);
    }
    return -1.0;
}

std::shared_ptr<AudioClip> HeadlessAudioBackend::LoadClip(const std::string& path) {
    // The cache holds weak references, so a clip is shared only while someone still uses it; an
    // expired entry is looked up again and replaced.
    if (auto it = cache_.find(path); it != cache_.end())
        if (auto clip = it->second.lock()) return clip;
    const double len = lookup_ ? lookup_(path) : -1.0;
    // Failures are not cached, so a later call tries the file again.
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

void HeadlessAudioBackend::ReleaseVoice(int voice) {
    voices_.erase(voice);
}

void HeadlessAudioBackend::Play(int voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                                float volume) {
    PlayFrom(voice, clip, loop, volume, 0.0);
}

// The start is set back by the offset so that Position needs no separate field. At clock 10, a
// 2-second clip played once from 0.5 gets start 9.5 and end 11.5; looped from 5.0, the offset
// first wraps to 1.0.
void HeadlessAudioBackend::PlayFrom(int voice, const std::shared_ptr<AudioClip>& clip, bool loop,
                                    float volume, double offsetSeconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const double len = clip ? clip->lengthSeconds : 0.0;
    double offset = std::max(offsetSeconds, 0.0);
    if (loop && len > 0.0) offset = std::fmod(offset, len);
    // An offset of 0 is let through even for a zero-length clip, which then counts as playing
    // until the next Update.
    if (!clip || (!loop && offset + kEndEpsilon >= len && offset > 0.0)) {
        Stop(voice);  // nothing (left) to play: the voice falls silent
        return;
    }
    const double start = now_ - offset;
    it->second = Voice{clip, loop, true, volume, start, start + len};
}

double HeadlessAudioBackend::Position(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing) return 0.0;
    const Voice& v = it->second;
    const double len = v.clip->lengthSeconds;
    const double at = now_ - v.startedAt;
    // A one-shot is held at its length, since the clock may stand slightly past the end.
    return v.loop && len > 0.0 ? std::fmod(at, len) : std::min(at, len);
}

void HeadlessAudioBackend::Stop(int voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.playing = false;
        it->second.clip.reset();  // a silent voice does not keep its clip loaded
    }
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

float HeadlessAudioBackend::Volume(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second.volume : 0.0f;
}

bool HeadlessAudioBackend::IsLooping(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing && it->second.loop;
}

std::size_t HeadlessAudioBackend::PlayingCount() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](const auto& entry) { return entry.second.playing; }));
}

// The clock moves first, so a voice falls silent in the same call that reaches its end. Ten steps
// of 0.1 sum to just under 1.0, and the tolerance still ends a 1-second clip on the tenth.
// Finished voices stay in the map, so their ids can be played again until released.
void HeadlessAudioBackend::Update(double dt) {
    now_ += dt;
    for (auto& [id, v] : voices_)
        if (v.playing && !v.loop && now_ + kEndEpsilon >= v.endsAt) {
            v.playing = false;
            v.clip.reset();
        }
}

}  // namespace engine
