/*
 * Builds a record from its five sections and points four of them back at it, so that one can reach
 * another, as a character purchase reaches the coin total.
 */
#include "data/UserData.h"

#include <utility>

namespace glumhop {

UserData::UserData(const TableContext_Data* table)
    : commonInfo(table),
      characterInfo(table),
      achievementInfo(table),
      questInfo(table),
      currencyInfo(table) {
    Bind();
}

UserData::UserData(const UserData& o)
    : commonInfo(o.commonInfo),
      characterInfo(o.characterInfo),
      achievementInfo(o.achievementInfo),
      questInfo(o.questInfo),
      currencyInfo(o.currencyInfo) {
    Bind();
}

// achievementInfo is copied, since its copy constructor makes a token for the new address.
UserData::UserData(UserData&& o)
    : commonInfo(std::move(o.commonInfo)),
      characterInfo(std::move(o.characterInfo)),
      achievementInfo(o.achievementInfo),
      questInfo(std::move(o.questInfo)),
      currencyInfo(std::move(o.currencyInfo)) {
    Bind();
}

void UserData::Bind() {
    commonInfo.link_.owner = this;
    characterInfo.link_.owner = this;
    questInfo.link_.owner = this;
    currencyInfo.link_.owner = this;
}

}  // namespace glumhop
