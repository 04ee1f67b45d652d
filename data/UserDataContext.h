#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TableContext_Data.h"

namespace glumhop {

// Where the user record reaches the loaded tables and the version-check
// document when an operation gets no table of its own. Start-up connects the
// hooks to the table manager; unset hooks give the default value, an empty
// table and no shop advert time.
class UserDataContext {
public:
    using AchievementTable = std::vector<std::shared_ptr<Achievement_Node>>;
    using CharacterTable = std::vector<std::shared_ptr<Character_Node>>;
    using QuestTable = std::vector<std::shared_ptr<Quest_Node>>;

    // A float constant of the gameplay table by name, with the default for
    // an absent key.
    static inline std::function<float(const std::string& name, float defaultValue)> floatConstraint;
    // The loaded gameplay table, or null before it has loaded.
    static inline std::function<const TableContext_Data*()> tableData;
    // The version-check document's "Shop_Ad_Time" seconds, once it is read.
    static inline std::function<std::optional<int>()> shopAdTime;

    static float getFloatConstraint(const std::string& name, float defaultValue) {
        return floatConstraint ? floatConstraint(name, defaultValue) : defaultValue;
    }
    static const AchievementTable& achievementTable() {
        const TableContext_Data* t = table();
        return t ? t->achievement_list : Empty<AchievementTable>();
    }
    static const CharacterTable& characterTable() {
        const TableContext_Data* t = table();
        return t ? t->character_list : Empty<CharacterTable>();
    }
    static const QuestTable& questTable() {
        const TableContext_Data* t = table();
        return t ? t->quest_list : Empty<QuestTable>();
    }
    static std::optional<int> shopAdTimeSeconds() {
        return shopAdTime ? shopAdTime() : std::nullopt;
    }

    // Drops every hook (tests).
    static void Reset() {
        floatConstraint = nullptr;
        tableData = nullptr;
        shopAdTime = nullptr;
    }

private:
    static const TableContext_Data* table() { return tableData ? tableData() : nullptr; }
    template <class T>
    static const T& Empty() {
        static const T empty;
        return empty;
    }
};

}  // namespace glumhop
