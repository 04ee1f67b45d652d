/*
 * Turns finished sample channels into the bytes of a WAV or an Ogg Vorbis file. Both writers check
 * the channels first, build the whole file in memory and pass it to one shared write step, so a
 * sound that cannot be encoded leaves an existing file alone. Failure is reported as false, with
 * the reason in the error text.
 */
#include "AudioFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>

namespace sound {
namespace {

// Has to come first in both writers, which take the length of the first channel and use it to
// index all of them. The pointers must not be null.
bool ValidChannels(const std::vector<const Mono*>& channels, std::string& error) {
    if (channels.empty() || channels.size() > 2) {
        error = "only mono and stereo sounds are written";
        return false;
    }
    for (const Mono* c : channels) {
        if (c->size() != channels.front()->size()) {
            error = "channels of different lengths";
            return false;
        }
    }
    return true;
}

// Low byte first whatever the machine's own order, as WAV requires: 0x1234 becomes 34 12.
void PutU16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// A failed open or write makes the later steps fall through to the last test. The file is closed
// before that test because buffered bytes may only fail when they are flushed.
bool WriteBytes(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<const Mono*>& channels,
              std::string& error) {
    if (!ValidChannels(channels, error)) return false;
    const auto count = static_cast<std::uint32_t>(channels.size());
    const auto frames = static_cast<std::uint32_t>(channels.front()->size());
    // Two bytes per sample: 1000 stereo frames take 4000 bytes.
    const std::uint32_t dataBytes = frames * count * 2;
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // Counts everything after this field: the 44 header bytes less the first 8, plus the samples.
    // For 4000 bytes of samples it is 4036.
    PutU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, count);
    PutU32(bytes, kRate);
    PutU32(bytes, kRate * count * 2);
    PutU16(bytes, count * 2);
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // Samples are interleaved by frame: left, right, left, right.
        for (const Mono* c : channels) {
            // Without the clamp a value such as 1.5 would not fit in 16 bits. The limits 1 and -1
            // become 32767 and -32767.
            const double v = std::clamp((*c)[i], -1.0, 1.0);
            const auto s = static_cast<std::int16_t>(std::lround(v * 32767.0));
            PutU16(bytes, static_cast<std::uint16_t>(s));
        }
    }
    return WriteBytes(file, bytes, error);
}

// Samples go into the encoder in chunks and come out as blocks, then packets, then Ogg pages,
// which are collected in one string.
bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<const Mono*>& channels,
                    const std::string& title, float quality, std::string& error) {
    if (!ValidChannels(channels, error)) return false;
    const int count = static_cast<int>(channels.size());
    const std::size_t frames = channels.front()->size();

    // libvorbis is a C library: its states are released in reverse order of
    // set-up whatever way this function leaves.
    vorbis_info info;
    vorbis_info_init(&info);
    // Each guard is made right after its own set-up, so an early return clears only what has been
    // initialised.
    std::unique_ptr<vorbis_info, decltype(&vorbis_info_clear)> infoGuard(&info, &vorbis_info_clear);
    if (vorbis_encode_init_vbr(&info, count, kRate, quality) != 0) {
        error = "the Vorbis encoder refuses " + std::to_string(count) + " channels at " +
                std::to_string(kRate) + " Hz";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    std::unique_ptr<vorbis_comment, decltype(&vorbis_comment_clear)> commentGuard(
        &comment, &vorbis_comment_clear);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "ENCODER", "glumhop-sound");

    vorbis_dsp_state dsp;
    if (vorbis_analysis_init(&dsp, &info) != 0) {
        error = "the Vorbis encoder cannot start";
        return false;
    }
    std::unique_ptr<vorbis_dsp_state, decltype(&vorbis_dsp_clear)> dspGuard(&dsp,
                                                                            &vorbis_dsp_clear);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    std::unique_ptr<vorbis_block, decltype(&vorbis_block_clear)> blockGuard(&block,
                                                                            &vorbis_block_clear);
    ogg_stream_state stream;
    // The serial comes from the title, so equal titles give equal serials; the mask keeps it from
    // being negative.
    ogg_stream_init(&stream, static_cast<int>(HashName(title.c_str()) & 0x7FFFFFFF));
    std::unique_ptr<ogg_stream_state, decltype(&ogg_stream_clear)> streamGuard(&stream,
                                                                               &ogg_stream_clear);

    std::string bytes;
    // Copies the page at once, because it points into the stream's own memory, which later calls
    // reuse.
    auto putPage = [&bytes](const ogg_page& page) {
        bytes.append(reinterpret_cast<const char*>(page.header),
                     static_cast<std::size_t>(page.header_len));
        bytes.append(reinterpret_cast<const char*>(page.body),
                     static_cast<std::size_t>(page.body_len));
    };

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    // A decoder needs these three packets first and in this order: identification, comments,
    // codebooks.
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The headers get pages of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) putPage(page);

    // Takes out all that the encoder has ready, so it must follow each hand-over of samples. Only
    // full pages are written here; the rest stays in the stream for a later call or the final
    // flush.
    auto drain = [&]() {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) putPage(page);
            }
        }
    };

    constexpr std::size_t kChunk = 4096;
    // 10000 frames go in as 4096, 4096 and 1808.
    for (std::size_t at = 0; at < frames; at += kChunk) {
        const std::size_t n = std::min(kChunk, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (int c = 0; c < count; ++c) {
            const Mono& src = *channels[static_cast<std::size_t>(c)];
            for (std::size_t i = 0; i < n; ++i) buffer[c][i] = static_cast<float>(src[at + i]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // Without this mark the encoder would hold back its last blocks, and the stream would have no
    // proper end. The drain and the flush that follow write out what is left.
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) putPage(page);
    return WriteBytes(file, bytes, error);
}

}  // namespace sound
