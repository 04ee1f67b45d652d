#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SharedEnums.h"
#include "core/Singleton.h"
#include "data/TableContext_Sound.h"
#include "data/TemplateRegistry.h"
#include "data/TextAsset.h"
#include "engine/AudioBackend.h"
#include "engine/Routine.h"

namespace platform {
class HttpRequest;
}

namespace glumhop {

// Provides the three data-table texts to the table manager: downloaded as
// one data bundle from the bundle server of the build's ProjectType (kept in
// the bundle cache of the data folder by name and version), or, with bundles
// switched off, read from the packaged "DataTables" folder (content/tables
// beside the binary).
class AssetBundleManager : public MonoSingleton<AssetBundleManager> {
public:
    // Completion of the start-up table loading. Starts without listeners, so
    // raising it is always safe.
    class CompleteEvent {
    public:
        using Listener = std::function<void(bool)>;
        // Returns a handle for RemoveListener.
        int AddListener(Listener listener);
        bool RemoveListener(int handle);
        void RemoveAllListeners() { listeners_.clear(); }
        std::size_t ListenerCount() const { return listeners_.size(); }
        // Calls every listener in the order added; a listener may add or
        // remove listeners, which takes effect from the next raise.
        void Invoke(bool isSuccess) const;

    private:
        std::vector<std::pair<int, Listener>> listeners_;
        int nextHandle_ = 1;
    };

    // Kept in the game session.
    static CompleteEvent& OnCompleteAssetBundle();

    // The packaged "DataTables" folder. Without an override: tables/ in the
    // program's packaged data (platform::PackagedContentRoot).
    static void SetPackagedDataFolder(std::filesystem::path folder);
    static std::filesystem::path PackagedDataFolder();

    // "http://{0}/quillfox/{1}/{2}/{3}": server, application version,
    // platform, file.
    static constexpr const char* kUrlPattern = "http://{0}/quillfox/{1}/{2}/{3}";
    static constexpr const char* MAIN_JSONFILE = "AssetFileList.json";
    static constexpr const char* kPlatform = "android";
    // The asset list is small; anything larger is not one.
    static constexpr std::size_t kMaxAssetListBytes = 1u << 20;

    // Loads the three table texts and raises OnCompleteAssetBundle exactly
    // once with the outcome. From the packaged tables that happens before it
    // returns, and the outcome is returned; a download runs as a routine
    // stepped each frame and false is returned (the callback tells).
    bool StartDownload();
    // The packaged tables alone, without raising the callback (a start
    // straight in "Main"). True when all three were read.
    bool LoadPackaged();

    // A file path under the bundle folder, as an asset list names it:
    // letters, digits, '.', '_', '-' and '/' between non-empty parts, no
    // part ".", no ".." anywhere, so it cannot change the server, the query
    // or the folder of the URL it is put in.
    static bool IsPlainUri(std::string_view uri);

    // How far the bundle's download has come, for the title's progress bar.
    struct DownloadProgress {
        bool downloading = false;  // the bundle itself is being fetched
        std::uint64_t received = 0;
        std::int64_t total = -1;  // -1 while the server has not said
    };
    const DownloadProgress& Progress() const { return progress_; }
    // Whether a request of the download is on its way.
    bool IsRequestInFlight() const;
    // Whether the last start's bundle came from the cache.
    bool LoadedFromCache() const { return loadedFromCache_; }

    // The tables of a bundle's files, by the rule of the download: for each
    // table name in order, some file whose name (lower-cased) contains it
    // (lower-cased), then the file named like it, its extension aside,
    // ignoring case. Fails naming the first table missing.
    bool RegisterBundleTables(const std::vector<std::pair<std::string, std::string>>& files);
    // Why the last StartDownload failed, naming the file or table; empty
    // after a success. The caller logs it.
    const std::string& LoadError() const { return loadError_; }
    // The loaded text of a table; null when it was not loaded.
    std::shared_ptr<const TextAsset> GetTextAsset(DataTableList _type) const;
    void Invoke_Complete(bool isSuccess);
    // Loaded once per name and cached, a failed load as empty; null when the
    // name has no object template.
    std::shared_ptr<const TemplateRegistry::Template> Load_Template(TemplateName templateName);

    // The three clips a sound row names: its main file and two alternatives.
    struct SoundClips {
        std::shared_ptr<engine::AudioClip> main;
        std::shared_ptr<engine::AudioClip> additional1;
        std::shared_ptr<engine::AudioClip> additional2;
    };
    // A sound row's clips from the packaged sounds
    // (<sound folder>/<file_path><file name>), each file loaded once and
    // shared; a clip that is not named or does not load is null.
    SoundClips Load_Audio(const TableContext_Sound::Node& tableInfo);
    // The files a sound row names, main file first; "-" and "" are none.
    static std::vector<std::string> SoundFileNames(const TableContext_Sound::Node& tableInfo);
    // Where one of them lies under the sound folder (<file_path><file>); none
    // when the table's path would lead outside it.
    static std::optional<std::filesystem::path> SoundFileRelativePath(
        const TableContext_Sound::Node& tableInfo, const std::string& file);
    // The packaged sounds. Without an override: sounds/ in the program's
    // packaged data (platform::PackagedContentRoot).
    static void SetPackagedSoundFolder(std::filesystem::path folder);
    static std::filesystem::path PackagedSoundFolder();

    void Awake() override;

    // The table names looked for ("DT_QF_Datas.xlsx", ...), in enumeration order.
    std::vector<std::string> dataTableNameList;
    std::map<DataTableList, std::shared_ptr<const TextAsset>> assetBundleTableDict;
    std::string currentDomain;
    std::string currentPlatform;
    std::map<TemplateName, std::shared_ptr<const TemplateRegistry::Template>> templateDict;
    // Clips by file name; a file that did not load is kept as null.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> soundDict;

private:
    bool LoadPackagedTables();
    void ResetTables();
    // Raises the callback unless this start's outcome was raised already.
    void Complete(bool isSuccess);
    engine::Routine Download(std::string server, std::string listUrl);
    std::string BundleUrl(const std::string& server, const std::string& file) const;

    std::string loadError_;
    bool completed_ = true;
    DownloadProgress progress_;
    bool loadedFromCache_ = false;
    std::shared_ptr<platform::HttpRequest> request_;
};

}  // namespace glumhop
