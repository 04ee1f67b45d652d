/*
 * Converts the record to compact JSON and back by walking one compile-time member list per part.
 * Write and Read are overload sets that recurse from the root through sections, maps and vectors
 * down to single values. A value of the wrong type throws a ReadError carrying its path, which
 * FromJson catches and turns into a message, so a half-read record is not returned.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

#include "data/UserData.h"

namespace glumhop {
namespace {

using Json = nlohmann::ordered_json;

// ---- the members ------------------------------------------------------------

// One member of a record: its JSON name and where it lives.
template <class T, class M>
struct Field {
    const char* name;
    // A pointer to member works on a const record for writing and on a mutable one for reading, so
    // both can share a list.
    M T::*member;
};

// Deduces both types, so the lists below need not spell them out.
template <class T, class M>
constexpr Field<T, M> F(const char* name, M T::*member) {
    return {name, member};
}

// Each part of the record lists its members once, in their JSON order; the
// writer and the reader both walk this list, so a member cannot be written
// without being read back.
template <class T>
struct Members;

// Selects the overloads that walk a member list. Types without a list, such as DateTime and
// std::string, go to their own overloads.
template <class T>
concept HasMembers = requires {
    Members<T>::list;
};

template <>
struct Members<UserData::AchievementInfo::AchevementData> {
    using T = UserData::AchievementInfo::AchevementData;
    static constexpr auto list =
        std::make_tuple(F("valueList", &T::valueList), F("value1", &T::value1),
                        F("value2", &T::value2), F("value3", &T::value3));
};

template <>
struct Members<UserData::QuestInfo::QuestProgressInfo> {
    using T = UserData::QuestInfo::QuestProgressInfo;
    static constexpr auto list = std::make_tuple(
        F("quest_index", &T::quest_index), F("quest_id", &T::quest_id),
        F("isCompleted", &T::isCompleted), F("value1", &T::value1), F("valueList", &T::valueList));
};

// The names are the storage format. After a rename, the old name in stored text is ignored as
// unknown and the field keeps its bare value. The private link_ is not listed, so it is not
// stored.
template <>
struct Members<UserData::CommonInfo> {
    using T = UserData::CommonInfo;
    static constexpr auto list = std::make_tuple(
        F("highScore", &T::highScore), F("lastScore", &T::lastScore),
        F("comboValue", &T::comboValue), F("comboScore", &T::comboScore), F("isFever", &T::isFever),
        F("minusFeverNum", &T::minusFeverNum), F("plusFeverNum", &T::plusFeverNum),
        F("feverTime", &T::feverTime), F("feverAddPercent", &T::feverAddPercent),
        F("UserDieCount", &T::UserDieCount), F("lastCoin", &T::lastCoin),
        F("lastStage", &T::lastStage), F("coin", &T::coin), F("boostItems", &T::boostItems),
        F("enableBoostItemIndex", &T::enableBoostItemIndex),
        F("usedBoostItemIndex", &T::usedBoostItemIndex), F("enableRevive", &T::enableRevive),
        F("isViewIntro", &T::isViewIntro), F("isTutorial", &T::isTutorial),
        F("isNewHighScore", &T::isNewHighScore));
};

template <>
struct Members<UserData::CharacterInfo> {
    using T = UserData::CharacterInfo;
    static constexpr auto list =
        std::make_tuple(F("currentCharacter", &T::currentCharacter),
                        F("ownedCharacterList", &T::ownedCharacterList),
                        F("watchingAds", &T::watchingAds), F("movedLink", &T::movedLink));
};

// alive_ is left out because it has meaning only for the object in memory.
template <>
struct Members<UserData::AchievementInfo> {
    using T = UserData::AchievementInfo;
    static constexpr auto list =
        std::make_tuple(F("achievementCompleteList", &T::achievementCompleteList),
                        F("achievementData", &T::achievementData));
};

template <>
struct Members<UserData::QuestInfo> {
    using T = UserData::QuestInfo;
    static constexpr auto list = std::make_tuple(
        F("currentProgressIndex", &T::currentProgressIndex), F("progressList", &T::progressList));
};

// The map becomes an object whose member names are the offer ids in decimal and whose values are
// date-time strings.
template <>
struct Members<UserData::CurrencyInfo> {
    using T = UserData::CurrencyInfo;
    static constexpr auto list = std::make_tuple(F("lastAdsTimeDict", &T::lastAdsTimeDict));
};

template <>
struct Members<UserData> {
    using T = UserData;
    static constexpr auto list =
        std::make_tuple(F("commonInfo", &T::commonInfo), F("characterInfo", &T::characterInfo),
                        F("achievementInfo", &T::achievementInfo), F("questInfo", &T::questInfo),
                        F("currencyInfo", &T::currencyInfo));
};

// ---- writing ------------------------------------------------------------

Json Write(int v) {
    return Json(v);
}
// Without this overload a bool would promote to int and be written as 1 or 0, which the bool
// reader rejects.
Json Write(bool v) {
    return Json(v);
}
// JSON has no NaN or infinity (nlohmann writes them as null, which no reader
// takes back). The values that set these members stay finite; should one
// ever slip through, it is written as the nearest number the reader accepts.
Json Write(float v) {
    if (std::isnan(v)) return Json(0.0f);
    return Json(
        std::clamp(v, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()));
}
Json Write(std::uint64_t v) {
    return Json(v);
}
Json Write(const std::string& v) {
    return Json(v);
}
Json Write(const DateTime& v) {
    return Json(v.ToString());
}
// Declared ahead because these templates call one another: a map can hold records, and a record
// holds maps and vectors. A template defined earlier would otherwise not find an overload defined
// after it.
template <HasMembers T>
Json Write(const T& v);
template <class T>
Json Write(const std::vector<T>& v);
template <class K, class V>
Json Write(const std::map<K, V>& m);

template <class T>
Json Write(const std::vector<T>& v) {
    Json j = Json::array();
    for (const auto& e : v) j.push_back(Write(e));
    return j;
}

// JSON member names are strings, so the id 12 becomes "12". Each KeyText overload needs a ParseKey
// that reverses it.
std::string KeyText(int k) {
    return std::to_string(k);
}
std::string KeyText(const std::string& k) {
    return k;
}
std::string KeyText(UserActionType k) {
    return std::string(EnumName(k));
}

template <class K, class V>
Json Write(const std::map<K, V>& m) {
    Json j = Json::object();
    // The std::map order carries over to the text, so int ids come out by value, 2 before 10.
    for (const auto& [k, v] : m) j[KeyText(k)] = Write(v);
    return j;
}

template <HasMembers T>
Json Write(const T& v) {
    Json j = Json::object();
    // The comma fold runs from left to right and ordered_json keeps insertion order, which
    // together put the members in list order.
    std::apply([&](const auto&... f) { ((j[f.name] = Write(v.*(f.member))), ...); },
               Members<T>::list);
    return j;
}

// ---- reading --------------------------------------------------------------

// A member of the wrong type; `path` names it from the root.
struct ReadError {
    std::string path;
    std::string expected;
};

// Leaves by exception, so the readers need no return after it; FromJson is where it is caught.
[[noreturn]] void Fail(const std::string& path, const char* expected) {
    throw ReadError{path, expected};
}

void Read(const Json& j, const std::string& path, int& out) {
    // The unsigned case must come first, since is_number_integer is true for it too. Read as
    // signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail(path, "a 32-bit integer");
        out = static_cast<int>(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            Fail(path, "a 32-bit integer");
        out = static_cast<int>(v);
    } else {
        // Fractions end here as well: 3.0 is stored as a floating-point number and is refused.
        Fail(path, "a 32-bit integer");
    }
}

void Read(const Json& j, const std::string& path, std::uint64_t& out) {
    // Keeps the full 64-bit range. A signed value is taken only from zero up, so -1 fails.
    if (j.is_number_unsigned())
        out = j.get<std::uint64_t>();
    else if (j.is_number_integer() && j.get<std::int64_t>() >= 0)
        out = static_cast<std::uint64_t>(j.get<std::int64_t>());
    else
        Fail(path, "a non-negative integer");
}

void Read(const Json& j, const std::string& path, float& out) {
    if (!j.is_number()) Fail(path, "a number");
    // Beyond the float range the member would hold infinity, which cannot be
    // written back: the record would be lost at the next save.
    const double v = j.get<double>();
    // 1e39 is past the largest float, about 3.4e38, and fails. The negated comparison refuses NaN
    // too.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        Fail(path, "a single-precision number");
    out = static_cast<float>(v);
}

void Read(const Json& j, const std::string& path, bool& out) {
    if (!j.is_boolean()) Fail(path, "true or false");
    out = j.get<bool>();
}

void Read(const Json& j, const std::string& path, std::string& out) {
    if (!j.is_string()) Fail(path, "a string");
    out = j.get<std::string>();
}

void Read(const Json& j, const std::string& path, DateTime& out) {
    if (!j.is_string()) Fail(path, "an ISO 8601 date-time");
    // Text that is a string but does not parse as a date gets the same message as a value of
    // another type.
    auto t = DateTime::Parse(j.get_ref<const std::string&>());
    if (!t) Fail(path, "an ISO 8601 date-time");
    out = *t;
}

template <HasMembers T>
void Read(const Json& j, const std::string& path, T& out);
template <class T>
void Read(const Json& j, const std::string& path, std::vector<T>& out);
template <class K, class V>
void Read(const Json& j, const std::string& path, std::map<K, V>& out);

template <class T>
void Read(const Json& j, const std::string& path, std::vector<T>& out) {
    if (!j.is_array()) Fail(path, "an array");
    std::vector<T> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Each element starts from its defaults, so a member missing from a stored quest entry
        // keeps its default value.
        T item{};
        // The index goes into the path, giving for example "questInfo.progressList[2].value1" in
        // the message.
        Read(j.at(i), path + "[" + std::to_string(i) + "]", item);
        items.push_back(std::move(item));
    }
    // Replaces the old contents rather than appending, and only after every element has been read.
    out = std::move(items);
}

// The whole text must be one int: "12" passes, while "12a" stops before the end and fails, as do
// an empty text and a number out of range.
bool ParseKey(const std::string& text, int& key) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, key);
    return ec == std::errc() && p == end && !text.empty();
}
bool ParseKey(const std::string& text, std::string& key) {
    key = text;
    return true;
}
bool ParseKey(const std::string& text, UserActionType& key) {
    auto v = EnumFromName<UserActionType>(text);
    if (v) key = *v;
    return v.has_value();
}
// Only the argument's type matters; it selects the wording for a key that ParseKey refused.
const char* KeyKind(int) {
    return "a decimal id";
}
const char* KeyKind(const std::string&) {
    return "a string";
}
const char* KeyKind(UserActionType) {
    return "an action type name";
}

template <class K, class V>
void Read(const Json& j, const std::string& path, std::map<K, V>& out) {
    if (!j.is_object()) Fail(path, "an object");
    std::map<K, V> items;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string member = path + "." + it.key();
        K key{};
        if (!ParseKey(it.key(), key)) Fail(member, KeyKind(key));
        V value{};
        Read(it.value(), member, value);
        // Different texts can give the same key: "7" and "07" both parse to 7, and the later one
        // wins.
        items[key] = std::move(value);
    }
    out = std::move(items);
}

void RequireObject(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "an object");
}

// Reads the listed members present in `obj`; a missing member keeps its value.
template <HasMembers T>
void ReadMembers(const Json& obj, const std::string& path, T& out) {
    // Only listed names are looked up, which is how unknown members get ignored. A member that is
    // present but null is not missing: it goes to Read and fails there.
    std::apply(
        [&](const auto&... f) {
            ((obj.contains(f.name) ? Read(obj.at(f.name), path + "." + f.name, out.*(f.member))
                                   : void()),
             ...);
        },
        Members<T>::list);
}

template <HasMembers T>
void Read(const Json& j, const std::string& path, T& out) {
    RequireObject(j, path);
    ReadMembers(j, path, out);
}

// Thrown from the parser callback to abandon the parse. It is not a library exception, so it gets
// its own handler and message.
struct RecordTooDeep {};

}  // namespace

// Strings in the record must be valid UTF-8, as dump throws on others by default. Without an
// indent argument it writes a single line.
std::string UserData::ToJson() const {
    return Write(*this).dump();
}

std::optional<UserData> UserData::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<UserData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Checked before parsing, so oversized text costs no parsing work. The limit is 4 * 1048576 =
    // 4194304 bytes.
    if (text.size() > kMaxJsonBytes)
        return fail("record text of " + std::to_string(text.size()) + " bytes is over the " +
                    std::to_string(kMaxJsonBytes) + " byte limit");
    Json doc;
    try {
        // Returning true keeps what was parsed. The depth test runs while the text is being
        // parsed, so nesting past 64 stops the work early instead of being found in a finished
        // document.
        doc = Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxJsonDepth) throw RecordTooDeep{};
            return true;
        });
    } catch (const RecordTooDeep&) {
        return fail("record text nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("record text is not JSON: ") + e.what());
    }
    // Starts from the bare record so that table defaults, such as a free character, do not mix
    // with the stored lists.
    UserData record(nullptr);
    try {
        RequireObject(doc, "(root)");
        ReadMembers(doc, "", record);
    } catch (const ReadError& e) {
        // Paths start with "." below the root; drop it for the message.
        const std::string path = !e.path.empty() && e.path[0] == '.' ? e.path.substr(1) : e.path;
        // A string stored as the coin total gives "commonInfo.coin: expected a 32-bit integer".
        return fail(path + ": expected " + e.expected);
    }
    // The record is moved into the optional, and the move constructor binds the sections to their
    // new address.
    return record;
}

}  // namespace glumhop
