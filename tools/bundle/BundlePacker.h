#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace glumhop {

// Packs a folder of data tables into the data bundle a server hands out,
// laid out under the game's download pattern:
//   <out>/quillfox/<app version>/<platform>/AssetFileList.json
//   <out>/quillfox/<app version>/<platform>/<name>-<version>.zip
// The list names that one bundle. Each table must read as its table kind.
struct BundlePackOptions {
    std::filesystem::path tables;  // the three "<table>.json" files
    std::uint32_t version = 1;
    std::filesystem::path out;
    std::string name = "datatables";
    std::string appVersion;  // the game's version the bundle is for
    std::string platform = "android";
};

// True on success; `report` says what was written, or why nothing was.
bool PackBundle(const BundlePackOptions& options, std::string& report);

}  // namespace glumhop
