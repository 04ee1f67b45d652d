/*
 * Keeps typed values in an ordered map and moves them between that map and a JSON file. Loading
 * goes through ReadFile, which splits the text into usable entries and dropped ones; Load then
 * sets a damaged file aside, while LoadReadOnly leaves the disk alone. The setters and deletions
 * change only memory and raise `dirty`; Flush turns the map back into text and writes it.
 * `asidePending` ties the two ends together: while a damaged file still has to be kept aside,
 * Flush writes nothing over it.
 */
#include "platform/PrefsStore.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// Same type as PrefsStore's entry map, spelled out so the functions below can name it.
using Entries = std::map<std::string, std::variant<std::int32_t, float, std::string>>;

// A key quoted and escaped so that any key fits on one log line.
std::string Quoted(const std::string& key) {
    // The replace handler matters because dump() otherwise throws on invalid UTF-8, and keys may
    // hold any bytes.
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

using Value = std::variant<std::int32_t, float, std::string>;

// One entry's value, or nullopt with `why` saying what is wrong with it.
std::optional<Value> ParseEntry(const json& entry, std::string* why) {
    // Sets `why` and yields nullopt in one expression. The texts are predicates because Load()
    // logs them right after the entry and file names.
    const auto bad = [&](std::string_view what) -> std::optional<Value> {
        *why = what;
        return std::nullopt;
    };
    // Exactly one field, so the type is never ambiguous: {"int":1,"float":2} is refused here, not
    // read as an int.
    if (!entry.is_object() || entry.size() != 1) return bad("is not a one-field object");

    if (entry.contains("int")) {
        const json& v = entry.at("int");
        // 5.0 parses as a floating-point number, so it is refused here although its value is
        // whole.
        if (!v.is_number_integer()) return bad("has a non-integer \"int\"");
        // nlohmann keeps non-negative integers unsigned, negative ones signed.
        const bool fits =
            v.is_number_unsigned()
                ? v.get<std::uint64_t>() <=
                      static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        // 2147483647 and -2147483648 pass, 2147483648 does not. The unsigned case needs its own
        // comparison: 18446744073709551615 read as a signed 64-bit number would become -1 and seem
        // to fit.
        if (!fits) return bad("has an \"int\" outside the 32-bit range");
        return static_cast<std::int32_t>(v.get<std::int64_t>());
    }
    if (entry.contains("float")) {
        const json& v = entry.at("float");
        // Integers count as numbers too, so {"float":1} loads as 1.0f.
        if (!v.is_number()) return bad("has a non-numeric \"float\"");
        // 1e39 is finite as a double but above FLT_MAX (about 3.4e38), so both tests below are
        // needed.
        const double d = v.get<double>();
        // Converting an out-of-range double to float is undefined, so refuse it here.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
            return bad("has a \"float\" outside the float range");
        }
        return static_cast<float>(d);
    }
    if (entry.contains("string")) {
        const json& v = entry.at("string");
        if (!v.is_string()) return bad("has a non-string \"string\"");
        return v.get<std::string>();
    }
    // Reached by a single field of any other name, such as {"bool":true}.
    return bad("has an unknown type");
}

// Each key of the parsed object lands in exactly one of these two maps.
struct Parsed {
    Entries entries;
    std::map<std::string, std::string> dropped;  // key -> what is wrong with it
};

// Nullopt (with `reason`) only when the text is no JSON object at all: then nothing in it can be
// trusted. A malformed entry costs that entry alone.
std::optional<Parsed> ParseEntries(const std::string& text, std::string* reason) {
    json doc;
    try {
        // Empty text is a parse error as well, so an empty file counts as unusable, not as
        // missing.
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        *reason = fmt::format("not valid JSON (at byte {})", e.byte);
        return std::nullopt;
    }
    // Valid JSON of another kind, such as [] or 5, ends here.
    if (!doc.is_object()) {
        *reason = "not a JSON object";
        return std::nullopt;
    }

    Parsed parsed;
    for (auto it = doc.cbegin(); it != doc.cend(); ++it) {
        std::string why;
        if (auto value = ParseEntry(it.value(), &why)) {
            parsed.entries.emplace(it.key(), std::move(*value));
        } else {
            parsed.dropped.emplace(it.key(), std::move(why));
        }
    }
    return parsed;
}

// Inverse of ParseEntry: the field name records the type, so 5 and 5.0f are written as {"int":5}
// and {"float":5.0} and come back as different types.
json EntryJson(const Value& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                // The inner braces make a pair that starts with a string, which nlohmann turns
                // into an object, not an array.
                return json{{"int", v}};
            } else if constexpr (std::is_same_v<T, float>) {
                // Widening to double is exact and nlohmann prints doubles so that they read
                // back bit for bit, hence the float round-trips exactly (at the price of
                // digits like 0.10000000149011612 for 0.1f).
                return json{{"float", static_cast<double>(v)}};
            } else {
                return json{{"string", v}};
            }
        },
        value);
}

std::string Serialize(const Entries& entries) {
    // nlohmann's object is an ordered std::map, so keys come out sorted and the file is stable.
    json doc = json::object();
    for (const auto& [key, value] : entries) doc.emplace(key, EntryJson(value));
    // Without the replace handler a single string with invalid UTF-8 would make dump() throw, and
    // nothing could be saved.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Shared by Load() and KeepPendingAside(), so a copy made late is named like one made at once.
constexpr std::string_view kAsideStem = "prefs.json.corrupt-";

}  // namespace

PrefsStore::PrefsStore(fs::path folder) : dataDir(std::move(folder)) {}

fs::path PrefsStore::FilePath() const {
    return dataDir / "prefs.json";
}

// Clears everything first, so no entry, dropped key or pending copy of an earlier load survives,
// whatever the outcome. `readOnly` is left to the callers. `text` is filled only if the file could
// be read.
PrefsStore::FileState PrefsStore::ReadFile(std::string* text, std::string* reason) {
    entries.clear();
    dropped.clear();
    dirty = false;
    asidePending = false;
    copyPending.reset();

    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link is not taken for a first
    // run; it goes on to ReadWholeFile.
    if (fs::symlink_status(FilePath(), ec).type() == fs::file_type::not_found) {
        return FileState::Missing;  // First run.
    }
    auto read = ReadWholeFile(FilePath(), kMaxFileBytes, reason);
    if (!read) return FileState::Unusable;
    auto parsed = ParseEntries(*read, reason);
    if (!parsed) {
        *text = std::move(*read);
        return FileState::Unusable;
    }
    entries = std::move(parsed->entries);
    dropped = std::move(parsed->dropped);
    *text = std::move(*read);
    return FileState::Read;
}

// Acts on the three outcomes of ReadFile. Since that call has cleared `dirty`, only the two
// damaged cases leave the store with something to save. Clearing `readOnly` makes a store writable
// again after LoadReadOnly().
void PrefsStore::Load() {
    readOnly = false;
    const fs::path file = FilePath();
    std::string text;
    std::string reason;
    switch (ReadFile(&text, &reason)) {
        case FileState::Missing:
            return;
        case FileState::Read: {
            if (dropped.empty()) return;
            // Dirty so the next Flush() writes the file without them, once it has been copied.
            dirty = true;
            std::string error;
            // A copy, not a move: the original keeps its name until Flush() replaces it, so its
            // good entries stay loadable if the program ends first.
            const auto kept = WriteCopyAside(dataDir, kAsideStem, "", text,
                                             std::chrono::system_clock::now(), &error);
            for (const auto& [key, why] : dropped) {
                spdlog::warn("prefs: entry {} in {} {}; dropped{}", Quoted(key), file.string(), why,
                             kept ? ", the file as it was is kept as " + kept->filename().string()
                                  : std::string());
            }
            if (!kept) {
                // The exact text must stay in memory, as `entries` no longer holds what was
                // dropped.
                copyPending = std::move(text);
                asidePending = true;
                spdlog::error(
                    "prefs: cannot keep a copy of {}: {}; preferences will not be saved until "
                    "it can be kept",
                    file.string(), error);
            }
            return;
        }
        case FileState::Unusable:
            break;
    }

    // Dirty so the next Flush() replaces the bad file with a valid one.
    dirty = true;
    std::string error;
    if (const auto kept = KeepAside(file, std::chrono::system_clock::now(), &error)) {
        spdlog::warn(
            "prefs: {} is unusable ({}); starting with empty preferences, old file kept as {}",
            file.string(), reason, kept->filename().string());
        return;
    }
    // With `copyPending` empty, this flag makes KeepPendingAside() move the file instead of
    // writing a copy.
    asidePending = true;
    spdlog::warn("prefs: {} is unusable ({}); starting with empty preferences", file.string(),
                 reason);
    spdlog::error("prefs: {}; preferences will not be saved until it can be moved", error);
}

std::optional<std::string> PrefsStore::LoadReadOnly() {
    std::string text;
    std::string reason;
    const FileState state = ReadFile(&text, &reason);
    // Set even when the read failed, so a later Flush() cannot replace the unusable file. Until a
    // setter or deletion changes something `dirty` stays false, and Flush() still returns true.
    readOnly = true;
    if (state == FileState::Unusable) return reason;
    return std::nullopt;
}

// Retries what Load() could not do. True means prefs.json may now be overwritten, and Flush() then
// clears `asidePending`.
bool PrefsStore::KeepPendingAside(std::string* error) {
    if (copyPending) {
        const auto kept = WriteCopyAside(dataDir, kAsideStem, "", *copyPending,
                                         std::chrono::system_clock::now(), error);
        // `copyPending` is kept on failure, so the next Flush() can try again.
        if (!kept) return false;
        spdlog::info("prefs: the earlier {} is kept as {}", FilePath().filename().string(),
                     kept->filename().string());
        copyPending.reset();
        return true;
    }
    std::error_code ec;
    // The bad file may have been removed since the load; then there is nothing to keep and saving
    // can go ahead.
    if (fs::symlink_status(FilePath(), ec).type() == fs::file_type::not_found) return true;
    return KeepAside(FilePath(), std::chrono::system_clock::now(), error).has_value();
}

std::string PrefsStore::EntryText(const std::string& key) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return {};
    return EntryJson(it->second).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool PrefsStore::HasKey(const std::string& key) const {
    return entries.count(key) != 0;
}

PrefsStore::EntryType PrefsStore::TypeOf(const std::string& key) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return EntryType::None;
    if (std::holds_alternative<std::int32_t>(it->second)) return EntryType::Int;
    if (std::holds_alternative<float>(it->second)) return EntryType::Float;
    return EntryType::String;
}

// Common path of the three setters. Variants of different types compare unequal, so replacing int
// 1 by float 1.0f counts as a change and marks the store dirty.
void PrefsStore::Set(const std::string& key, Value value) {
    const auto it = entries.find(key);
    if (it == entries.end()) {
        entries.emplace(key, std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty = true;
}

void PrefsStore::SetInt(const std::string& key, std::int32_t value) {
    Set(key, value);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    // nlohmann would write such a value as null, and ParseEntry would drop the entry at the next
    // load.
    if (!std::isfinite(value)) {
        spdlog::warn("prefs: refusing non-finite float for key {}", Quoted(key));
        return;
    }
    Set(key, value);
}

void PrefsStore::SetString(const std::string& key, std::string value) {
    Set(key, std::move(value));
}

std::int32_t PrefsStore::GetInt(const std::string& key, std::int32_t def) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return def;
    // get_if gives null when the entry holds another type, where std::get would throw.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v != nullptr ? *v : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : def;
}

std::string PrefsStore::GetString(const std::string& key, std::string def) const {
    const auto it = entries.find(key);
    if (it == entries.end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : def;
}

void PrefsStore::DeleteKey(const std::string& key) {
    // Deleting an unknown key removes nothing and so causes no write.
    if (entries.erase(key) != 0) dirty = true;
}

void PrefsStore::DeleteAll() {
    if (entries.empty()) return;
    entries.clear();
    dirty = true;
}

bool PrefsStore::Flush() {
    if (!dirty) return true;
    if (readOnly) {
        spdlog::error("prefs: {} was opened read-only; not saving", FilePath().string());
        return false;
    }

    std::string error;
    // On failure the flag stays set, which skips the write below and leaves the reason in `error`.
    // If this succeeds but the write fails, the flag is already cleared, so the next call retries
    // only the write and makes no second copy.
    if (asidePending && KeepPendingAside(&error)) asidePending = false;
    const bool written =
        !asidePending && WriteFileAtomically(FilePath(), Serialize(entries), &error);
    if (!written) {
        // Flush() runs every frame while dirty; one line per run of failures is enough.
        if (!failing) spdlog::error("prefs: cannot save preferences: {}", error);
        failing = true;
        return false;
    }
    if (failing) spdlog::info("prefs: saving preferences works again");
    failing = false;
    dirty = false;
    return true;
}

}  // namespace platform
