#include "data/AssetBundleManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "data/TableReader.h"
#include "engine/Host.h"
#include "platform/ProgramFolder.h"

namespace glumhop {
namespace fs = std::filesystem;

namespace {

fs::path& PackagedFolderOverride() {
    static fs::path folder;
    return folder;
}

fs::path& PackagedSoundOverride() {
    static fs::path folder;
    return folder;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The file's bytes, or nullopt when it cannot be read or is over the table
// size limit (the reader would refuse it anyway; this keeps it out of memory).
std::optional<std::string> ReadTextFile(const fs::path& path, std::string& why) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return std::nullopt;
    }
    if (size > TableReader::kMaxBytes) {
        why = fmt::format("{} bytes is over the {} byte limit", size, TableReader::kMaxBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad() || !in.is_open()) {
        why = "cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace

// AssetBundleManager's share of the game-wide state.
struct AssetBundleManagerShared {
    AssetBundleManager::CompleteEvent onCompleteAssetBundle;
};

AssetBundleManager::CompleteEvent& AssetBundleManager::OnCompleteAssetBundle() {
    return GameSession::Current().Get<AssetBundleManagerShared>().onCompleteAssetBundle;
}

int AssetBundleManager::CompleteEvent::AddListener(Listener listener) {
    const int handle = nextHandle_++;
    listeners_.emplace_back(handle, std::move(listener));
    return handle;
}

bool AssetBundleManager::CompleteEvent::RemoveListener(int handle) {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [handle](const auto& l) { return l.first == handle; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void AssetBundleManager::CompleteEvent::Invoke(bool isSuccess) const {
    const auto listeners = listeners_;
    for (const auto& [handle, listener] : listeners)
        if (listener) listener(isSuccess);
}

void AssetBundleManager::SetPackagedDataFolder(fs::path folder) {
    PackagedFolderOverride() = std::move(folder);
}

fs::path AssetBundleManager::PackagedDataFolder() {
    if (!PackagedFolderOverride().empty()) return PackagedFolderOverride();
    return platform::PackagedContentFolder("tables");
}

void AssetBundleManager::SetPackagedSoundFolder(fs::path folder) {
    PackagedSoundOverride() = std::move(folder);
}

fs::path AssetBundleManager::PackagedSoundFolder() {
    if (!PackagedSoundOverride().empty()) return PackagedSoundOverride();
    return platform::PackagedContentFolder("sounds");
}

std::vector<std::string> AssetBundleManager::SoundFileNames(
    const TableContext_Sound::Node& tableInfo) {
    std::vector<std::string> names;
    for (const std::string* file :
         {&tableInfo.file_name, &tableInfo.additional_file_name1, &tableInfo.additional_file_name2})
        if (!file->empty() && *file != "-") names.push_back(*file);
    return names;
}

std::optional<fs::path> AssetBundleManager::SoundFileRelativePath(
    const TableContext_Sound::Node& tableInfo, const std::string& file) {
    // The table names the file; it must stay inside the sound folder.
    const fs::path relative = fs::path(tableInfo.file_path + file).lexically_normal();
    if (relative.empty() || !relative.is_relative() || *relative.begin() == "..")
        return std::nullopt;
    return relative;
}

AssetBundleManager::SoundClips AssetBundleManager::Load_Audio(
    const TableContext_Sound::Node& tableInfo) {
    engine::Host* host = GetHost();
    for (const std::string& file : SoundFileNames(tableInfo)) {
        if (soundDict.count(file)) continue;
        std::shared_ptr<engine::AudioClip> clip;
        const auto relative = SoundFileRelativePath(tableInfo, file);
        if (relative) clip = host->Audio().LoadClip((PackagedSoundFolder() / *relative).string());
        if (!clip) spdlog::warn("sound: cannot load {}", tableInfo.file_path + file);
        soundDict[file] = clip;
    }
    auto clipOf = [&](const std::string& file) -> std::shared_ptr<engine::AudioClip> {
        const auto it = soundDict.find(file);
        return it == soundDict.end() ? nullptr : it->second;
    };
    return SoundClips{clipOf(tableInfo.file_name), clipOf(tableInfo.additional_file_name1),
                      clipOf(tableInfo.additional_file_name2)};
}

void AssetBundleManager::Awake() {
    GetHost()->DontDestroyOnLoad(GetNode());
}

bool AssetBundleManager::StartDownload() {
    dataTableNameList.clear();
    for (const auto& entry : EnumTable<DataTableList>::entries)
        dataTableNameList.push_back(ReplaceAll(std::string(entry.name), "_xlsx", ".xlsx"));
    assetBundleTableDict.clear();
    loadError_.clear();
    // Bundles are switched off in this build; the tables ship with the game.
    const bool isSuccess = LoadPackagedTables();
    Invoke_Complete(isSuccess);
    return isSuccess;
}

bool AssetBundleManager::LoadPackagedTables() {
    const fs::path folder = PackagedDataFolder();
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) {
        loadError_ =
            fmt::format("table folder {} cannot be listed: {}", folder.string(), ec.message());
        return false;
    }
    std::sort(files.begin(), files.end());

    // Exactly one file per table name, nothing else: every way the folder
    // differs is named, so the player's log says what to mend.
    std::vector<std::string> problems;
    std::map<std::string, std::vector<fs::path>> byName;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        if (std::find(dataTableNameList.begin(), dataTableNameList.end(), name) ==
            dataTableNameList.end())
            problems.push_back(fmt::format("'{}' is not a table", file.filename().string()));
        else
            byName[name].push_back(file);
    }
    for (const std::string& name : dataTableNameList) {
        const auto it = byName.find(name);
        if (it == byName.end())
            problems.push_back(name + " is missing");
        else if (it->second.size() > 1)
            problems.push_back(name + " is there twice");
    }
    if (!problems.empty()) {
        std::string joined;
        for (const auto& p : problems) joined += (joined.empty() ? "" : "; ") + p;
        loadError_ = fmt::format("table folder {}: {}", folder.string(), joined);
        return false;
    }

    std::map<DataTableList, std::shared_ptr<const TextAsset>> loaded;
    for (const auto& [name, named] : byName) {
        const auto type = EnumFromName<DataTableList>(ReplaceAll(name, ".xlsx", "_xlsx"));
        if (!type) continue;
        std::string why;
        auto text = ReadTextFile(named.front(), why);
        if (!text) {
            loadError_ = fmt::format("table file {}: {}", named.front().string(), why);
            return false;
        }
        loaded.emplace(*type, std::make_shared<const TextAsset>(TextAsset{name, std::move(*text)}));
    }
    assetBundleTableDict = std::move(loaded);
    return true;
}

std::shared_ptr<const TextAsset> AssetBundleManager::GetTextAsset(DataTableList _type) const {
    const auto it = assetBundleTableDict.find(_type);
    return it == assetBundleTableDict.end() ? nullptr : it->second;
}

void AssetBundleManager::Invoke_Complete(bool isSuccess) {
    OnCompleteAssetBundle().Invoke(isSuccess);
}

std::shared_ptr<const TemplateRegistry::Template> AssetBundleManager::Load_Template(
    TemplateName templateName) {
    const auto it = templateDict.find(templateName);
    if (it != templateDict.end()) return it->second;
    auto loaded = TemplateRegistry::Instance().Find(templateName);
    if (!loaded) spdlog::warn("template missing: {}", QXUtil::GetTemplate_Path(templateName));
    templateDict.emplace(templateName, loaded);
    return loaded;
}

}  // namespace glumhop
