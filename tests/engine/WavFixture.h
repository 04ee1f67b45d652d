/*
 * Gives a test a host with a headless audio backend and builds WAV files from raw bytes in a
 * temporary folder of its own. The byte helpers nest: U16 and U32 feed Chunk and Fmt, Riff wraps
 * the finished chunks, and Write stores the bytes and returns the path to load.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/HeadlessAudioBackend.h"
#include "engine/Host.h"

namespace engine {

// A host on a headless backend, and a fresh folder to write WAV files into.
class WavFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which then
        // holds the real folder name. If it fails, dir stays empty and TearDown removes nothing.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glumhop-audio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "cannot create " << pattern;
        dir = pattern;
        auto b = std::make_unique<HeadlessAudioBackend>();
        // The raw pointer is taken before the move empties b.
        backend = b.get();
        host.SetAudioBackend(std::move(b));
    }

    void TearDown() override {
        // The error_code overload keeps a failed removal from throwing.
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }

    // RIFF numbers are little-endian: 8000 is 0x1F40 and becomes the bytes 40 1F 00 00.
    static std::string U32(std::uint32_t v) {
        return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    }
    static std::string U16(std::uint32_t v) {
        return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    }
    static std::string Chunk(std::string_view id, const std::string& body) {
        // The size leaves out the header and the pad byte: a 3-byte body is recorded as 3 but
        // takes 8 + 3 + 1 = 12 bytes.
        std::string out = std::string(id) + U32(static_cast<std::uint32_t>(body.size())) + body;
        if (body.size() % 2 == 1) out += '\0';
        return out;
    }
    // PCM format chunk.
    static std::string Fmt(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits) {
        // Bytes per sample frame: 1 channel of 16 bits gives 2, so 8000 Hz needs 16000 bytes a
        // second.
        const std::uint32_t block = channels * bits / 8;
        return Chunk("fmt ", U16(1) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) +
                                 U16(bits));
    }
    static std::string Silence(std::size_t bytes) { return std::string(bytes, '\0'); }
    static std::string Riff(const std::string& chunks) {
        // The 4 counts the "WAVE" tag, which lies inside the RIFF size.
        return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << "cannot write " << path;
        return path;
    }
    // Mono 16-bit 8 kHz silence: 16000 bytes a second.
    std::string WriteWav(const std::string& name, double seconds) {
        const auto bytes = static_cast<std::size_t>(seconds * 16000.0);
        return Write(name, Riff(Fmt(8000, 1, 16) + Chunk("data", Silence(bytes))));
    }

    std::filesystem::path dir;
    Host host;
    HeadlessAudioBackend* backend = nullptr;
};

}  // namespace engine
