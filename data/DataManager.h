#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/UserData.h"

namespace glumhop {

struct TableContext_Data;

// The static store of the one user record: loaded from the "UserData"
// preference on first use (or built fresh), shared by every caller, written
// back as JSON at a few fixed moments, and replaced whole by a cloud load.
// Main thread only.
class DataManager {
public:
    // One piece of the record's text, as cut by SettingCloudData.
    struct st_CloudData {
        std::string key;
        std::string data;
    };

    // The loaded gameplay table a fresh record is built with; null (or an
    // unset hook) builds it without one. Kept in the game session.
    static std::function<const TableContext_Data*()>& tableSource();
    // The caption text for a key; unset, the key itself is shown. Kept in
    // the game session.
    static std::function<std::string(const std::string&)>& captionSource();

    static inline std::vector<st_CloudData> st_data;
    static inline int cloudMax = 0;

    // Pieces are this many characters (code points) long.
    static constexpr std::size_t kCloudPieceLength = 1000;
    // Longest stored or received text read as a record; longer is unreadable.
    static constexpr std::size_t kMaxRecordTextBytes = 8u << 20;

    // The record in use, loading it first when there is none.
    static UserData& GetData();
    static bool IsNull();

    // Loads the record from the "UserData" preference with the device id as
    // password. A stored entry that cannot be read (or is no text) is kept in
    // the data folder as UserData.corrupt-<UTC time>.txt before a fresh record
    // takes its place; when it cannot be kept, the fresh record is never
    // saved over it this session.
    static void GetUserData();
    // Replaces the record from `cloudData` (JSON, else the encrypted form with
    // `uuid` as password); a fresh record when neither reads. True when read.
    static bool UodateUserDataString(const std::string& uuid, const std::string& cloudData);
    // Stores the record's JSON under "UserData"; nothing when none is loaded
    // or when the stored record could not be read nor kept.
    static void SetUserData();
    // The record's JSON; nullopt when none is loaded.
    static std::optional<std::string> GetUserDataString();
    // Applies a record text from the cloud: when it reads, it becomes the
    // record, is stored, and "warning_0016" is shown. Otherwise the record in
    // use stays as it is. True when applied.
    static bool SetUserDataString(const std::string& cloudData);
    static bool SetUserDataString(const std::string& uuid, const std::string& cloudData);
    // The device's unique identifier, the password of the encrypted form.
    static std::string GetPW();

    // Cuts the record's JSON into st_data / cloudMax.
    static void SettingCloudData();
    // Piece `_index` of st_data; an empty piece when out of range.
    static st_CloudData GetUserDataString(int _index);
    // The pieces of `text`: length / 1000 + 1 of them, the last holding the
    // rest (empty when the length is a multiple of 1000).
    static std::vector<st_CloudData> CutIntoPieces(std::string_view text);

    // Where unreadable stored records are kept; unset keeps nothing.
    static void SetDataFolder(std::filesystem::path folder);
    // The data folder set above; empty when none is set.
    static const std::filesystem::path& DataFolder();

    // Reads a record text: plain JSON first, then the encrypted form with
    // `uuid` as password. Used by the store and by the save tool. When it
    // does not read, `reason` says why: for JSON, the reader's own message
    // (the member and what was expected).
    static std::optional<UserData> ReadRecordText(const std::string& uuid, std::string_view text,
                                                  std::string* reason = nullptr);
    // "20261223T154501Z": the UTC time in names of files kept aside.
    static std::string FileStamp(std::chrono::system_clock::time_point t);

    // Drops the record without saving it (tests, and a fresh start).
    static void Reset();

private:
    static UserData FreshRecord();
    // False when the text could not be kept.
    static bool KeepUnreadable(const std::string& text, const std::string& reason);
};

}  // namespace glumhop
