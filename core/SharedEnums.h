/*
 * Defines the enums the game shares, each followed by a table that pairs its values with their
 * text. The text is working data as well as a label: QXUtil builds template paths, preference
 * keys, tag checks and sprite names from it, so renaming a value can break the link to a resource
 * or a saved entry. An enum and its table are separate lists kept in step by hand, and a new value
 * needs a line in both. Several enums share names or look parallel but number them differently, so
 * convert between them by explicit mapping, not by casting.
 */
#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace glumhop {

// The loadable object templates, in-game objects and screens; the names are
// the templates' resource names.
enum class TemplateName : std::int32_t {
    // The numbers come in blocks: 0 to 9 for items and in-game objects, 100 to 114 for screens,
    // and 2000 upwards for the title and the service windows. The gaps mean a value cannot serve
    // as an index into a packed array.
    Item_Character = 0,
    Item_Foothold = 1,
    Item_CharacterList = 2,
    InGameEffect_Homing_Coin = 3,
    InGameUI_NextRound = 4,
    InGameUI_DeathScene = 5,
    InGameUI_Pause = 6,
    InGameUI_Main = 7,
    InGameUI_Tutorial = 8,
    InGameUI_ViewAds = 9,
    UI_Main = 100,
    UI_Config = 101,
    UI_Shop = 102,
    UI_GameQuit = 103,
    UI_Quest = 104,
    UI_Currency = 105,
    UI_CloudAlarm = 106,
    UI_RateAPP = 107,
    UI_GameOver = 108,
    UI_ChestOdds = 109,
    UI_AlertMessage = 110,
    UI_Credit = 111,
    UI_Cloud = 112,
    UI_Intro = 113,
    UI_Controls = 114,
    UI_Title = 2000,
    // The play-games service's own windows, above every screen of the game.
    UI_PlayGamesBoard = 2001,
    UI_PlayGamesSignIn = 2002,
    UI_PlayGamesToast = 2003,
};

// A specialisation has to be declared before anything uses the table for this enum, which is why
// each one directly follows its enum.
template <>
struct EnumTable<TemplateName> {
    // A static constexpr member is implicitly inline, so the header can be included in many source
    // files without duplicate definitions. GetTemplate_Path puts "Templates/" before this text:
    // UI_Shop becomes "Templates/UI_Shop".
    static constexpr EnumEntry<TemplateName> entries[] = {
        {TemplateName::Item_Character, "Item_Character"},
        {TemplateName::Item_Foothold, "Item_Foothold"},
        {TemplateName::Item_CharacterList, "Item_CharacterList"},
        {TemplateName::InGameEffect_Homing_Coin, "InGameEffect_Homing_Coin"},
        {TemplateName::InGameUI_NextRound, "InGameUI_NextRound"},
        {TemplateName::InGameUI_DeathScene, "InGameUI_DeathScene"},
        {TemplateName::InGameUI_Pause, "InGameUI_Pause"},
        {TemplateName::InGameUI_Main, "InGameUI_Main"},
        {TemplateName::InGameUI_Tutorial, "InGameUI_Tutorial"},
        {TemplateName::InGameUI_ViewAds, "InGameUI_ViewAds"},
        {TemplateName::UI_Main, "UI_Main"},
        {TemplateName::UI_Config, "UI_Config"},
        {TemplateName::UI_Shop, "UI_Shop"},
        {TemplateName::UI_GameQuit, "UI_GameQuit"},
        {TemplateName::UI_Quest, "UI_Quest"},
        {TemplateName::UI_Currency, "UI_Currency"},
        {TemplateName::UI_CloudAlarm, "UI_CloudAlarm"},
        {TemplateName::UI_RateAPP, "UI_RateAPP"},
        {TemplateName::UI_GameOver, "UI_GameOver"},
        {TemplateName::UI_ChestOdds, "UI_ChestOdds"},
        {TemplateName::UI_AlertMessage, "UI_AlertMessage"},
        {TemplateName::UI_Credit, "UI_Credit"},
        {TemplateName::UI_Cloud, "UI_Cloud"},
        {TemplateName::UI_Intro, "UI_Intro"},
        {TemplateName::UI_Controls, "UI_Controls"},
        {TemplateName::UI_Title, "UI_Title"},
        {TemplateName::UI_PlayGamesBoard, "UI_PlayGamesBoard"},
        {TemplateName::UI_PlayGamesSignIn, "UI_PlayGamesSignIn"},
        {TemplateName::UI_PlayGamesToast, "UI_PlayGamesToast"},
    };
};

// Keys of the preference store; the stored key is the name.
enum class PrefsKey : std::int32_t {
    // QXUtil stores under the name, not the number. Renaming a key therefore leaves a player's
    // saved entry behind under the old name, and the next Prefs_Get stores the default under the
    // new one.
    BGM_Status = 0,
    SFX_Status = 1,
    UserData = 2,
    AppRate = 3,
    KeyBindings = 4,
    MasterVolume = 5,
    ReducedMotion = 6,
    TextSize = 7,
    ColourBlindLook = 8,
};

template <>
struct EnumTable<PrefsKey> {
    // This text is what reaches the store as the key, so an entry already in use by players should
    // keep its spelling.
    static constexpr EnumEntry<PrefsKey> entries[] = {
        {PrefsKey::BGM_Status, "BGM_Status"},
        {PrefsKey::SFX_Status, "SFX_Status"},
        {PrefsKey::UserData, "UserData"},
        {PrefsKey::AppRate, "AppRate"},
        {PrefsKey::KeyBindings, "KeyBindings"},
        {PrefsKey::MasterVolume, "MasterVolume"},
        {PrefsKey::ReducedMotion, "ReducedMotion"},
        {PrefsKey::TextSize, "TextSize"},
        {PrefsKey::ColourBlindLook, "ColourBlindLook"},
    };
};

// Why the character died.
enum class DeadType : std::int32_t {
    // Not interchangeable with TagNames::DeadZone: the text is the same, but the number is 0 here
    // and 1 there.
    DeadZone = 0,
    HittheThorn = 1,
    HittheFire = 2,
    ThrowtheBrokenWood = 3,
    ThrowtheSign = 4,
};

template <>
struct EnumTable<DeadType> {
    static constexpr EnumEntry<DeadType> entries[] = {
        {DeadType::DeadZone, "DeadZone"},
        {DeadType::HittheThorn, "HittheThorn"},
        {DeadType::HittheFire, "HittheFire"},
        {DeadType::ThrowtheBrokenWood, "ThrowtheBrokenWood"},
        {DeadType::ThrowtheSign, "ThrowtheSign"},
    };
};

// Collider tags; a collider's tag string is the name.
enum class TagNames : std::int32_t {
    // CompareTag checks the tag of the collider's node against the name, so the number plays no
    // part in the match. Renaming a value means changing the tag on the scene's nodes as well.
    GameManager = 0,
    DeadZone = 1,
    NextRoundTrigger = 2,
    Character = 3,
    Foothold = 4,
    Magnet_Collider = 5,
};

template <>
struct EnumTable<TagNames> {
    static constexpr EnumEntry<TagNames> entries[] = {
        {TagNames::GameManager, "GameManager"},
        {TagNames::DeadZone, "DeadZone"},
        {TagNames::NextRoundTrigger, "NextRoundTrigger"},
        {TagNames::Character, "Character"},
        {TagNames::Foothold, "Foothold"},
        {TagNames::Magnet_Collider, "Magnet_Collider"},
    };
};

// The three lanes, left to right.
enum class TouchPosition : std::int32_t {
    // Values rise by one per lane, so a difference is a distance in lanes: Right minus Left is 2 -
    // 0 = 2.
    Left = 0,
    Center = 1,
    Right = 2,
};

template <>
struct EnumTable<TouchPosition> {
    static constexpr EnumEntry<TouchPosition> entries[] = {
        {TouchPosition::Left, "Left"},
        {TouchPosition::Center, "Center"},
        {TouchPosition::Right, "Right"},
    };
};

// The character's pose set.
enum class CharacterActionType : std::int32_t {
    IDLE = 0,
    // The jumps run centre, left, right, unlike the lanes of TouchPosition, which run left,
    // centre, right. Adding 1 to a lane would give the wrong pose: Left, 0, would become 1,
    // JUMP_CENTER.
    JUMP_CENTER = 1,
    JUMP_LEFT = 2,
    JUMP_RIGHT = 3,
    FALL = 4,
};

template <>
struct EnumTable<CharacterActionType> {
    static constexpr EnumEntry<CharacterActionType> entries[] = {
        {CharacterActionType::IDLE, "IDLE"},
        {CharacterActionType::JUMP_CENTER, "JUMP_CENTER"},
        {CharacterActionType::JUMP_LEFT, "JUMP_LEFT"},
        {CharacterActionType::JUMP_RIGHT, "JUMP_RIGHT"},
        {CharacterActionType::FALL, "FALL"},
    };
};

// Suffixes of a character's sprite names.
enum class CharacterSpriteName : std::int32_t {
    // Numbered apart from CharacterActionType: Fall is 0 here, while FALL is 4 there.
    Fall = 0,
    Idle_1 = 1,
    Idle_2 = 2,
    Jump = 3,
    Foot_Idle = 4,
    Foot_Jump_C = 5,
    Foot_Jump_L = 6,
    Foot_Jump_R = 7,
};

template <>
struct EnumTable<CharacterSpriteName> {
    // ToCharacterSpriteName joins the image type and this text with an underscore, so "Hero" with
    // Foot_Jump_L gives "Hero_Foot_Jump_L". As suffixes contain underscores too, cutting a sprite
    // name at its last one does not recover the suffix.
    static constexpr EnumEntry<CharacterSpriteName> entries[] = {
        {CharacterSpriteName::Fall, "Fall"},
        {CharacterSpriteName::Idle_1, "Idle_1"},
        {CharacterSpriteName::Idle_2, "Idle_2"},
        {CharacterSpriteName::Jump, "Jump"},
        {CharacterSpriteName::Foot_Idle, "Foot_Idle"},
        {CharacterSpriteName::Foot_Jump_C, "Foot_Jump_C"},
        {CharacterSpriteName::Foot_Jump_L, "Foot_Jump_L"},
        {CharacterSpriteName::Foot_Jump_R, "Foot_Jump_R"},
    };
};

// Sprite atlases; an atlas's name is the value's name.
enum class AtlasName : std::int32_t {
    // The number in the name is one more than the value: Character1 is 0 and Character12 is 11.
    Character1 = 0,
    Character2 = 1,
    Character3 = 2,
    Character4 = 3,
    Character5 = 4,
    Character6 = 5,
    Character7 = 6,
    Character8 = 7,
    Character9 = 8,
    Character10 = 9,
    Character11 = 10,
    Character12 = 11,
    // Follows the last character directly, so there is no free value for a thirteenth one next to
    // the others. Continuing the "number minus one" pattern would give it 12, which is taken here.
    Common = 12,
    Foothold = 13,
};

template <>
struct EnumTable<AtlasName> {
    static constexpr EnumEntry<AtlasName> entries[] = {
        {AtlasName::Character1, "Character1"},   {AtlasName::Character2, "Character2"},
        {AtlasName::Character3, "Character3"},   {AtlasName::Character4, "Character4"},
        {AtlasName::Character5, "Character5"},   {AtlasName::Character6, "Character6"},
        {AtlasName::Character7, "Character7"},   {AtlasName::Character8, "Character8"},
        {AtlasName::Character9, "Character9"},   {AtlasName::Character10, "Character10"},
        {AtlasName::Character11, "Character11"}, {AtlasName::Character12, "Character12"},
        {AtlasName::Common, "Common"},           {AtlasName::Foothold, "Foothold"},
    };
};

// Player actions that quests and achievements count.
enum class UserActionType : std::int32_t {
    // Numbered from 0 without gaps, in the same order as the table below.
    GSCORE = 0,
    GCOIN = 1,
    ASCORE = 2,
    ACOIN = 3,
    STAGE = 4,
    CHAR = 5,
    PLAY = 6,
    BOOST = 7,
    REVIVE = 8,
    SNS = 9,
};

template <>
struct EnumTable<UserActionType> {
    static constexpr EnumEntry<UserActionType> entries[] = {
        {UserActionType::GSCORE, "GSCORE"}, {UserActionType::GCOIN, "GCOIN"},
        {UserActionType::ASCORE, "ASCORE"}, {UserActionType::ACOIN, "ACOIN"},
        {UserActionType::STAGE, "STAGE"},   {UserActionType::CHAR, "CHAR"},
        {UserActionType::PLAY, "PLAY"},     {UserActionType::BOOST, "BOOST"},
        {UserActionType::REVIVE, "REVIVE"}, {UserActionType::SNS, "SNS"},
    };
};

// Screen aspect classes.
enum class ResolutionType : std::int32_t {
    // The value CurrentResolution returns when no source is installed. A new aspect class also
    // needs a case in QXUtil::GetScreenHeight, which otherwise returns 0 for it.
    resolution_9v16 = 0,
    resolution_3v4 = 1,
    resolution_10v16 = 2,
    // The last underscore stands for a decimal point: 9 to 18.5, or 1480 units at a width of 720.
    // The values do not follow screen height, as this one comes before the shorter 9v18, so
    // comparing them with < says nothing about shape.
    resolution_9v18_5 = 3,
    resolution_9v18 = 4,
    resolution_9v19_5 = 5,
};

template <>
struct EnumTable<ResolutionType> {
    static constexpr EnumEntry<ResolutionType> entries[] = {
        {ResolutionType::resolution_9v16, "resolution_9v16"},
        {ResolutionType::resolution_3v4, "resolution_3v4"},
        {ResolutionType::resolution_10v16, "resolution_10v16"},
        {ResolutionType::resolution_9v18_5, "resolution_9v18_5"},
        {ResolutionType::resolution_9v18, "resolution_9v18"},
        {ResolutionType::resolution_9v19_5, "resolution_9v19_5"},
    };
};

// Which version-check service to ask.
enum class ProjectType : std::int32_t {
    // Being 0, this is what a value-initialised ProjectType selects.
    Dev = 0,
    Real = 1,
};

template <>
struct EnumTable<ProjectType> {
    static constexpr EnumEntry<ProjectType> entries[] = {
        {ProjectType::Dev, "Dev"},
        {ProjectType::Real, "Real"},
    };
};

// The three data tables; a table's asset name is the value's name.
enum class DataTableList : std::int32_t {
    // The _xlsx ending is part of the name, with an underscore instead of a dot, and the table
    // below keeps it.
    DT_QF_Datas_xlsx = 0,
    DT_QF_Sound_xlsx = 1,
    DT_QF_Caption_xlsx = 2,
};

template <>
struct EnumTable<DataTableList> {
    static constexpr EnumEntry<DataTableList> entries[] = {
        {DataTableList::DT_QF_Datas_xlsx, "DT_QF_Datas_xlsx"},
        {DataTableList::DT_QF_Sound_xlsx, "DT_QF_Sound_xlsx"},
        {DataTableList::DT_QF_Caption_xlsx, "DT_QF_Caption_xlsx"},
    };
};

// How the character leaves a foothold, as Auto_Jump carries it.
enum class JumpType : std::int32_t { Normal = 0, Jetpack = 1, Spring = 2, Trampoline = 3 };

template <>
struct EnumTable<JumpType> {
    // Normal is 0, so a zeroed argument means an ordinary jump. Jetpack is 1 here but 2 in
    // RespawnItemType, so a pickup cannot be cast to a jump.
    static constexpr EnumEntry<JumpType> entries[] = {
        {JumpType::Normal, "Normal"},
        {JumpType::Jetpack, "Jetpack"},
        {JumpType::Spring, "Spring"},
        {JumpType::Trampoline, "Trampoline"},
    };
};

// The pickup placed on a foothold (a table column and an event argument).
enum class RespawnItemType : std::int32_t {
    // Zero means no pickup, which makes a value-initialised field an empty foothold.
    NONE = 0,
    COIN = 1,
    JETPACK = 2,
    MAGNET = 3,
};

template <>
struct EnumTable<RespawnItemType> {
    // Upper case, unlike the JumpType table: "JETPACK" here and "Jetpack" there are different
    // strings in an exact comparison.
    static constexpr EnumEntry<RespawnItemType> entries[] = {
        {RespawnItemType::NONE, "NONE"},
        {RespawnItemType::COIN, "COIN"},
        {RespawnItemType::JETPACK, "JETPACK"},
        {RespawnItemType::MAGNET, "MAGNET"},
    };
};

}  // namespace glumhop
