#pragma once

#include <zip.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace glumhop::test {

// A zip of the given files written with libzip directly, names as they
// are, so tests can make the bundles the game must refuse.
inline void WriteRawZip(const std::filesystem::path& path,
                        const std::vector<std::pair<std::string, std::string>>& files) {
    std::filesystem::create_directories(path.parent_path());
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("cannot write " + path.string());
    std::vector<std::unique_ptr<std::string>> keep;
    for (const auto& [name, data] : files) {
        keep.push_back(std::make_unique<std::string>(data));
        zip_source_t* src = zip_source_buffer(z, keep.back()->data(), keep.back()->size(), 0);
        zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_RAW);
    }
    if (zip_close(z) != 0) throw std::runtime_error("cannot close " + path.string());
}

}  // namespace glumhop::test
