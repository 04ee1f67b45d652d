/*
 * Feeds short JSON texts to the readers of TableReader and checks either the complete error
 * message or the values of the rows that come out. A reader returns a result that tests true on
 * success, with the table in value and a failure explained in error, so the tests assert on the
 * result before they dereference value. The last test also goes the other way: it fills tables in
 * memory, writes them with ToJson and reads the text back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/TableReader.h"

namespace glumhop {
namespace {

// The readers return different result types, so one table of cases cannot hold them directly.
// These wrappers give them a common signature and return the message by value, because the result
// it came from ends with the call.
std::string DataError(std::string_view text) {
    return TableReader::ReadData(text).error;
}
std::string SoundError(std::string_view text) {
    return TableReader::ReadSound(text).error;
}
std::string CaptionError(std::string_view text) {
    return TableReader::ReadCaption(text).error;
}
std::string ListError(std::string_view text) {
    return TableReader::ReadAssetFileList(text).error;
}

// The text is an owning string because some cases are built at run time; what is printed on a
// mismatch to identify the case.
struct BadDocument {
    const char* what;
    std::function<std::string(std::string_view)> read;
    std::string text;
    std::string error;
};

TEST(TableReaderTest, BadDocumentsFailWholeAndSayWhere) {
    // The brackets balance, so the JSON is well formed and depth is the one reason to refuse it:
    // 70 arrays inside the root object against a limit of 64 levels.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    // A message runs from the document name through list, zero-based row and field to the reason,
    // so a bad row after three good ones is foothold_list[3]. The range cases sit past an edge:
    // 2147483648 is one more than a signed 32-bit integer holds, 4294967296 one more than an
    // unsigned one, and 1e39 exceeds the float maximum of about 3.4e38. The oversized text is only
    // spaces, which is not JSON either, so size must be checked before parsing.
    const BadDocument cases[] = {
        {"root not an object", DataError, "[]", "DT_QF_Datas_xlsx: expected an object at the root"},
        {"list not an array", DataError, R"({"foothold_list": {}})",
         "DT_QF_Datas_xlsx: foothold_list: expected an array"},
        {"row not an object", DataError, R"({"foothold_list": [{}, 5]})",
         "DT_QF_Datas_xlsx: foothold_list[1]: expected an object"},
        {"int as text, after good rows", DataError,
         R"({"constraint_list": [{"constraint_name": "a"}],
             "foothold_list": [{}, {}, {}, {"rarity": "3"}]})",
         "DT_QF_Datas_xlsx: foothold_list[3].rarity: expected an integer"},
        {"int over 32 bits", DataError, R"({"set_foothold_list": [{"stage": 2147483648}]})",
         "DT_QF_Datas_xlsx: set_foothold_list[0].stage: expected a 32-bit integer"},
        {"int as fraction", DataError, R"({"gacha_list": [{"probability": 1.5}]})",
         "DT_QF_Datas_xlsx: gacha_list[0].probability: expected an integer"},
        {"float as text", DataError, R"({"set_foothold_list": [{"camera_speed": "fast"}]})",
         "DT_QF_Datas_xlsx: set_foothold_list[0].camera_speed: expected a number"},
        {"float over single precision", DataError,
         R"({"set_foothold_list": [{"camera_speed": 1e39}]})",
         "DT_QF_Datas_xlsx: set_foothold_list[0].camera_speed: expected a single-precision "
         "number"},
        {"bool as number", DataError, R"({"character_list": [{"quest_open": 1}]})",
         "DT_QF_Datas_xlsx: character_list[0].quest_open: expected a boolean"},
        {"string as number", DataError, R"({"constraint_list": [{"const_value": 5}]})",
         "DT_QF_Datas_xlsx: constraint_list[0].const_value: expected a string"},
        {"unknown enum name", DataError, R"({"foothold_list_2nd": [{"spawn_pos": "MIDDLE"}]})",
         "DT_QF_Datas_xlsx: foothold_list_2nd[0].spawn_pos: expected an integer or a value "
         "name, got \"MIDDLE\""},
        {"enum as fraction", DataError, R"({"foothold_list_3rd": [{"fh_property": 1.5}]})",
         "DT_QF_Datas_xlsx: foothold_list_3rd[0].fh_property: expected an integer or a value "
         "name"},
        {"too deep", DataError, R"({"extra": )" + deep + "}",
         "DT_QF_Datas_xlsx: nests deeper than 64 levels"},
        {"too large", DataError, std::string(TableReader::kMaxBytes + 1, ' '),
         "DT_QF_Datas_xlsx: document of 16777217 bytes is over the 16777216 byte limit"},
        {"sound row", SoundError, R"({"sound_list": [{"loop": "yes"}]})",
         "DT_QF_Sound_xlsx: sound_list[0].loop: expected a boolean"},
        {"caption row", CaptionError, R"({"caption_all": [{"caption_en": ["a"]}]})",
         "DT_QF_Caption_xlsx: caption_all[0].caption_en: expected a string"},
        {"negative version", ListError, R"({"datatable": [{"version": -1}]})",
         "AssetFileList: datatable[0].version: expected an unsigned 32-bit integer"},
        {"version over 32 bits", ListError, R"({"datatable": [{"version": 4294967296}]})",
         "AssetFileList: datatable[0].version: expected an unsigned 32-bit integer"},
    };
    // Comparing the whole message pins both the place and the reason. A failed expectation does
    // not end the loop, so one run reports all the cases that differ.
    for (const auto& c : cases) {
        EXPECT_EQ(c.read(c.text), c.error) << c.what;
    }
}

// Spreadsheets may write a whole number as 1.0: it is that integer. A
// fraction or a number out of the field's range is still refused.
TEST(TableReaderTest, WholeNumbersWithAFractionPartReadAsIntegers) {
    const auto data = TableReader::ReadData(
        R"({"foothold_list": [{"rarity": 3.0, "dist_max": -2.0, "spawn_pos": 2.0}]})");
    ASSERT_TRUE(data) << data.error;
    EXPECT_EQ(data.value->foothold_list[0]->rarity, 3);
    EXPECT_EQ(data.value->foothold_list[0]->dist_max, -2);
    EXPECT_EQ(data.value->foothold_list[0]->spawn_pos, SpawnPosition::CENTER);
    const auto list = TableReader::ReadAssetFileList(R"({"datatable": [{"version": 7.0}]})");
    ASSERT_TRUE(list) << list.error;
    EXPECT_EQ(list.value->datatable[0]->version, 7u);

    // The message tells two refusals apart: 1.5 is no integer at all, while 3e9 is whole but above
    // 2147483647 and gets the range message. For the enumeration, 0.5 is refused rather than cut
    // down to 0.
    const std::pair<std::string, std::string> refused[] = {
        {R"({"foothold_list": [{"rarity": 1.5}]})",
         "DT_QF_Datas_xlsx: foothold_list[0].rarity: expected an integer"},
        {R"({"foothold_list": [{"rarity": 3e9}]})",
         "DT_QF_Datas_xlsx: foothold_list[0].rarity: expected a 32-bit integer"},
        {R"({"foothold_list": [{"rarity": -3e9}]})",
         "DT_QF_Datas_xlsx: foothold_list[0].rarity: expected a 32-bit integer"},
        {R"({"foothold_list": [{"spawn_pos": 0.5}]})",
         "DT_QF_Datas_xlsx: foothold_list[0].spawn_pos: expected an integer or a value name"},
    };
    for (const auto& [text, error] : refused) EXPECT_EQ(DataError(text), error) << text;
    EXPECT_EQ(ListError(R"({"datatable": [{"version": -1.0}]})"),
              "AssetFileList: datatable[0].version: expected an unsigned 32-bit integer");
}

TEST(TableReaderTest, TextThatIsNotJsonFailsNamingTheDocument) {
    const auto result = TableReader::ReadCaption(R"({"caption_all": [)");
    EXPECT_FALSE(result);
    // Just the start is compared because the rest is the parser's own wording. The next check
    // makes sure that the parser's bracketed exception tag does not reach the message.
    EXPECT_TRUE(result.error.starts_with("DT_QF_Caption_xlsx: not JSON: ")) << result.error;
    EXPECT_EQ(result.error.find("[json.exception"), std::string::npos) << result.error;
}

TEST(TableReaderTest, EnumerationByNameReadsLikeItsNumber) {
    // Both documents describe the same rows, first by name and then by number: plate_brokenwood is
    // 7, MAGNET 3, CENTER 2, LEFT 2 as a move_dir, and GACHA 4 as a char_type.
    const auto byName = TableReader::ReadData(R"({"foothold_list": [{
        "fh_property": "plate_brokenwood", "respawn_item_type": "MAGNET",
        "spawn_pos": "CENTER", "move_dir": "LEFT"}],
        "character_list": [{"char_type": "GACHA"}]})");
    const auto byNumber = TableReader::ReadData(R"({"foothold_list": [{
        "fh_property": 7, "respawn_item_type": 3, "spawn_pos": 2, "move_dir": 2}],
        "character_list": [{"char_type": 4}]})");
    ASSERT_TRUE(byName) << byName.error;
    ASSERT_TRUE(byNumber) << byNumber.error;
    const FootHold_Node& a = *byName.value->foothold_list.at(0);
    const FootHold_Node& b = *byNumber.value->foothold_list.at(0);
    // The comparison with the enumerator is needed because a and b would also agree if both had
    // fallen back to the same default.
    EXPECT_EQ(a.fh_property, Property::plate_brokenwood);
    EXPECT_EQ(a.fh_property, b.fh_property);
    EXPECT_EQ(a.respawn_item_type, b.respawn_item_type);
    EXPECT_EQ(a.spawn_pos, b.spawn_pos);
    EXPECT_EQ(a.move_dir, b.move_dir);
    EXPECT_EQ(byName.value->character_list.at(0)->char_type, CharacterPurchaseType::GACHA);
    EXPECT_EQ(byNumber.value->character_list.at(0)->char_type, CharacterPurchaseType::GACHA);
}

TEST(TableReaderTest, UnknownMembersAreIgnoredAndMissingOnesTakeDefaults) {
    // The reader has to tolerate unknown members at the root and inside a row, a null string, a
    // whole number for a float, and enumeration numbers such as -1 and 99.
    const auto result = TableReader::ReadData(R"({
        "some_future_list": [1, "x", {"deep": [true]}],
        "foothold_list": [{"index": 5, "comment": {"any": "thing"}, "fh_property": -1,
                           "dist_max": 30, "sound_id": null}],
        "set_foothold_list": [{"camera_speed": 3}],
        "character_list": [{"char_atlas_name": 99}]})");
    ASSERT_TRUE(result) << result.error;
    const TableContext_Data& t = *result.value;
    const FootHold_Node& row = *t.foothold_list.at(0);
    EXPECT_EQ(row.index, 5);
    EXPECT_EQ(row.fh_property, Property::Invalid);
    EXPECT_EQ(row.dist_max, 30);
    // rarity and spawn_pos do not occur in the row, so they show the defaults, 0 and LEFT.
    EXPECT_EQ(row.rarity, 0);
    EXPECT_EQ(row.spawn_pos, SpawnPosition::LEFT);
    // A null counts as a missing member and gives the empty default, whereas a number in a string
    // field is refused.
    EXPECT_EQ(row.sound_id, "");
    // Integers are accepted for floats; integers outside an enumeration are kept.
    EXPECT_EQ(t.set_foothold_list.at(0)->camera_speed, 3.0f);
    EXPECT_EQ(ToUnderlying(t.character_list.at(0)->char_atlas_name), 99);
    EXPECT_TRUE(t.constraint_list.empty());
    EXPECT_TRUE(t.foothold_list_2nd.empty());
    EXPECT_TRUE(t.gacha_list.empty());

    // An object without members is the smallest valid document; the root must still be an object,
    // since [] is refused.
    const auto empty = TableReader::ReadSound("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.value->sound_list.empty());
}

TEST(TableReaderTest, WrittenDocumentsReadBackTheSame) {
    TableContext_Data data;
    data.constraint_list.push_back(std::make_shared<Constraint_Node>(
        Constraint_Node{"jump_speed", ValueType::TYPE_FLOAT, "0.2"}));
    data.set_foothold_list.push_back(
        std::make_shared<SetFootHold_Node>(SetFootHold_Node{2, 11, 20, 3, 40, 10, 0.2f}));
    auto fh = std::make_shared<FootHold_Node>();
    fh->index = 7;
    fh->foothold_num = 4;
    fh->rarity = 3;
    fh->dist_min = -5;
    fh->fh_property = Property::plate_spring;
    fh->spawn_pos = SpawnPosition::CENTER;
    fh->move_speed = 1.5f;
    fh->sound_id = "SFX_8";
    data.foothold_list.push_back(fh);
    auto third = std::make_shared<ThirdFootHold_Node>();
    third->index = 9;
    third->spawn_pos = SpawnPosition::RIGHT;
    // With no name to write, 17 has to go out as a number; an unknown name would be refused when
    // read back.
    third->respawn_item_type = static_cast<RespawnItemType>(17);  // not a listed value
    data.foothold_list_3rd.push_back(third);
    data.character_list.push_back(std::make_shared<Character_Node>(
        Character_Node{3, "char_03", AtlasName::Character1, "bear", CharacterPurchaseType::ADS, 5,
                       "null", true, "q_1"}));
    data.gacha_list.push_back(
        std::make_shared<Gacha_Node>(Gacha_Node{1, GachaRewardType::CHAR, 3, 0, 25}));

    const std::string text = TableReader::ToJson(data);
    const auto back = TableReader::ReadData(text);
    ASSERT_TRUE(back) << back.error;
    // Equal text compares all written fields at once, but a field that ToJson left out would be
    // missing from both texts unnoticed. The single checks below cover that for the fields they
    // name.
    EXPECT_EQ(TableReader::ToJson(*back.value), text);
    // Exact equality is intended: the digits written for 0.2f must lead back to the same
    // single-precision value.
    EXPECT_EQ(back.value->set_foothold_list.at(0)->camera_speed, 0.2f);
    EXPECT_EQ(back.value->foothold_list.at(0)->fh_property, Property::plate_spring);
    EXPECT_EQ(back.value->foothold_list.at(0)->dist_min, -5);
    EXPECT_EQ(ToUnderlying(back.value->foothold_list_3rd.at(0)->respawn_item_type), 17);
    EXPECT_EQ(back.value->character_list.at(0)->quest_id, "q_1");
    EXPECT_TRUE(back.value->character_list.at(0)->quest_open);
    EXPECT_EQ(back.value->gacha_list.at(0)->probability, 25);
    // Enumerations are written by name where they have one.
    EXPECT_NE(text.find("\"plate_spring\""), std::string::npos);

    TableContext_Sound sound;
    sound.sound_list.push_back(std::make_shared<TableContext_Sound::Node>(TableContext_Sound::Node{
        4, "SFX", "SFX_8", "jump", "-", "jump_b", "Sound/", 0.7f, true, 0.5f, 2.0f}));
    const auto soundBack = TableReader::ReadSound(TableReader::ToJson(sound));
    ASSERT_TRUE(soundBack) << soundBack.error;
    EXPECT_EQ(TableReader::ToJson(*soundBack.value), TableReader::ToJson(sound));
    EXPECT_EQ(soundBack.value->sound_list.at(0)->sound_size, 0.7f);

    TableContext_Caption caption;
    caption.caption_all.push_back(std::make_shared<Caption_Node>(
        Caption_Node{"lobby_0001", "Play", "플레이", "Jogar", "Jugar", "Jouer"}));
    const auto captionBack = TableReader::ReadCaption(TableReader::ToJson(caption));
    ASSERT_TRUE(captionBack) << captionBack.error;
    // The Korean caption checks that text outside ASCII survives both writing and reading.
    EXPECT_EQ(captionBack.value->caption_all.at(0)->caption_kr, "플레이");
    EXPECT_EQ(captionBack.value->caption_all.at(0)->caption_fr, "Jouer");

    AssetFileListContext list;
    // 4000000000 is above the signed 32-bit maximum of 2147483647 but within the unsigned one of
    // 4294967295, so it would not survive a pass through a signed 32-bit integer.
    list.datatable.push_back(
        std::make_shared<AssetFileInfo>(AssetFileInfo{4000000000u, "datatables", "tables.bundle"}));
    const auto listBack = TableReader::ReadAssetFileList(TableReader::ToJson(list));
    ASSERT_TRUE(listBack) << listBack.error;
    EXPECT_EQ(listBack.value->datatable.at(0)->version, 4000000000u);
    EXPECT_EQ(listBack.value->datatable.at(0)->uri, "tables.bundle");
}

}  // namespace
}  // namespace glumhop
