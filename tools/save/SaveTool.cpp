#include "tools/save/SaveTool.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/DataManager.h"
#include "data/UserData.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolderLock.h"
#include "platform/PrefsStore.h"

namespace glumhop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "glumhop-save: ";
constexpr const char* kRecordKey = "UserData";
constexpr std::size_t kMaxDeviceIdBytes = 4096;
constexpr std::size_t kMaxPrefsBytes = 16u << 20;  // the store's own limit

int Fail(std::ostream& err, const std::string& message) {
    err << kPrefix << message << '\n';
    return SaveTool::kError;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsFolder(const fs::path& dataDir, std::ostream& err) {
    std::error_code ec;
    if (fs::is_directory(dataDir, ec)) return true;
    Fail(err, "data folder " + dataDir.string() + " does not exist or is not a folder");
    return false;
}

// The folder's store, read without changing anything on disk. Nullopt (with
// the reason written) when the folder or its preference file cannot be used.
std::optional<platform::PrefsStore> ReadStore(const fs::path& dataDir, std::ostream& err) {
    if (!IsFolder(dataDir, err)) return std::nullopt;
    platform::PrefsStore store(dataDir);
    if (const auto problem = store.LoadReadOnly()) {
        Fail(err, "cannot read " + store.FilePath().string() + ": " + *problem);
        return std::nullopt;
    }
    return store;
}

// What the store holds under the record's key, or nullopt with the reason
// written when that entry is there but is no record text.
std::optional<std::string> RecordEntry(const platform::PrefsStore& store, std::ostream& err) {
    const auto& dropped = store.DroppedEntries();
    if (const auto it = dropped.find(kRecordKey); it != dropped.end()) {
        Fail(err, std::string("the \"") + kRecordKey + "\" entry in " + store.FilePath().string() +
                      " " + it->second);
        return std::nullopt;
    }
    if (store.HasKey(kRecordKey) &&
        store.TypeOf(kRecordKey) != platform::PrefsStore::EntryType::String) {
        Fail(err, std::string("the \"") + kRecordKey + "\" entry in " + store.FilePath().string() +
                      " is " + store.EntryText(kRecordKey) + ", not a record text");
        return std::nullopt;
    }
    return store.GetString(kRecordKey);
}

// The stored record as plain JSON, or nullopt with the reason written.
std::optional<std::string> StoredRecordJson(const fs::path& dataDir, std::ostream& err) {
    const auto store = ReadStore(dataDir, err);
    if (!store) return std::nullopt;
    const auto text = RecordEntry(*store, err);
    if (!text) return std::nullopt;
    for (const auto& [key, why] : store->DroppedEntries())
        err << kPrefix << "note: entry \"" << key << "\" in " << store->FilePath().string() << ' '
            << why << "; the game drops it\n";
    if (text->empty()) {
        Fail(err, "no record is stored in " + dataDir.string());
        return std::nullopt;
    }
    std::string reason;
    if (auto record = UserData::FromJson(*text, &reason)) return record->ToJson();
    if (nlohmann::json::accept(text->begin(), text->end())) {
        Fail(err, "the stored record is JSON but not a record: " + reason);
        return std::nullopt;
    }

    // The older encrypted form needs the id of the device that wrote it. Read
    // it, never create it: a fresh id could not decrypt anything anyway.
    const fs::path idFile = dataDir / "device-id";
    const auto id = platform::ReadWholeFile(idFile, kMaxDeviceIdBytes, &reason);
    if (!id) {
        Fail(err, "the stored record is not plain JSON and " + idFile.string() +
                      " cannot be read (" + reason + ") to decrypt it");
        return std::nullopt;
    }
    if (auto record = DataManager::ReadRecordText(Trim(*id), *text, &reason))
        return record->ToJson();
    Fail(err, "the stored record cannot be read: " + reason);
    return std::nullopt;
}

// The record in a file to import: a record's JSON, or a preference file
// (such as a kept-aside prefs.json.corrupt-<time>) whose "UserData" entry
// holds one, plain or encrypted with the folder's device id.
std::optional<UserData> ImportedRecord(const std::string& text, const fs::path& dataDir,
                                       std::string* reason) {
    struct TooDeep {};
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text,
                                    [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                                        if (depth > 64) throw TooDeep{};
                                        return true;
                                    });
    } catch (const TooDeep&) {
        *reason = "it nests too deep";
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return UserData::FromJson(text, reason);  // says where the JSON breaks
    }
    // A record has no member of that name, so this is a preference file.
    if (!doc.is_object() || !doc.contains(kRecordKey)) return UserData::FromJson(text, reason);
    const auto& entry = doc.at(kRecordKey);
    if (!entry.is_object() || !entry.contains("string") || !entry.at("string").is_string()) {
        *reason = std::string("its \"") + kRecordKey + "\" entry is " + entry.dump() +
                  ", not a record text";
        return std::nullopt;
    }
    const auto id = platform::ReadWholeFile(dataDir / "device-id", kMaxDeviceIdBytes);
    auto record = DataManager::ReadRecordText(id ? Trim(*id) : std::string(),
                                              entry.at("string").get<std::string>(), reason);
    if (!record) *reason = std::string("its \"") + kRecordKey + "\" entry: " + *reason;
    return record;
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
    const auto text = platform::ReadWholeFile(file, kMaxPrefsBytes, &reason);
    if (!text) return Fail(err, "cannot read " + file.string() + ": " + reason);
    const auto record = ImportedRecord(*text, dataDir, &reason);
    if (!record) return Fail(err, file.string() + " is not a record: " + reason);

    if (!IsFolder(dataDir, err)) return kError;
    // A running game would write its own record over this one when it quits.
    const auto lock = platform::DataFolderLock::Acquire(dataDir, &reason);
    if (!lock) return Fail(err, reason + "; close it first, nothing was changed");
    platform::RemoveStaleTemporaries(dataDir);

    // Refuse a preference file that cannot be read at all rather than start
    // it afresh: it may hold more than the record.
    if (!ReadStore(dataDir, err)) return kError;
    platform::PrefsStore store(dataDir);
    store.Load();  // keeps a copy aside before dropping any malformed entry
    const std::string previous =
        store.HasKey(kRecordKey) &&
                store.TypeOf(kRecordKey) != platform::PrefsStore::EntryType::String
            ? store.EntryText(kRecordKey)
            : store.GetString(kRecordKey);
    std::optional<fs::path> kept;
    if (!previous.empty()) {
        kept = platform::WriteCopyAside(dataDir, "UserData.before-import-", ".txt", previous,
                                        std::chrono::system_clock::now(), &reason);
        if (!kept)
            return Fail(err,
                        "cannot keep the previous record: " + reason + "; nothing was changed");
    }
    store.SetString(kRecordKey, record->ToJson());
    if (!store.Flush()) return Fail(err, "cannot write " + store.FilePath().string());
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
        "folder. show and export only read; import refuses while the game runs on the folder."};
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
