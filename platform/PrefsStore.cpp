#include "platform/PrefsStore.h"

#include <cfloat>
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
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<Entries> ParseEntries(const std::string& text, std::string* reason) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        *reason = fmt::format("not valid JSON (at byte {})", e.byte);
        return std::nullopt;
    }
    if (!doc.is_object()) {
        *reason = "not a JSON object";
        return std::nullopt;
    }

    Entries entries;
    for (auto it = doc.cbegin(); it != doc.cend(); ++it) {
        const json& entry = it.value();
        const auto bad = [&](std::string_view why) {
            *reason = fmt::format("entry {} {}", Quoted(it.key()), why);
            return std::nullopt;
        };
        if (!entry.is_object() || entry.size() != 1) return bad("is not a one-field object");

        if (entry.contains("int")) {
            const json& v = entry.at("int");
            if (!v.is_number_integer()) return bad("has a non-integer \"int\"");
            // nlohmann keeps non-negative integers unsigned, negative ones signed.
            const bool fits =
                v.is_number_unsigned()
                    ? v.get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                    : v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (!fits) return bad("has an \"int\" outside the 32-bit range");
            entries.emplace(it.key(), static_cast<std::int32_t>(v.get<std::int64_t>()));
        } else if (entry.contains("float")) {
            const json& v = entry.at("float");
            if (!v.is_number()) return bad("has a non-numeric \"float\"");
            const double d = v.get<double>();
            // Converting an out-of-range double to float is undefined, so refuse it here.
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
                return bad("has a \"float\" outside the float range");
            }
            entries.emplace(it.key(), static_cast<float>(d));
        } else if (entry.contains("string")) {
            const json& v = entry.at("string");
            if (!v.is_string()) return bad("has a non-string \"string\"");
            entries.emplace(it.key(), v.get<std::string>());
        } else {
            return bad("has an unknown type");
        }
    }
    return entries;
}

std::string Serialize(const Entries& entries) {
    // nlohmann's object is an ordered std::map, so keys come out sorted and the file is stable.
    json doc = json::object();
    for (const auto& [key, value] : entries) {
        std::visit(
            [&doc, &key = key](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    doc.emplace(key, json{{"int", v}});
                } else if constexpr (std::is_same_v<T, float>) {
                    // Widening to double is exact and nlohmann prints doubles so that they read
                    // back bit for bit, hence the float round-trips exactly (at the price of
                    // digits like 0.10000000149011612 for 0.1f).
                    doc.emplace(key, json{{"float", static_cast<double>(v)}});
                } else {
                    doc.emplace(key, json{{"string", v}});
                }
            },
            value);
    }
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace

PrefsStore::PrefsStore(fs::path folder) : dataDir(std::move(folder)) {}

fs::path PrefsStore::FilePath() const {
    return dataDir / "prefs.json";
}

fs::path PrefsStore::AsidePath() const {
    return dataDir / "prefs.json.corrupt";
}

void PrefsStore::Load() {
    entries.clear();
    dirty = false;
    asidePending = false;

    const fs::path file = FilePath();
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return;  // First run.

    std::string reason;
    if (const auto text = ReadWholeFile(file, kMaxFileBytes, &reason)) {
        if (auto parsed = ParseEntries(*text, &reason)) {
            entries = std::move(*parsed);
            return;
        }
    }

    spdlog::warn("prefs: {} is unusable ({}); starting with empty preferences, old file kept as {}",
                 file.string(), reason, AsidePath().filename().string());
    // Dirty so the next Flush() replaces the bad file with a valid one.
    dirty = true;
    std::string error;
    if (!MoveCorruptFileAside(&error)) {
        asidePending = true;
        spdlog::error("prefs: {}; preferences will not be saved until it can be moved", error);
    }
}

bool PrefsStore::MoveCorruptFileAside(std::string* error) {
    std::error_code ec;
    if (fs::symlink_status(FilePath(), ec).type() == fs::file_type::not_found) return true;
    return KeepAside(FilePath(), AsidePath(), error);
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
    if (entries.erase(key) != 0) dirty = true;
}

void PrefsStore::DeleteAll() {
    if (entries.empty()) return;
    entries.clear();
    dirty = true;
}

bool PrefsStore::Flush() {
    if (!dirty) return true;

    std::string error;
    if (asidePending && MoveCorruptFileAside(&error)) asidePending = false;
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
