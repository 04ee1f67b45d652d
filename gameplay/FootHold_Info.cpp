/*
 * Answers property, sound and respawn questions from the record's table row; a record with no row,
 * such as row 0's, gives Invalid, empty text or NONE.
 */
#include "gameplay/FootHold_Info.h"

namespace glumhop {

Property FootHold_Info::GetProperty() const {
    if (firstTableInfo) return firstTableInfo->fh_property;
    if (secondTableInfo) return secondTableInfo->fh_property;
    if (thirdTableInfo) return thirdTableInfo->fh_property;
    return Property::Invalid;
}

// Copies the text, so the result stays valid after the record lets go of its row.
std::string FootHold_Info::GetSoundID() const {
    return std::string(SoundID());
}

std::string_view FootHold_Info::SoundID() const {
    if (firstTableInfo) return firstTableInfo->sound_id;
    if (secondTableInfo) return secondTableInfo->sound_id;
    if (thirdTableInfo) return thirdTableInfo->sound_id;
    return {};
}

RespawnItemType FootHold_Info::GetRespawnItemType() const {
    if (firstTableInfo) return firstTableInfo->respawn_item_type;
    if (secondTableInfo) return secondTableInfo->respawn_item_type;
    if (thirdTableInfo) return thirdTableInfo->respawn_item_type;
    return RespawnItemType::NONE;
}

}  // namespace glumhop
