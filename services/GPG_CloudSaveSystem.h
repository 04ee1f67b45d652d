#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/PlayGamesBackend.h"

namespace glumhop {

// Writes the player's record to the one saved game of the play-games service
// and reads it back, telling the player the outcome through alert messages.
// The text uploaded is the record as it is at the moment of the upload.
class GPG_CloudSaveSystem {
public:
    using SelectCallback = std::function<void(SelectUIStatus, const SavedGameMetadata&)>;

    static GPG_CloudSaveSystem& Instance();
    // Drops the one instance (a new game process starts without one).
    static void ResetInstance();

    bool Authenticated() const;
    void showSaveUI();
    void showLoadUI();
    void ShowSaveSystemUI(const std::string& userName, SelectCallback callback);
    void ShowLoadSystemUI(const std::string& userName, SelectCallback callback);
    void SaveToCloud();
    void LoadFromCloud();
    void SavedGameOpened(SavedGameRequestStatus status, const SavedGameMetadata& game);
    void SavedGameLoaded(SavedGameRequestStatus status, const std::vector<std::uint8_t>& data);
    void SavedGameWritten(SavedGameRequestStatus status, const SavedGameMetadata& game);
    void ProcessCloudData(const std::vector<std::uint8_t>* cloudData);
    void MergeWith(const std::string& other);
    std::vector<std::uint8_t> ToBytes() const;
    static std::string FromBytes(const std::vector<std::uint8_t>& bytes);

    static inline const std::string m_saveName = "game_save_name";
    bool m_saving = false;
    std::string saveString;

private:
    GPG_CloudSaveSystem();
    static void Alert(const char* key);
    static PlayGamesBackend* Backend();

    static inline std::unique_ptr<GPG_CloudSaveSystem> _instance;
};

}  // namespace glumhop
