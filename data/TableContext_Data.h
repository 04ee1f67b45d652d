/*
 * Holds the gameplay table in memory as plain rows, one struct to a kind of row and one vector to
 * a list. TableManager moves a freshly read table into place as a whole, then looks rows up by
 * name, index or group. The structs check nothing themselves: TableBounds tests ranges before a
 * table is accepted. Because rows are handed out by shared pointer, a change made through one
 * pointer is seen by every other holder.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/SharedEnums.h"
#include "data/TableEnums.h"

namespace glumhop {

// Rows of the gameplay table. Field names are the documents' member names.
// Loaded rows are shared: lookups hand out the row itself.

struct Constraint_Node {
    // Rows may repeat a name; lookups use the first one.
    std::string constraint_name;
    ValueType value_type = ValueType::TYPE_INT;
    // Kept as text and converted at each lookup. value_type decides which GetConstraints overload
    // accepts it; the others answer with the caller's default.
    std::string const_value;
};

// One section of the climb: the tile numbers it covers, its stage, camera
// speed and foothold group.
struct SetFootHold_Node {
    int stage = 0;
    // Both ends must lie within 1 to TableBounds::kMaxTile for the table to load.
    int tile_count_min = 0;
    int tile_count_max = 0;
    int foothold_gidx = 0;
    int next_fh2_percent = 0;
    int next_fh3_percent = 0;
    float camera_speed = 0.0f;
};

struct FootHold_Node {
    int index = 0;
    int gidx = 0;
    // Position in the group's sequence, from 1 to TableBounds::kMaxPosition.
    int foothold_num = 0;
    int rarity = 0;
    // Gap limits, from 0 to the jump reach: with a reach of 300, a dist_max of 301 gets the table
    // refused.
    int dist_min = 0;
    int dist_max = 0;
    Property fh_property = Property::plate_wood1;
    RespawnItemType respawn_item_type = RespawnItemType::NONE;
    SpawnPosition spawn_pos = SpawnPosition::LEFT;
    Direction move_dir = Direction::NONE;
    float move_speed = 0.0f;
    std::string sound_id;
};

struct SecondFootHold_Node {
    int index = 0;
    int gidx = 0;
    int rarity = 0;
    Property fh_property = Property::plate_wood1;
    RespawnItemType respawn_item_type = RespawnItemType::NONE;
    SpawnPosition spawn_pos = SpawnPosition::LEFT;
    Direction move_dir = Direction::NONE;
    float move_speed = 0.0f;
    std::string sound_id;
};

// A type of its own, so that a second-foothold row cannot be passed where a third one is expected,
// although the fields are the same.
struct ThirdFootHold_Node : SecondFootHold_Node {};

struct GameOver_Node {
    int stage_id = 0;
    std::string animation_id;
    int animation_probability = 0;
};

struct Character_Node {
    // Key of TableManager::GetCharacterList, which returns the first row carrying it.
    int idx = 0;
    std::string char_caption;
    AtlasName char_atlas_name = AtlasName::Character1;
    std::string char_image_type;
    CharacterPurchaseType char_type = CharacterPurchaseType::FREE;
    int char_price = 0;
    std::string url_link;  // "null" means none
    bool quest_open = false;
    std::string quest_id;
};

struct Achievement_Node {
    int idx = 0;
    GroupType ach_group = GroupType::LEADERBOARD;
    UserActionType ach_type = UserActionType::GSCORE;
    int ach_count = 0;
    std::string ios_code;
    std::string android_code;
};

struct Quest_Node {
    int idx = 0;
    std::string quest_id;
    std::string quest_caption;
    UserActionType quest_type = UserActionType::GSCORE;
    int quest_count = 0;
    QuestRewardType reward_type = QuestRewardType::COIN;
    int reward_value = 0;
};

struct Boost_Node {
    int idx = 0;
    std::string boost_caption;
    std::string boost_resource;
    // Needs an explicit default: BoostType has no enumerator for 0.
    BoostType boost_type = BoostType::JETPACK;
};

struct Currency_Node {
    int idx = 0;
    int coin_value = 0;
    PurchaseType purchase_type = PurchaseType::ADS;
    int purchase_value = 0;
};

struct Gacha_Node {
    int idx = 0;
    GachaRewardType reward_type = GachaRewardType::BOOST;
    int reward_id = 0;
    int reward_count = 0;
    int probability = 0;
};

// The gameplay table (document DT_QF_Datas_xlsx). Rows are held by shared
// pointer so a lookup returns the row itself.
struct TableContext_Data {
    // Order matters here, since the first row of a name wins, and violation messages give a row of
    // the other lists by its place, such as "[3]".
    std::vector<std::shared_ptr<Constraint_Node>> constraint_list;
    std::vector<std::shared_ptr<SetFootHold_Node>> set_foothold_list;
    std::vector<std::shared_ptr<FootHold_Node>> foothold_list;
    std::vector<std::shared_ptr<SecondFootHold_Node>> foothold_list_2nd;
    std::vector<std::shared_ptr<ThirdFootHold_Node>> foothold_list_3rd;
    std::vector<std::shared_ptr<GameOver_Node>> gameover_list;
    std::vector<std::shared_ptr<Character_Node>> character_list;
    std::vector<std::shared_ptr<Achievement_Node>> achievement_list;
    std::vector<std::shared_ptr<Quest_Node>> quest_list;
    std::vector<std::shared_ptr<Boost_Node>> boost_list;
    std::vector<std::shared_ptr<Currency_Node>> currency_list;
    std::vector<std::shared_ptr<Gacha_Node>> gacha_list;
};

}  // namespace glumhop
