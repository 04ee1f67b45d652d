/*
 * Holds the user record in one optional and moves it between memory, the preference store and
 * cloud text. GetData loads through GetUserData, which gives the stored text to ReadRecordText
 * and, when that fails, has KeepUnreadable copy it aside before FreshRecord supplies a
 * replacement. SetUserData writes the record back unless saveBlocked is set. The data folder and
 * the table hook have to be set before the first load, because that load may already need both.
 * SettingCloudData has to run before pieces are fetched by index.
 */
#include "data/DataManager.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/Debug.h"
#include "core/GameEventType.h"
#include "core/GameSession.h"
#include "core/QXUtil.h"
#include "data/RecordCipher.h"
#include "engine/Host.h"
#include "platform/AtomicFile.h"
#include "platform/PrefsStore.h"

namespace glumhop {
namespace {

// Empty means no record is loaded, which is a different state from holding a fresh one.
std::optional<UserData> gameData;
std::filesystem::path dataFolder;
// The stored record could not be read nor kept aside: it is the only copy, so this session
// never writes over it.
bool saveBlocked = false;

const std::string& RecordKey() {
    static const std::string key(EnumName(PrefsKey::UserData));
    return key;
}

// A stray continuation byte (0x80 to 0xBF) counts as one character, so a walk over malformed text
// still moves forward.
std::size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

// DataManager's share of the game-wide state: the hooks start-up wires.
struct DataManagerShared {
    std::function<const TableContext_Data*()> tableSource;
    std::function<std::string(const std::string&)> captionSource;
};

// Handed out by reference so that start-up can assign the hook through it. It is looked up in the
// current session on each call.
std::function<const TableContext_Data*()>& DataManager::tableSource() {
    return GameSession::Current().Get<DataManagerShared>().tableSource;
}

std::function<std::string(const std::string&)>& DataManager::captionSource() {
    return GameSession::Current().Get<DataManagerShared>().captionSource;
}

// The reference points into gameData, so one held across Reset names a destroyed record; fetch it
// again instead.
UserData& DataManager::GetData() {
    if (!gameData) GetUserData();
    return *gameData;
}

// Unlike GetData, asking this does not trigger a load.
bool DataManager::IsNull() {
    return !gameData.has_value();
}

void DataManager::GetUserData() {
    gameData.reset();
    saveBlocked = false;
    platform::PrefsStore& prefs = QXUtil::Prefs();
    std::string stored;
    std::string reason;
    if (prefs.HasKey(RecordKey()) &&
        prefs.TypeOf(RecordKey()) != platform::PrefsStore::EntryType::String) {
        // A record is always stored as text; anything else is kept as it is written.
        stored = prefs.EntryText(RecordKey());
        // ReadRecordText is skipped on this path, so the reason for the log has to be set here.
        reason = "the stored entry is not a text";
    } else {
        stored = QXUtil::Prefs_Get(PrefsKey::UserData, "");
        if (auto record = ReadRecordText(GetPW(), stored, &reason)) {
            gameData.emplace(std::move(*record));
            return;
        }
    }
    // The fresh record overwrites the entry at the next save, so whatever we
    // could not read is kept first, and never overwritten when it could not be.
    if (!stored.empty() && !KeepUnreadable(stored, reason)) saveBlocked = true;
    // Both ways out of this method leave gameData filled, which GetData relies on when it
    // dereferences it.
    gameData.emplace(FreshRecord());
}

bool DataManager::UodateUserDataString(const std::string& uuid, const std::string& cloudData) {
    // The old record is dropped before the text is read, so a failed read ends with a fresh
    // record, unlike SetUserDataString. Neither outcome is stored here; that takes a later
    // SetUserData.
    gameData.reset();
    if (auto record = ReadRecordText(uuid, cloudData)) {
        gameData.emplace(std::move(*record));
        return true;
    }
    gameData.emplace(FreshRecord());
    return false;
}

void DataManager::SetUserData() {
    // Only GetUserData and Reset clear this flag; replacing the record in memory does not lift the
    // block.
    if (saveBlocked) return;
    if (auto text = GetUserDataString()) QXUtil::Prefs_Set(PrefsKey::UserData, *text);
}

std::optional<std::string> DataManager::GetUserDataString() {
    if (!gameData) return std::nullopt;
    return gameData->ToJson();
}

bool DataManager::SetUserDataString(const std::string& cloudData) {
    return SetUserDataString(GetPW(), cloudData);
}

bool DataManager::SetUserDataString(const std::string& uuid, const std::string& cloudData) {
    // Read before replacing: an unreadable cloud text must not cost the
    // player the record in use.
    auto record = ReadRecordText(uuid, cloudData);
    if (!record) {
        Debug::LogWarning("cloud record text is unreadable; the record in use is kept");
        return false;
    }
    gameData.reset();
    gameData.emplace(std::move(*record));
    // Storing comes after the swap because SetUserData serialises whatever gameData holds at that
    // moment.
    SetUserData();
    const std::string key = "warning_0016";
    QXUtil::Send<GameEventType::ShowAlertMessage>(captionSource() ? captionSource()(key) : key);
    return true;
}

// The id matters only for encrypted text; ReadRecordText tries plain JSON without it.
std::string DataManager::GetPW() {
    engine::Host* host = engine::Host::Current();
    return host ? host->Device().deviceUniqueIdentifier : std::string{};
}

void DataManager::SettingCloudData() {
    // The pieces are a snapshot: later changes to the record do not show in them until this runs
    // again. With no record loaded, the list is emptied and cloudMax becomes 0.
    const auto text = GetUserDataString();
    st_data = text ? CutIntoPieces(*text) : std::vector<st_CloudData>{};
    cloudMax = static_cast<int>(st_data.size());
}

DataManager::st_CloudData DataManager::GetUserDataString(int _index) {
    // The negative test comes first, since the cast would turn -1 into a huge index. Indexes start
    // at 0 while the keys start at 1, so index 0 returns "CloudData1".
    if (_index < 0 || static_cast<std::size_t>(_index) >= st_data.size()) return {};
    return st_data[static_cast<std::size_t>(_index)];
}

std::vector<DataManager::st_CloudData> DataManager::CutIntoPieces(std::string_view text) {
    // Counted in characters, never splitting one, so every piece is UTF-8.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();
         i += CodePointLength(static_cast<unsigned char>(text[i])))
        starts.push_back(i);
    const std::size_t length = starts.size();
    // 2500 characters give 2500 / 1000 + 1 = 3 pieces, of 1000, 1000 and 500. 2000 characters also
    // give 3, the last one empty.
    const std::size_t count = length / kCloudPieceLength + 1;
    std::vector<st_CloudData> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t first = i * kCloudPieceLength;
        // starts has no entry for the end of the text, so a piece beginning there takes
        // text.size() instead, which makes it empty.
        const std::size_t begin = first < length ? starts[first] : text.size();
        const std::size_t next = first + kCloudPieceLength;
        const std::size_t end = (i + 1 < count && next < length) ? starts[next] : text.size();
        out.push_back({"CloudData" + std::to_string(i + 1),
                       std::string(text.substr(begin, std::min(end, text.size()) - begin))});
    }
    return out;
}

void DataManager::SetDataFolder(std::filesystem::path folder) {
    dataFolder = std::move(folder);
}

const std::filesystem::path& DataManager::DataFolder() {
    return dataFolder;
}

std::optional<UserData> DataManager::ReadRecordText(const std::string& uuid, std::string_view text,
                                                    std::string* reason) {
    // Collected even when the caller passes no reason, because the failure messages below are
    // built from it.
    std::string why;
    const auto fail = [&](std::string message) -> std::optional<UserData> {
        if (reason) *reason = std::move(message);
        return std::nullopt;
    };
    if (text.empty()) return fail("the record text is empty");
    // Checked before parsing or decrypting, so oversized text costs neither. A text of exactly the
    // limit is still read.
    if (text.size() > kMaxRecordTextBytes)
        return fail("the record text of " + std::to_string(text.size()) + " bytes is over the " +
                    std::to_string(kMaxRecordTextBytes) + " byte limit");
    if (auto record = UserData::FromJson(text, &why)) return record;
    // JSON that is no record says best what is wrong with it itself.
    if (nlohmann::json::accept(text.begin(), text.end())) return fail(why);
    // Reached only by text that is not valid JSON, so a JSON document of the wrong shape is never
    // tried as encrypted text.
    if (auto plain = RecordCipher::DecryptString(std::string(text), uuid)) {
        if (auto record = UserData::FromJson(*plain, &why)) return record;
        return fail("decrypted with this device's id, but " + why);
    }
    return fail(why + "; nor is it a record encrypted with this device's id");
}

std::string DataManager::FileStamp(std::chrono::system_clock::time_point t) {
    return platform::FileStamp(t);
}

// The data folder and the session hooks stay set, and the stored preference is untouched, so the
// next GetData loads from it again.
void DataManager::Reset() {
    saveBlocked = false;
    gameData.reset();
    st_data.clear();
    cloudMax = 0;
}

UserData DataManager::FreshRecord() {
    const auto& table = tableSource();
    // The hook is tested before the call because calling an empty std::function throws.
    return UserData(table ? table() : nullptr);
}

bool DataManager::KeepUnreadable(const std::string& text, const std::string& reason) {
    // This wording stands when the folder is empty, since WriteCopyAside is then not called and
    // cannot supply its own.
    std::string error = "no data folder is set to keep it";
    const auto kept = dataFolder.empty()
                          ? std::nullopt
                          : platform::WriteCopyAside(dataFolder, "UserData.corrupt-", ".txt", text,
                                                     QXUtil::GetTime(), &error);
    if (!kept) {
        Debug::LogErrorFormat(
            "stored user record is unreadable ({}) and could not be kept: {}; the stored record "
            "was left as it is and nothing will be saved this session",
            reason, error);
        // GetUserData answers this false by setting saveBlocked, which is what makes the logged
        // promise hold.
        return false;
    }
    Debug::LogWarningFormat("stored user record is unreadable ({}); kept as {} and started fresh",
                            reason, kept->string());
    return true;
}

}  // namespace glumhop
