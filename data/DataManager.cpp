#include "data/DataManager.h"

#include <ctime>
#include <utility>

#include "core/Debug.h"
#include "core/GameEventType.h"
#include "core/QXUtil.h"
#include "data/RecordCipher.h"
#include "engine/Host.h"
#include "platform/AtomicFile.h"

namespace glumhop {
namespace {

std::optional<UserData> gameData;
std::filesystem::path dataFolder;

std::size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

UserData& DataManager::GetData() {
    if (!gameData) GetUserData();
    return *gameData;
}

bool DataManager::IsNull() {
    return !gameData.has_value();
}

void DataManager::GetUserData() {
    const std::string stored = QXUtil::Prefs_Get(PrefsKey::UserData, "");
    gameData.reset();
    if (auto record = ReadRecordText(GetPW(), stored)) {
        gameData.emplace(std::move(*record));
        return;
    }
    // The fresh record overwrites the entry at the next save, so whatever we
    // could not read is kept first.
    if (!stored.empty()) KeepUnreadable(stored);
    gameData.emplace(FreshRecord());
}

bool DataManager::UodateUserDataString(const std::string& uuid, const std::string& cloudData) {
    gameData.reset();
    if (auto record = ReadRecordText(uuid, cloudData)) {
        gameData.emplace(std::move(*record));
        return true;
    }
    gameData.emplace(FreshRecord());
    return false;
}

void DataManager::SetUserData() {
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
    SetUserData();
    const std::string key = "warning_0016";
    QXUtil::Send<GameEventType::ShowAlertMessage>(captionSource ? captionSource(key) : key);
    return true;
}

std::string DataManager::GetPW() {
    engine::Host* host = engine::Host::Current();
    return host ? host->Device().deviceUniqueIdentifier : std::string{};
}

void DataManager::SettingCloudData() {
    const auto text = GetUserDataString();
    st_data = text ? CutIntoPieces(*text) : std::vector<st_CloudData>{};
    cloudMax = static_cast<int>(st_data.size());
}

DataManager::st_CloudData DataManager::GetUserDataString(int _index) {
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
    const std::size_t count = length / kCloudPieceLength + 1;
    std::vector<st_CloudData> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t first = i * kCloudPieceLength;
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

std::optional<UserData> DataManager::ReadRecordText(const std::string& uuid,
                                                    std::string_view text) {
    if (text.empty() || text.size() > kMaxRecordTextBytes) return std::nullopt;
    if (auto record = UserData::FromJson(text)) return record;
    if (auto plain = RecordCipher::DecryptString(std::string(text), uuid))
        return UserData::FromJson(*plain);
    return std::nullopt;
}

std::string DataManager::FileStamp(std::chrono::system_clock::time_point t) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(buf, n);
}

void DataManager::Reset() {
    gameData.reset();
    st_data.clear();
    cloudMax = 0;
}

UserData DataManager::FreshRecord() {
    return UserData(tableSource ? tableSource() : nullptr);
}

void DataManager::KeepUnreadable(const std::string& text) {
    if (dataFolder.empty()) {
        Debug::LogError("stored user record is unreadable and no data folder is set to keep it");
        return;
    }
    const std::string stem = "UserData.corrupt-" + FileStamp(QXUtil::GetTime());
    std::filesystem::path path = dataFolder / (stem + ".txt");
    std::error_code ec;
    for (int i = 1; std::filesystem::exists(path, ec); ++i)
        path = dataFolder / (stem + "-" + std::to_string(i) + ".txt");
    std::string error;
    if (platform::WriteFileAtomically(path, text, &error))
        Debug::LogWarningFormat("stored user record is unreadable; kept as {} and started fresh",
                                path.string());
    else
        Debug::LogErrorFormat("stored user record is unreadable and could not be kept: {}", error);
}

}  // namespace glumhop
