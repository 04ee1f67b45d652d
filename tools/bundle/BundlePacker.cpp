/*
 * Reads the three data tables, checks that each one parses, zips them and writes the zip with an
 * asset list that names it. Everything that can be refused from the input alone is settled first:
 * the bundle name, each table and the size of the finished zip. Only then is the output folder
 * made, so a refusal up to that point leaves the disk as it was. Each step that fails puts its
 * reason in `report` and ends the run.
 */
#include "tools/bundle/BundlePacker.h"

#include <fmt/format.h>

#include <system_error>
#include <vector>

#include "data/AssetFileListContext.h"
#include "data/TableReader.h"
#include "platform/AtomicFile.h"
#include "platform/BundleArchive.h"

namespace glumhop {
namespace fs = std::filesystem;

bool PackBundle(const BundlePackOptions& o, std::string& report) {
    // The name becomes part of the zip's file name and of the list's uri, so it is checked before
    // any work is done.
    if (!platform::BundleArchive::IsPlainName(o.name)) {
        report = fmt::format("bundle name '{}' is not a plain file name", o.name);
        return false;
    }
    struct Table {
        const char* file;
        // Returns the reader's error text; empty means the table was read. The parsed table itself
        // is thrown away, as the bundle carries the original text.
        std::string (*check)(std::string_view);
    };
    const Table tables[] = {
        {"DT_QF_Datas.xlsx.json",
         [](std::string_view t) { return TableReader::ReadData(t).error; }},
        {"DT_QF_Sound.xlsx.json",
         [](std::string_view t) { return TableReader::ReadSound(t).error; }},
        {"DT_QF_Caption.xlsx.json",
         [](std::string_view t) { return TableReader::ReadCaption(t).error; }},
    };
    std::vector<platform::BundleEntry> entries;
    for (const Table& t : tables) {
        const fs::path path = o.tables / t.file;
        std::string why;
        auto text = platform::ReadWholeFile(path, platform::BundleArchive::kMaxEntryBytes, &why);
        if (!text) {
            report = fmt::format("{}: {}", path.string(), why);
            return false;
        }
        // Must run before the text is moved into `entries` below, which leaves `*text` without its
        // contents.
        if (const std::string problem = t.check(*text); !problem.empty()) {
            report = fmt::format("{}: {}", path.string(), problem);
            return false;
        }
        entries.push_back({t.file, std::move(*text)});
    }
    std::string why;
    const std::string zip = platform::BundleArchive::Write(entries, why);
    // An empty string is how the archive writer reports failure, with the reason in `why`.
    if (zip.empty()) {
        report = "the bundle cannot be packed: " + why;
        return false;
    }
    // A zip of exactly the limit still passes.
    if (zip.size() > platform::BundleArchive::kMaxBundleBytes) {
        report = fmt::format("the bundle is {} bytes, over the game's {} byte limit", zip.size(),
                             platform::BundleArchive::kMaxBundleBytes);
        return false;
    }
    // `appVersion` has no default in the options, so the caller must set it; an empty one would
    // drop that folder level.
    const fs::path folder = o.out / "quillfox" / o.appVersion / o.platform;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        report = fmt::format("cannot make {}: {}", folder.string(), ec.message());
        return false;
    }
    // Name "datatables" with version 7 gives "datatables-7.zip". The list's uri is this bare file
    // name, as both files sit in the same folder.
    const std::string file = fmt::format("{}-{}.zip", o.name, o.version);
    // The list starts empty and no earlier one is read, so it holds this bundle alone.
    AssetFileListContext list;
    auto info = std::make_shared<AssetFileInfo>();
    info->version = o.version;
    info->assetname = o.name;
    info->uri = file;
    list.datatable.push_back(info);
    // The bundle first: a list never names a bundle that is not there.
    if (!platform::WriteFileAtomically(folder / file, zip, &why) ||
        !platform::WriteFileAtomically(folder / "AssetFileList.json",
                                       TableReader::ToJson(list) + "\n", &why)) {
        // When the zip cannot be written, the `||` stops there and the list is not attempted.
        report = why;
        return false;
    }
    report = fmt::format("packed {} version {} ({} bytes) into {}", o.name, o.version, zip.size(),
                         folder.string());
    return true;
}

}  // namespace glumhop
