#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSession.h"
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

    // The hooks, kept in the game session.
    struct Hooks {
        // A float constant of the gameplay table by name, with the default
        // for an absent key.
        std::function<float(const std::string& name, float defaultValue)> floatConstraint;
        // The loaded gameplay table, or null before it has loaded.
        std::function<const TableContext_Data*()> tableData;
        // The version-check document's "Shop_Ad_Time" seconds, once it is read.
        std::function<std::optional<int>()> shopAdTime;
    };
    static Hooks& hooks() { return GameSession::Current().Get<Hooks>(); }
    static auto& floatConstraint() { return hooks().floatConstraint; }
    static auto& tableData() { return hooks().tableData; }
    static auto& shopAdTime() { return hooks().shopAdTime; }

    static float getFloatConstraint(const std::string& name, float defaultValue) {
        const auto& constraint = floatConstraint();
        return constraint ? constraint(name, defaultValue) : defaultValue;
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
        const auto& seconds = shopAdTime();
        return seconds ? seconds() : std::nullopt;
    }

    // Drops every hook (tests).
    static void Reset() { hooks() = Hooks{}; }

private:
    static const TableContext_Data* table() {
        const auto& data = tableData();
        return data ? data() : nullptr;
    }
    template <class T>
    static const T& Empty() {
        static const T empty;
        return empty;
    }
};

}  // namespace glumhop
