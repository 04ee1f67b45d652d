#include "tools/save/SaveTool.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <optional>

#include "data/DataManager.h"
#include "data/UserData.h"
#include "platform/AtomicFile.h"
#include "platform/PrefsStore.h"

namespace glumhop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "glumhop-save: ";
constexpr const char* kRecordKey = "UserData";
constexpr std::size_t kMaxDeviceIdBytes = 4096;

int Fail(std::ostream& err, const std::string& message) {
    err << kPrefix << message << '\n';
    return SaveTool::kError;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The folder's store, loaded as the game loads it. Nullopt (with the reason
// written) when the folder or its preference file cannot be used.
std::optional<platform::PrefsStore> OpenStore(const fs::path& dataDir, std::ostream& err) {
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) {
        Fail(err, "data folder " + dataDir.string() + " does not exist or is not a folder");
        return std::nullopt;
    }
    platform::PrefsStore store(dataDir);
    const fs::path file = store.FilePath();
    if (fs::symlink_status(file, ec).type() != fs::file_type::not_found) {
        std::string reason;
        if (!platform::ReadWholeFile(file, 16u << 20, &reason)) {
            Fail(err, "cannot read " + file.string() + ": " + reason);
            return std::nullopt;
        }
    }
    store.Load();
    // Load only leaves the store dirty when it had to set an unusable file aside.
    if (store.IsDirty()) {
        Fail(err, file.string() + " is not a preference file; it was moved to " +
                      file.filename().string() + ".corrupt");
        return std::nullopt;
    }
    return store;
}

// The stored record as plain JSON, or nullopt with the reason written.
std::optional<std::string> StoredRecordJson(const fs::path& dataDir, std::ostream& err) {
    auto store = OpenStore(dataDir, err);
    if (!store) return std::nullopt;
    const std::string text = store->GetString(kRecordKey);
    if (text.empty()) {
        Fail(err, "no record is stored in " + dataDir.string());
        return std::nullopt;
    }
    if (auto record = UserData::FromJson(text)) return record->ToJson();

    // The older encrypted form needs the id of the device that wrote it. Read
    // it, never create it: a fresh id could not decrypt anything anyway.
    const fs::path idFile = dataDir / "device-id";
    std::string reason;
    const auto id = platform::ReadWholeFile(idFile, kMaxDeviceIdBytes, &reason);
    if (!id) {
        Fail(err, "the stored record is not plain JSON and " + idFile.string() +
                      " cannot be read (" + reason + ") to decrypt it");
        return std::nullopt;
    }
    if (auto record = DataManager::ReadRecordText(Trim(*id), text)) return record->ToJson();
    Fail(err,
         "the stored record reads neither as JSON nor as a record encrypted with this "
         "folder's device id");
    return std::nullopt;
}

fs::path FreeAsidePath(const fs::path& dataDir, const std::string& stem) {
    fs::path path = dataDir / (stem + ".txt");
    std::error_code ec;
    for (int i = 1; fs::exists(path, ec); ++i)
        path = dataDir / (stem + "-" + std::to_string(i) + ".txt");
    return path;
}

}  // namespace

int SaveTool::Show(const fs::path& dataDir, std::ostream& out, std::ostream& err) {
    const auto json = StoredRecordJson(dataDir, err);
    if (!json) return kError;
    out << *json << '\n';
    return kOk;
}

int SaveTool::Export(const fs::path& dataDir, const fs::path& file, std::ostream& out,
                     std::ostream& err) {
    const auto json = StoredRecordJson(dataDir, err);
    if (!json) return kError;
    std::string error;
    if (!platform::WriteFileAtomically(file, *json + "\n", &error))
        return Fail(err, "cannot write " + file.string() + ": " + error);
    out << "exported the record to " << file.string() << '\n';
    return kOk;
}

int SaveTool::Import(const fs::path& dataDir, const fs::path& file, std::ostream& out,
                     std::ostream& err) {
    std::string reason;
    const auto text = platform::ReadWholeFile(file, UserData::kMaxJsonBytes, &reason);
    if (!text) return Fail(err, "cannot read " + file.string() + ": " + reason);
    const auto record = UserData::FromJson(*text, &reason);
    if (!record) return Fail(err, file.string() + " is not a record: " + reason);

    auto store = OpenStore(dataDir, err);
    if (!store) return kError;
    const std::string previous = store->GetString(kRecordKey);
    std::optional<fs::path> kept;
    if (!previous.empty()) {
        kept = FreeAsidePath(dataDir, "UserData.before-import-" +
                                          DataManager::FileStamp(std::chrono::system_clock::now()));
        if (!platform::WriteFileAtomically(*kept, previous, &reason))
            return Fail(err, "cannot keep the previous record as " + kept->string() + ": " +
                                 reason + "; nothing was changed");
    }
    store->SetString(kRecordKey, record->ToJson());
    if (!store->Flush()) return Fail(err, "cannot write " + store->FilePath().string());
    out << "imported " << file.string() << " into " << dataDir.string() << "; ";
    if (kept)
        out << "the previous record was kept as " << kept->string() << '\n';
    else
        out << "there was no previous record\n";
    return kOk;
}

int SaveTool::Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    // Log lines of the store go to standard error, never into shown JSON.
    spdlog::set_default_logger(spdlog::stderr_color_st("glumhop-save"));
    spdlog::set_level(spdlog::level::warn);

    CLI::App cli{
        "glumhop-save: show, export or import the player's record in a Glumhop data "
        "folder. Close the game first."};
    fs::path dataDir;
    fs::path file;
    cli.add_option("--data-dir", dataDir, "The game's data folder")->required();
    cli.require_subcommand(1);
    auto* show = cli.add_subcommand("show", "Print the stored record as plain JSON");
    auto* exportCmd = cli.add_subcommand("export", "Write the stored record as plain JSON to FILE");
    exportCmd->add_option("FILE", file, "Where to write the record")->required();
    auto* importCmd =
        cli.add_subcommand("import", "Replace the stored record with the record in FILE");
    importCmd->add_option("FILE", file, "The record to store")->required();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e, out, err);
        return code == 0 ? kOk : kUsage;
    }
    if (show->parsed()) return Show(dataDir, out, err);
    if (exportCmd->parsed()) return Export(dataDir, file, out, err);
    return Import(dataDir, file, out, err);
}

}  // namespace glumhop
