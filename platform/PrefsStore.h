#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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
    // an empty store. A malformed entry is dropped and logged, the others are used; the file as
    // it was is first copied to prefs.json.corrupt-<UTC time> and the store is dirty, so the next
    // Flush() writes the file without it. A file that is no JSON object at all (or no regular
    // file) is moved to such a name and the store starts empty but dirty. Kept-aside files never
    // replace earlier ones. Until the copy or move succeeds, nothing is written.
    void Load();
    // Reads as Load() does but changes nothing on disk: for tools that only look. Returns why
    // the file as a whole is unusable (the store is then empty), nullopt otherwise. Flush()
    // refuses to write a store loaded this way.
    std::optional<std::string> LoadReadOnly();
    // Entries of the last load that were malformed and dropped: key -> what was wrong.
    const std::map<std::string, std::string>& DroppedEntries() const { return dropped; }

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
    // The entry as it is written in the file, e.g. {"int":5}; empty for an absent key.
    std::string EntryText(const std::string& key) const;

    void DeleteKey(const std::string& key);
    void DeleteAll();

    bool IsDirty() const { return dirty; }

    // Writes the file if there are unsaved changes; returns true on success or when there was
    // nothing to write. A failed write keeps the store dirty so the next call retries.
    bool Flush();

    std::filesystem::path FilePath() const;

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    enum class FileState { Missing, Read, Unusable };

    void Set(const std::string& key, Value value);
    // Empties the store and reads the file into it; `text` gets what was read.
    FileState ReadFile(std::string* text, std::string* reason);
    bool KeepPendingAside(std::string* error);

    std::filesystem::path dataDir;
    std::map<std::string, Value> entries;
    bool dirty = false;
    std::map<std::string, std::string> dropped;
    // A corrupt file could not be kept aside at load; it must be before anything overwrites it:
    // by copying `copyPending` when set (the file held dropped entries), else by moving the file.
    bool asidePending = false;
    std::optional<std::string> copyPending;
    bool readOnly = false;
    // Set while writes keep failing, so a run of failures logs a single line.
    bool failing = false;
};

}  // namespace platform
