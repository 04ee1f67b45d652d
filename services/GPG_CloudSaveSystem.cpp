/*
 * Saves and loads share one chain of callbacks: a picker is shown, the saved game m_saveName is
 * opened, and SavedGameOpened then either commits saveString or reads the bytes back. m_saving
 * carries the direction across the open request, so it is set before each one. A loaded text
 * passes through ProcessCloudData and MergeWith into the DataManager. The service is fetched again
 * at each step, because the manager that owns it may be gone by the time an answer arrives.
 */
#include "services/GPG_CloudSaveSystem.h"

#include "core/GameEventLayout.h"
#include "core/QXUtil.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "services/GameServiceManager.h"

namespace glumhop {

// With no record yet, saveString starts empty. SavedGameOpened refreshes it before an upload, so
// this first value is uploaded only if no record can be had then.
GPG_CloudSaveSystem::GPG_CloudSaveSystem()
    : saveString(DataManager::GetUserDataString().value_or("")) {}

GPG_CloudSaveSystem& GPG_CloudSaveSystem::Instance() {
    // The constructor is private, so std::make_unique could not reach it. Creation takes no lock,
    // so calls must come from one thread.
    if (!_instance) _instance.reset(new GPG_CloudSaveSystem());
    return *_instance;
}

void GPG_CloudSaveSystem::ResetInstance() {
    // The next Instance() call reads the record anew. The callbacks given to the service hold a
    // bare this, so drop the instance only when no request is waiting.
    _instance.reset();
}

// Null when there is no manager. With one, the manager makes its service if it has none yet, so
// even Authenticated() can bring the service up.
PlayGamesBackend* GPG_CloudSaveSystem::Backend() {
    GameServiceManager* gsm = GameServiceManager::Instance();
    return gsm ? &gsm->Backend() : nullptr;
}

void GPG_CloudSaveSystem::Alert(const char* key) {
    TableManager* tables = TableManager::Instance();
    // Without the tables the key itself is shown, so the alert still appears.
    QXUtil::Send<GameEventType::ShowAlertMessage>(tables ? tables->GetCaption(key)
                                                         : std::string(key));
}

bool GPG_CloudSaveSystem::Authenticated() const {
    PlayGamesBackend* b = Backend();
    return b && b->IsSignedIn();
}

void GPG_CloudSaveSystem::showSaveUI() {
    PlayGamesBackend* b = Backend();
    // The empty callback is enough, because ShowSaveSystemUI starts the save itself before it
    // calls back.
    ShowSaveSystemUI(b ? b->DisplayName() : std::string(),
                     [](SelectUIStatus, const SavedGameMetadata&) {});
}

void GPG_CloudSaveSystem::showLoadUI() {
    PlayGamesBackend* b = Backend();
    ShowLoadSystemUI(b ? b->DisplayName() : std::string(),
                     [](SelectUIStatus, const SavedGameMetadata&) {});
}

void GPG_CloudSaveSystem::ShowSaveSystemUI(const std::string& userName, SelectCallback callback) {
    PlayGamesBackend* b = Backend();
    // Without a service or a saved-game client nothing is shown and the callback is never called.
    if (!b || !b->HasSavedGameClient()) return;
    b->ShowSelectSavedGameUI(
        userName + "'s saves", 1, true, true,
        [this, callback](SelectUIStatus status, const SavedGameMetadata& game) {
            // Any other status, such as a closed picker, neither saves nor calls back.
            if (status != SelectUIStatus::SavedGameSelected) return;
            // Whichever entry was picked, the one saved
            // game of the record is written.
            SaveToCloud();
            // Runs without waiting for a confirmed write; the result of the save reaches the
            // player through the alerts.
            if (callback) callback(status, game);
        });
}

void GPG_CloudSaveSystem::ShowLoadSystemUI(const std::string& userName, SelectCallback callback) {
    PlayGamesBackend* b = Backend();
    if (!b || !b->HasSavedGameClient()) return;
    b->ShowSelectSavedGameUI(
        userName + "'s loads", 1, false, true,
        [this, callback](SelectUIStatus status, const SavedGameMetadata& game) {
            // A load overwrites the record in use, so it starts only after a real selection.
            if (status != SelectUIStatus::SavedGameSelected) return;
            LoadFromCloud();
            if (callback) callback(status, game);
        });
}

void GPG_CloudSaveSystem::SaveToCloud() {
    // Being signed in implies there is a service, which is why Backend() is used below without a
    // null check.
    if (!Authenticated()) return;
    m_saving = true;
    Backend()->OpenWithAutomaticConflictResolution(
        m_saveName, SavedGameDataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime,
        [this](SavedGameRequestStatus s, const SavedGameMetadata& g) { SavedGameOpened(s, g); });
}

void GPG_CloudSaveSystem::LoadFromCloud() {
    PlayGamesBackend* b = Backend();
    if (!b) return;
    // Sends SavedGameOpened down the reading branch; a true left by an earlier save would upload
    // instead of load.
    m_saving = false;
    b->OpenWithAutomaticConflictResolution(
        m_saveName, SavedGameDataSource::ReadCacheOrNetwork,
        ConflictResolutionStrategy::UseLongestPlaytime,
        [this](SavedGameRequestStatus s, const SavedGameMetadata& g) { SavedGameOpened(s, g); });
}

void GPG_CloudSaveSystem::SavedGameOpened(SavedGameRequestStatus status,
                                          const SavedGameMetadata& game) {
    PlayGamesBackend* b = Backend();
    // A service that vanished between request and answer is reported like a failed open.
    if (status != SavedGameRequestStatus::Success || !b) {
        Alert("warning_0018");
        return;
    }
    if (m_saving) {
        // The record as it is now, not as it was when this object was made.
        if (auto now = DataManager::GetUserDataString()) saveString = *now;
        b->CommitUpdate(game, SavedGameMetadataUpdate{}, ToBytes(),
                        [this](SavedGameRequestStatus s, const SavedGameMetadata& g) {
                            SavedGameWritten(s, g);
                        });
        // Sent once the commit has been handed over. A write that fails adds a second alert from
        // SavedGameWritten.
        Alert("warning_0015");
    } else {
        b->ReadBinaryData(game,
                          [this](SavedGameRequestStatus s, const std::vector<std::uint8_t>& data) {
                              SavedGameLoaded(s, data);
                          });
    }
}

void GPG_CloudSaveSystem::SavedGameLoaded(SavedGameRequestStatus status,
                                          const std::vector<std::uint8_t>& data) {
    if (status == SavedGameRequestStatus::Success) {
        ProcessCloudData(&data);
    } else {
        Alert("warning_0018");
    }
}

void GPG_CloudSaveSystem::SavedGameWritten(SavedGameRequestStatus status,
                                           const SavedGameMetadata&) {
    if (status != SavedGameRequestStatus::Success) Alert("warning_0017");
}

void GPG_CloudSaveSystem::ProcessCloudData(const std::vector<std::uint8_t>* cloudData) {
    // A null pointer is ignored without an alert; an empty vector goes on to MergeWith, which does
    // alert.
    if (cloudData) MergeWith(FromBytes(*cloudData));
}

void GPG_CloudSaveSystem::MergeWith(const std::string& other) {
    // An empty text is turned away before anything changes, so saveString and the record both stay
    // as they were.
    if (other.empty()) {
        Alert("warning_0018");
        return;
    }
    saveString = other;
    // A text that is no record leaves the record in use; the player is told
    // the load failed rather than nothing at all.
    if (!DataManager::SetUserDataString(other)) Alert("warning_0018");
}

std::vector<std::uint8_t> GPG_CloudSaveSystem::ToBytes() const {
    // The characters are copied one for one with no terminator or length, so FromBytes restores
    // the same text, zero bytes included. The braces select the range constructor, since iterators
    // do not convert to bytes.
    return {saveString.begin(), saveString.end()};
}

std::string GPG_CloudSaveSystem::FromBytes(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace glumhop
