#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/SharedEnums.h"
#include "core/Singleton.h"
#include "data/TableContext_Sound.h"
#include "data/TemplateRegistry.h"
#include "data/TextAsset.h"
#include "engine/AudioBackend.h"

namespace glumhop {

// Provides the three data-table texts to the table manager. Bundles are
// switched off in this build, so the tables come from the packaged
// "DataTables" folder (tables/ of the packaged data beside the program).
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

    // Loads the three table texts and raises OnCompleteAssetBundle once with
    // the outcome, which is also returned.
    bool StartDownload();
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

    std::string loadError_;
};

}  // namespace glumhop
