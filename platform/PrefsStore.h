#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace platform {

// The game's typed key-value preferences, kept in `dataDir/prefs.json` as a JSON object mapping
// each key to one of {"int": n}, {"float": x} or {"string": "..."}.
//
// Not thread-safe: the engine host owns the store and calls Flush() from its frame loop (at most
// once a frame, and always when going to the background or quitting).
class PrefsStore {
public:
    enum class EntryType { None, Int, Float, String };

    explicit PrefsStore(std::filesystem::path folder);

    // Replaces the contents with those of the file, dropping unsaved changes. A missing file gives
    // an empty store. A file that cannot be understood is moved to prefs.json.corrupt and the store
    // starts empty but dirty, so the next Flush() writes a fresh file.
    void Load();

    bool HasKey(const std::string& key) const;
    EntryType TypeOf(const std::string& key) const;

    // Setting the value an entry already has does not make the store dirty.
    void SetInt(const std::string& key, std::int32_t value);
    // NaN and infinities have no JSON spelling, so they are refused and the entry is left as is.
    void SetFloat(const std::string& key, float value);
    // Strings are stored as UTF-8; invalid bytes are written to the file as U+FFFD.
    void SetString(const std::string& key, std::string value);

    // An absent key or an entry of another type gives `def`: types are never converted.
    std::int32_t GetInt(const std::string& key, std::int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, std::string def = "") const;

    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool IsDirty() const { return dirty; }

    // Writes the file if there are unsaved changes; returns true on success or when there was
    // nothing to write. A failed write keeps the store dirty so the next call retries.
    bool Flush();

    std::filesystem::path FilePath() const;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void Set(const std::string& key, Value value);
    std::filesystem::path AsidePath() const;
    bool MoveCorruptFileAside(std::string* error);

    std::filesystem::path dataDir;
    std::map<std::string, Value> entries;
    bool dirty = false;
    // A corrupt file could not be moved aside at load; it must be before anything overwrites it.
    bool asidePending = false;
    // Set while writes keep failing, so a run of failures logs a single line.
    bool failing = false;
};

}  // namespace platform
