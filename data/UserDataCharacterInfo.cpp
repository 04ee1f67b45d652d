/*
 * Tracks which characters the player owns and which one is in use. A purchase settles the payment
 * and then follows the same path as a free grant: add to the owned list, announce, select.
 */
#include <algorithm>

#include "core/QXUtil.h"
#include "data/UserData.h"

namespace glumhop {

// The first FREE row in table order is owned and selected; with none, the list stays empty and
// currentCharacter stays 0.
UserData::CharacterInfo::CharacterInfo(const TableContext_Data* table) {
    if (!table) return;
    for (const auto& row : table->character_list) {
        if (row && row->char_type == CharacterPurchaseType::FREE) {
            currentCharacter = row->idx;
            ownedCharacterList.push_back(row->idx);
            break;
        }
    }
}

bool UserData::CharacterInfo::HasCharacter(int index) const {
    return std::find(ownedCharacterList.begin(), ownedCharacterList.end(), index) !=
           ownedCharacterList.end();
}

void UserData::CharacterInfo::ChangeCharacter(int index) {
    if (!HasCharacter(index)) return;
    currentCharacter = index;
    QXUtil::Send<GameEventType::Update_CharacterIndex>(currentCharacter);
}

// Ownership is checked before payment, so buying twice charges once. A COIN price of 300 calls
// UpdateCoin(-300); a type outside the four cases is neither charged nor granted.
void UserData::CharacterInfo::PurchasedCharacter(const Character_Node& data) {
    if (HasCharacter(data.idx)) return;
    switch (data.char_type) {
        case CharacterPurchaseType::COIN:
            // The caller has checked the balance.
            if (link_.owner) link_.owner->commonInfo.UpdateCoin(-data.char_price);
            break;
        case CharacterPurchaseType::FREE:
        case CharacterPurchaseType::ADS:
        case CharacterPurchaseType::GACHA:
            break;
        default:
            return;
    }
    GrantCharacter(data);
}

void UserData::CharacterInfo::GrantCharacter(const Character_Node& data) {
    if (HasCharacter(data.idx)) return;
    // Must come before ChangeCharacter, which ignores an index that is not in this list.
    ownedCharacterList.push_back(data.idx);
    QXUtil::Send<GameEventType::Purchased_Character>(data.idx);
    ChangeCharacter(data.idx);
}

int UserData::CharacterInfo::GetWatchCount(int index) const {
    auto it = watchingAds.find(index);
    return it == watchingAds.end() ? 0 : it->second;
}

void UserData::CharacterInfo::UpdateAds(int index) {
    // An absent index starts at 0, so the first view stores 1.
    ++watchingAds[index];
    QXUtil::Send<GameEventType::Watch_Ads_Character_Complete>();
}

bool UserData::CharacterInfo::IsMovedLink(int index) const {
    auto it = movedLink.find(index);
    return it != movedLink.end() && it->second;
}

void UserData::CharacterInfo::UpdateURL(int index) {
    // A stored "not yet" becomes "visited" too.
    movedLink[index] = true;
    QXUtil::Send<GameEventType::Update_Character_Move_Url>();
}

}  // namespace glumhop
