#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/UserData.h"

namespace glumhop {
namespace {

using Json = nlohmann::ordered_json;

// ---- writing ------------------------------------------------------------

Json Write(int v) {
    return Json(v);
}
Json Write(bool v) {
    return Json(v);
}
Json Write(float v) {
    return Json(v);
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
Json Write(const UserData::AchievementInfo::AchevementData& v);
Json Write(const UserData::QuestInfo::QuestProgressInfo& v);

template <class T>
Json Write(const std::vector<T>& v) {
    Json j = Json::array();
    for (const auto& e : v) j.push_back(Write(e));
    return j;
}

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
    for (const auto& [k, v] : m) j[KeyText(k)] = Write(v);
    return j;
}

Json Write(const UserData::AchievementInfo::AchevementData& v) {
    Json j = Json::object();
    j["valueList"] = Write(v.valueList);
    j["value1"] = Write(v.value1);
    j["value2"] = Write(v.value2);
    j["value3"] = Write(v.value3);
    return j;
}

Json Write(const UserData::QuestInfo::QuestProgressInfo& v) {
    Json j = Json::object();
    j["quest_index"] = Write(v.quest_index);
    j["quest_id"] = Write(v.quest_id);
    j["isCompleted"] = Write(v.isCompleted);
    j["value1"] = Write(v.value1);
    j["valueList"] = Write(v.valueList);
    return j;
}

Json Write(const UserData::CommonInfo& c) {
    Json j = Json::object();
    j["highScore"] = Write(c.highScore);
    j["lastScore"] = Write(c.lastScore);
    j["comboValue"] = Write(c.comboValue);
    j["comboScore"] = Write(c.comboScore);
    j["isFever"] = Write(c.isFever);
    j["minusFeverNum"] = Write(c.minusFeverNum);
    j["plusFeverNum"] = Write(c.plusFeverNum);
    j["feverTime"] = Write(c.feverTime);
    j["feverAddPercent"] = Write(c.feverAddPercent);
    j["UserDieCount"] = Write(c.UserDieCount);
    j["lastCoin"] = Write(c.lastCoin);
    j["lastStage"] = Write(c.lastStage);
    j["coin"] = Write(c.coin);
    j["boostItems"] = Write(c.boostItems);
    j["enableBoostItemIndex"] = Write(c.enableBoostItemIndex);
    j["usedBoostItemIndex"] = Write(c.usedBoostItemIndex);
    j["enableRevive"] = Write(c.enableRevive);
    j["isViewIntro"] = Write(c.isViewIntro);
    j["isTutorial"] = Write(c.isTutorial);
    j["isNewHighScore"] = Write(c.isNewHighScore);
    return j;
}

// ---- reading --------------------------------------------------------------

// A member of the wrong type; `path` names it from the root.
struct ReadError {
    std::string path;
    std::string expected;
};

[[noreturn]] void Fail(const std::string& path, const char* expected) {
    throw ReadError{path, expected};
}

void Read(const Json& j, const std::string& path, int& out) {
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
        Fail(path, "a 32-bit integer");
    }
}

void Read(const Json& j, const std::string& path, std::uint64_t& out) {
    if (j.is_number_unsigned())
        out = j.get<std::uint64_t>();
    else if (j.is_number_integer() && j.get<std::int64_t>() >= 0)
        out = static_cast<std::uint64_t>(j.get<std::int64_t>());
    else
        Fail(path, "a non-negative integer");
}

void Read(const Json& j, const std::string& path, float& out) {
    if (!j.is_number()) Fail(path, "a number");
    out = j.get<float>();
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
    auto t = DateTime::Parse(j.get_ref<const std::string&>());
    if (!t) Fail(path, "an ISO 8601 date-time");
    out = *t;
}

void Read(const Json& j, const std::string& path, UserData::AchievementInfo::AchevementData& out);
void Read(const Json& j, const std::string& path, UserData::QuestInfo::QuestProgressInfo& out);

template <class T>
void Read(const Json& j, const std::string& path, std::vector<T>& out) {
    if (!j.is_array()) Fail(path, "an array");
    std::vector<T> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T item{};
        Read(j.at(i), path + "[" + std::to_string(i) + "]", item);
        items.push_back(std::move(item));
    }
    out = std::move(items);
}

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
        items[key] = std::move(value);
    }
    out = std::move(items);
}

void Read(const Json& j, const std::string& path, UserData::CommonInfo& c);
void Read(const Json& j, const std::string& path, UserData::CharacterInfo& c);
void Read(const Json& j, const std::string& path, UserData::AchievementInfo& a);
void Read(const Json& j, const std::string& path, UserData::QuestInfo& q);
void Read(const Json& j, const std::string& path, UserData::CurrencyInfo& c);

// Reads one member when present; a missing member keeps its value.
template <class T>
void Member(const Json& obj, const std::string& path, const char* name, T& out) {
    if (obj.contains(name)) Read(obj.at(name), path + "." + name, out);
}

void RequireObject(const Json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "an object");
}

void Read(const Json& j, const std::string& path, UserData::AchievementInfo::AchevementData& out) {
    RequireObject(j, path);
    Member(j, path, "valueList", out.valueList);
    Member(j, path, "value1", out.value1);
    Member(j, path, "value2", out.value2);
    Member(j, path, "value3", out.value3);
}

void Read(const Json& j, const std::string& path, UserData::QuestInfo::QuestProgressInfo& out) {
    RequireObject(j, path);
    Member(j, path, "quest_index", out.quest_index);
    Member(j, path, "quest_id", out.quest_id);
    Member(j, path, "isCompleted", out.isCompleted);
    Member(j, path, "value1", out.value1);
    Member(j, path, "valueList", out.valueList);
}

void Read(const Json& j, const std::string& path, UserData::CommonInfo& c) {
    RequireObject(j, path);
    Member(j, path, "highScore", c.highScore);
    Member(j, path, "lastScore", c.lastScore);
    Member(j, path, "comboValue", c.comboValue);
    Member(j, path, "comboScore", c.comboScore);
    Member(j, path, "isFever", c.isFever);
    Member(j, path, "minusFeverNum", c.minusFeverNum);
    Member(j, path, "plusFeverNum", c.plusFeverNum);
    Member(j, path, "feverTime", c.feverTime);
    Member(j, path, "feverAddPercent", c.feverAddPercent);
    Member(j, path, "UserDieCount", c.UserDieCount);
    Member(j, path, "lastCoin", c.lastCoin);
    Member(j, path, "lastStage", c.lastStage);
    Member(j, path, "coin", c.coin);
    Member(j, path, "boostItems", c.boostItems);
    Member(j, path, "enableBoostItemIndex", c.enableBoostItemIndex);
    Member(j, path, "usedBoostItemIndex", c.usedBoostItemIndex);
    Member(j, path, "enableRevive", c.enableRevive);
    Member(j, path, "isViewIntro", c.isViewIntro);
    Member(j, path, "isTutorial", c.isTutorial);
    Member(j, path, "isNewHighScore", c.isNewHighScore);
}

void Read(const Json& j, const std::string& path, UserData::CharacterInfo& c) {
    RequireObject(j, path);
    Member(j, path, "currentCharacter", c.currentCharacter);
    Member(j, path, "ownedCharacterList", c.ownedCharacterList);
    Member(j, path, "watchingAds", c.watchingAds);
    Member(j, path, "movedLink", c.movedLink);
}

void Read(const Json& j, const std::string& path, UserData::AchievementInfo& a) {
    RequireObject(j, path);
    Member(j, path, "achievementCompleteList", a.achievementCompleteList);
    Member(j, path, "achievementData", a.achievementData);
}

void Read(const Json& j, const std::string& path, UserData::QuestInfo& q) {
    RequireObject(j, path);
    Member(j, path, "currentProgressIndex", q.currentProgressIndex);
    Member(j, path, "progressList", q.progressList);
}

void Read(const Json& j, const std::string& path, UserData::CurrencyInfo& c) {
    RequireObject(j, path);
    Member(j, path, "lastAdsTimeDict", c.lastAdsTimeDict);
}

struct TooDeep {};

}  // namespace

std::string UserData::ToJson() const {
    Json root = Json::object();
    root["commonInfo"] = Write(commonInfo);
    Json character = Json::object();
    character["currentCharacter"] = Write(characterInfo.currentCharacter);
    character["ownedCharacterList"] = Write(characterInfo.ownedCharacterList);
    character["watchingAds"] = Write(characterInfo.watchingAds);
    character["movedLink"] = Write(characterInfo.movedLink);
    root["characterInfo"] = std::move(character);
    Json achievement = Json::object();
    achievement["achievementCompleteList"] = Write(achievementInfo.achievementCompleteList);
    achievement["achievementData"] = Write(achievementInfo.achievementData);
    root["achievementInfo"] = std::move(achievement);
    Json quest = Json::object();
    quest["currentProgressIndex"] = Write(questInfo.currentProgressIndex);
    quest["progressList"] = Write(questInfo.progressList);
    root["questInfo"] = std::move(quest);
    Json currency = Json::object();
    currency["lastAdsTimeDict"] = Write(currencyInfo.lastAdsTimeDict);
    root["currencyInfo"] = std::move(currency);
    return root.dump();
}

std::optional<UserData> UserData::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<UserData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.size() > kMaxJsonBytes)
        return fail("record text of " + std::to_string(text.size()) + " bytes is over the " +
                    std::to_string(kMaxJsonBytes) + " byte limit");
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end(), [](int depth, Json::parse_event_t, Json&) {
            if (depth > kMaxJsonDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        return fail("record text nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    } catch (const nlohmann::json::exception& e) {
        return fail(std::string("record text is not JSON: ") + e.what());
    }
    UserData record(nullptr);
    try {
        RequireObject(doc, "(root)");
        Member(doc, "", "commonInfo", record.commonInfo);
        Member(doc, "", "characterInfo", record.characterInfo);
        Member(doc, "", "achievementInfo", record.achievementInfo);
        Member(doc, "", "questInfo", record.questInfo);
        Member(doc, "", "currencyInfo", record.currencyInfo);
    } catch (const ReadError& e) {
        // Paths start with "." below the root; drop it for the message.
        const std::string path = !e.path.empty() && e.path[0] == '.' ? e.path.substr(1) : e.path;
        return fail(path + ": expected " + e.expected);
    }
    return record;
}

}  // namespace glumhop
