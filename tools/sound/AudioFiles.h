#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Synth.h"

// Writing the finished sounds: 16-bit PCM WAV for the effects, Ogg Vorbis for
// the music. Both take one (mono) or two (left, right) channels of equal
// length at kRate, with samples in [-1, 1].
namespace sound {

bool WriteWav(const std::filesystem::path& file, const std::vector<const Mono*>& channels,
              std::string& error);

// Variable bit rate at the given Vorbis quality (-0.1 .. 1). The stream serial
// number is fixed so the same sound always gives the same bytes.
bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<const Mono*>& channels,
                    const std::string& title, float quality, std::string& error);

}  // namespace sound
