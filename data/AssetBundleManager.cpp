/*
 * Gets the table texts at start-up, from a downloaded bundle or a packaged folder, and hands them
 * out by table, next to caches of sound clips and templates. StartDownload empties the tables and
 * then either reads the folder within the call or starts the Download routine, which fetches the
 * asset list, takes the bundle it names from the cache or the server, and registers its files.
 * Both ways fill a local map and put it in assetBundleTableDict only when it is complete, so a
 * failure leaves no half-loaded set. Both end in Complete, with the reason for a failure in
 * loadError_.
 */
#include "data/AssetBundleManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/BuildSettings.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "data/TableReader.h"
#include "engine/Host.h"
#include "platform/ProgramFolder.h"
#include "platform/BundleArchive.h"
#include "platform/BundleCache.h"
#include "platform/HttpRequest.h"

namespace glumhop {
namespace fs = std::filesystem;

namespace {

// A local static is built on first use, so the override can be set at any point of start-up.
fs::path& PackagedFolderOverride() {
    static fs::path folder;
    return folder;
}

fs::path& PackagedSoundOverride() {
    static fs::path folder;
    return folder;
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at each position and the loop
// would not end.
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
    // A file that fails to open sets the fail bit and not the bad bit, so is_open() is asked as
    // well.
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

// Handles count up from 1 and are not given out again after a removal, so a stale handle finds
// nothing instead of another caller's listener.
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
    // Works on a copy, because a listener that adds or removes entries would invalidate the
    // iterators of a loop over listeners_ itself.
    const auto listeners = listeners_;
    for (const auto& [handle, listener] : listeners)
        if (listener) listener(isSuccess);
}

void AssetBundleManager::SetPackagedDataFolder(fs::path folder) {
    PackagedFolderOverride() = std::move(folder);
}

fs::path AssetBundleManager::PackagedDataFolder() {
    // An empty path means no override, so setting one brings the default folder back.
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

// The path and the file are joined as plain text, so file_path has to end in its own separator.
// Normalizing folds the inner steps first: "a/../b.ogg" becomes "b.ogg" and is accepted, while
// "a/../../b.ogg" becomes "../b.ogg" and is refused.
std::optional<fs::path> AssetBundleManager::SoundFileRelativePath(
    const TableContext_Sound::Node& tableInfo, const std::string& file) {
    // The table names the file; it must stay inside the sound folder.
    const fs::path relative = fs::path(tableInfo.file_path + file).lexically_normal();
    // In a normalized relative path ".." can stand only at the front, so looking at the first part
    // is enough; the empty test comes before it because an empty path has no first part. An
    // absolute path is refused because appending it to the sound folder would replace that folder.
    if (relative.empty() || !relative.is_relative() || *relative.begin() == "..")
        return std::nullopt;
    return relative;
}

AssetBundleManager::SoundClips AssetBundleManager::Load_Audio(
    const TableContext_Sound::Node& tableInfo) {
    engine::Host* host = GetHost();
    for (const std::string& file : SoundFileNames(tableInfo)) {
        // The key is the file name without file_path, so a second row that names the same file
        // gets the clip the first row loaded.
        if (soundDict.count(file)) continue;
        std::shared_ptr<engine::AudioClip> clip;
        const auto relative = SoundFileRelativePath(tableInfo, file);
        if (relative) clip = host->Audio().LoadClip((PackagedSoundFolder() / *relative).string());
        if (!clip) spdlog::warn("sound: cannot load {}", tableInfo.file_path + file);
        // A failed load is stored too, so the file is tried, and the warning logged, only once.
        soundDict[file] = clip;
    }
    // The names "" and "-" are left out by SoundFileNames and so have no entry, which makes their
    // clips null here.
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

// Enumerator names cannot hold a dot, so their "_xlsx" is turned into ".xlsx" to give the table's
// name. Emptying the tables first means that a failed start does not leave those of an earlier one
// behind; the sound and template caches stay.
void AssetBundleManager::ResetTables() {
    dataTableNameList.clear();
    for (const auto& entry : EnumTable<DataTableList>::entries)
        dataTableNameList.push_back(ReplaceAll(std::string(entry.name), "_xlsx", ".xlsx"));
    assetBundleTableDict.clear();
    loadError_.clear();
}

bool AssetBundleManager::LoadPackaged() {
    ResetTables();
    return LoadPackagedTables();
}

void AssetBundleManager::Complete(bool isSuccess) {
    if (completed_) return;
    // Set before the listeners run: one that calls StartDownload again clears the flag for the new
    // start, and setting it afterwards would silence that start's outcome.
    completed_ = true;
    if (!isSuccess) spdlog::warn("tables: {}", loadError_);
    Invoke_Complete(isSuccess);
}

bool AssetBundleManager::StartDownload() {
    ResetTables();
    // A routine left over from an earlier start has to end here, or it could still register its
    // tables and use up this start's one report.
    StopRoutine("Download");
    request_.reset();
    progress_ = {};
    loadedFromCache_ = false;
    completed_ = false;
    const GameManager* game = GetHost()->FindObjectOfType<GameManager>();
    const BuildSettings& settings = BuildSettings::Current();
    // A GameManager among the loaded objects decides over the build settings, for this switch and
    // for the project type below.
    const bool isAssetBundle = game ? game->isAssetBundle : settings.isAssetBundle;
    if (isAssetBundle) {
        // A copy, so the project type can be swapped to choose the server without touching the
        // shared settings.
        BuildSettings chosen = settings;
        if (game) chosen.projectType = game->projectType;
        currentDomain = chosen.BundleServer();
        currentPlatform = kPlatform;
        // With no server the outcome is raised within this call and false is final, whereas the
        // false returned further down only says that the routine was started.
        if (currentDomain.empty()) {
            loadError_ =
                fmt::format("no bundle server is set for {}", EnumName(chosen.projectType));
            Complete(false);
            return false;
        }
        StartRoutine("Download", Download(currentDomain, BundleUrl(currentDomain, MAIN_JSONFILE)));
        return false;
    }
    // Bundles are switched off: the tables ship with the game.
    const bool isSuccess = LoadPackagedTables();
    Complete(isSuccess);
    return isSuccess;
}

// Download moves each finished request out of request_, so between requests and after the last one
// the pointer is empty.
bool AssetBundleManager::IsRequestInFlight() const {
    return request_ && !request_->IsDone();
}

// The application version is part of the path, so the list and its bundle both come from a folder
// of the running version.
std::string AssetBundleManager::BundleUrl(const std::string& server,
                                          const std::string& file) const {
    return fmt::format(kUrlPattern, server, GetHost()->Device().appVersion, kPlatform, file);
}

bool AssetBundleManager::IsPlainUri(std::string_view uri) {
    // The empty test has to come first, as front() and back() need a character. Two dots in a row
    // are refused even inside a name, so "a..b" fails although it leads to no other folder.
    if (uri.empty() || uri.size() > 512 || uri.front() == '/' || uri.back() == '/' ||
        uri.find("..") != std::string_view::npos)
        return false;
    // The cast keeps bytes above 127 from reaching isalnum as negative values, for which it is
    // undefined. Characters such as ':', '?', '%' and blanks are refused here.
    for (const char c : uri)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' ||
              c == '/'))
            return false;
    // Walks the parts between slashes. For "a/b" (size 3) the parts are [0,1) and [2,3); then
    // start is 4 and the loop ends. "a//b" gives an empty middle part and is refused.
    std::size_t start = 0;
    while (start <= uri.size()) {
        const std::size_t end = std::min(uri.find('/', start), uri.size());
        const std::string_view part = uri.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A file's asset name: its name without the final extension.
std::string AssetNameOf(const std::string& file) {
    // "DT_QF_Datas.xlsx.txt" gives "DT_QF_Datas.xlsx". A dot at the very front starts no
    // extension, so ".txt" stays whole.
    const auto dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

// Needs the names that ResetTables fills in; with an empty list it would succeed without any
// table. A file that passes the exact test also passes the looser one before it, so the first test
// only decides which error is reported. A file called just "DT_QF_Datas.xlsx" contains the table's
// name, but its asset name is "DT_QF_Datas", so it fails the second test.
bool AssetBundleManager::RegisterBundleTables(
    const std::vector<std::pair<std::string, std::string>>& files) {
    std::map<DataTableList, std::shared_ptr<const TextAsset>> loaded;
    for (const std::string& table : dataTableNameList) {
        const std::string wanted = Lower(table);
        const bool contained = std::any_of(files.begin(), files.end(), [&](const auto& f) {
            return Lower(f.first).find(wanted) != std::string::npos;
        });
        if (!contained) {
            loadError_ = fmt::format("the bundle has no file for {}", table);
            return false;
        }
        // When several files match, the first in the bundle's order is used.
        const auto exact = std::find_if(files.begin(), files.end(), [&](const auto& f) {
            return Lower(AssetNameOf(f.first)) == wanted;
        });
        if (exact == files.end()) {
            loadError_ = fmt::format("the bundle has no file named {} (with one extension)", table);
            return false;
        }
        // Undoes the renaming done by ResetTables, since the lookup goes by the enumerator's own
        // spelling.
        const auto type = EnumFromName<DataTableList>(ReplaceAll(table, ".xlsx", "_xlsx"));
        if (type)
            loaded.emplace(*type,
                           std::make_shared<const TextAsset>(TextAsset{table, exact->second}));
    }
    assetBundleTableDict = std::move(loaded);
    return true;
}

// Takes its strings by value because the routine outlives the call that starts it; a reference to
// the URL built in StartDownload would dangle once the routine is resumed.
engine::Routine AssetBundleManager::Download(std::string server, std::string listUrl) {
    const BuildSettings& settings = BuildSettings::Current();
    platform::HttpOptions options;
    options.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    options.requestTimeoutSeconds = settings.requestTimeoutSeconds;
    options.maxBodyBytes = kMaxAssetListBytes;
    spdlog::info("tables: asking {}", listUrl);
    request_ = platform::HttpRequest::Get(listUrl, options);
    while (!request_->IsDone()) co_await engine::NextFrame{};
    // Moved out, which frees request_ for the bundle's request and keeps this answer's body and
    // status alive for the messages below.
    const std::shared_ptr<platform::HttpRequest> listRequest = std::move(request_);
    if (listRequest->NetworkError()) {
        loadError_ = fmt::format("asset list {}: {}", listUrl, listRequest->Error());
        Complete(false);
        co_return;
    }
    // An error status is read like any answer: its body is no list.
    const auto list = TableReader::ReadAssetFileList(listRequest->Body());
    // Covers an unreadable list, a list without bundles and a first entry that is null; the last
    // two would otherwise be dereferenced below. Only the first case has a reader's error to
    // report.
    if (!list || list.value->datatable.empty() || !list.value->datatable.front()) {
        loadError_ = fmt::format("asset list {} (HTTP {}): {}", listUrl, listRequest->Status(),
                                 list ? std::string("it names no bundle") : list.error);
        Complete(false);
        co_return;
    }
    // Only the first bundle of the list is used.
    const AssetFileInfo info = *list.value->datatable.front();
    // The path comes from the server's answer and is put into the next URL, so it is checked
    // before that URL is built.
    if (!IsPlainUri(info.uri)) {
        loadError_ = fmt::format("asset list {}: '{}' is not a plain file path", listUrl, info.uri);
        Complete(false);
        co_return;
    }

    std::optional<platform::BundleArchive::ReadResult> archive;
    // Set only when the bundle came over the network, which tells the end of the routine that
    // there are bytes to store.
    std::shared_ptr<platform::HttpRequest> downloaded;
    std::optional<platform::BundleCache> cache;
    // An empty folder setting switches the cache off: nothing is looked up and nothing is stored.
    if (!settings.bundleCacheFolder.empty()) cache.emplace(settings.bundleCacheFolder);
    if (cache) {
        // The list is asked for before this on each start, cached bundle or not, because it names
        // the version to look up.
        if (auto bytes = cache->Find(info.assetname, info.version)) {
            auto read = platform::BundleArchive::Read(*bytes);
            if (read) {
                spdlog::info("tables: bundle {} version {} from the cache", info.assetname,
                             info.version);
                archive = std::move(read);
                loadedFromCache_ = true;
            } else {
                spdlog::warn("tables: cached bundle {} version {} is unusable ({}); downloading it",
                             info.assetname, info.version, read.error);
            }
        }
    }
    if (!archive) {
        const std::string bundleUrl = BundleUrl(server, info.uri);
        // The options of the list request are used again with the bundle's own size limit; the
        // timeouts stay the same.
        options.maxBodyBytes = platform::BundleArchive::kMaxBundleBytes;
        spdlog::info("tables: downloading bundle {} version {} from {}", info.assetname,
                     info.version, bundleUrl);
        progress_ = {true, 0, -1};
        request_ = platform::HttpRequest::Get(bundleUrl, options);
        // The counts are read before the done test, so the pass that finds the request finished
        // has refreshed them too. Testing first would leave the title with the counts of the frame
        // before.
        for (;;) {
            progress_.received = request_->BytesReceived();
            progress_.total = request_->BytesTotal();
            if (request_->IsDone()) break;
            co_await engine::NextFrame{};
        }
        progress_.downloading = false;
        const std::shared_ptr<platform::HttpRequest> bundleRequest = std::move(request_);
        if (bundleRequest->Failed()) {
            loadError_ = fmt::format("bundle {}: {}", bundleUrl, bundleRequest->Describe());
            Complete(false);
            co_return;
        }
        auto read = platform::BundleArchive::Read(bundleRequest->Body());
        if (!read) {
            loadError_ = fmt::format("bundle {}: {}", bundleUrl, read.error);
            Complete(false);
            co_return;
        }
        archive = std::move(read);
        downloaded = bundleRequest;
    }
    std::vector<std::pair<std::string, std::string>> files;
    // The contents are moved to avoid a second copy of the tables, so archive->entries must not be
    // read for data after this.
    for (auto& entry : archive->entries) files.emplace_back(entry.name, std::move(entry.data));
    const bool registered = RegisterBundleTables(files);
    // Only a bundle that gave its three tables is kept, so the cache never
    // holds one that a later start of the same version would fail on.
    std::string why;
    // A failed store costs only the cached copy: it is logged, and the start still counts as a
    // success.
    if (registered && downloaded && cache &&
        !cache->Store(info.assetname, info.version, downloaded->Body(), why))
        spdlog::warn("tables: bundle {} version {} not kept: {}", info.assetname, info.version,
                     why);
    Complete(registered);
}

bool AssetBundleManager::LoadPackagedTables() {
    const fs::path folder = PackagedDataFolder();
    std::error_code ec;
    std::vector<fs::path> files;
    // The iterator is built and advanced with an error code, so a missing folder ends the loop and
    // is reported below instead of throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) {
        loadError_ =
            fmt::format("table folder {} cannot be listed: {}", folder.string(), ec.message());
        return false;
    }
    // A directory is listed in no fixed order; sorting makes the problems come out in the same
    // order each time.
    std::sort(files.begin(), files.end());

    // Exactly one file per table name, nothing else: every way the folder
    // differs is named, so the player's log says what to mend.
    std::vector<std::string> problems;
    std::map<std::string, std::vector<fs::path>> byName;
    for (const fs::path& file : files) {
        // Only the last extension is dropped, so "DT_QF_Datas.xlsx.txt" counts as
        // "DT_QF_Datas.xlsx". Unlike in a bundle, upper and lower case have to match.
        const std::string name = file.stem().string();
        if (std::find(dataTableNameList.begin(), dataTableNameList.end(), name) ==
            dataTableNameList.end())
            problems.push_back(fmt::format("'{}' is not a table", file.filename().string()));
        else
            byName[name].push_back(file);
    }
    for (const std::string& name : dataTableNameList) {
        // Two files share a table's name when they differ only in the last extension, such as
        // ".txt" and ".json". Neither is preferred; the load fails.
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
    // After the checks above each name has exactly one file, so front() is that file.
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

// The shared pointer keeps a text alive for its holder even after ResetTables has emptied the map.
std::shared_ptr<const TextAsset> AssetBundleManager::GetTextAsset(DataTableList _type) const {
    const auto it = assetBundleTableDict.find(_type);
    return it == assetBundleTableDict.end() ? nullptr : it->second;
}

// Raises the event directly, without the once-per-start test that Complete makes.
void AssetBundleManager::Invoke_Complete(bool isSuccess) {
    OnCompleteAssetBundle().Invoke(isSuccess);
}

// Because a miss is cached as well, it is logged once, and a template registered after the first
// request for its name is not found through this manager.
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
