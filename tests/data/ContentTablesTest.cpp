/*
 * Checks the content tables shipped with the game and the validator that judges them. LoadShipped
 * parses the three files through TableReader. The tests then either assert facts on those tables
 * or break a freshly loaded copy and search the validator's findings, joined into one text, for
 * the message they expect. Files under the content folder are only read, as the breaking happens
 * on rows in memory or in a temporary folder. The last test sends constant texts through the
 * reader, the validator and TableManager and expects all three to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "support/TempDir.h"
#include "data/TableManager.h"
#include "data/TableReader.h"
#include "engine/Host.h"
#include "tools/tables/TableValidator.h"

namespace glumhop {
namespace {

// Built from a compile-time source path, so the tests find the tables whatever directory they are
// started from.
const std::filesystem::path kTables = std::filesystem::path(GLUMHOP_SOURCE_DIR) / "content/tables";

// Opened as binary so that the bytes reach the reader unchanged. A file that cannot be opened
// gives an empty string here, not an error, so a wrong path shows up later as a parse failure.
std::string ReadText(std::string_view file) {
    std::ifstream in(kTables / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tables are held by value but their rows through pointers, so copying a Shipped would still
// share the rows with the original.
struct Shipped {
    TableContext_Data data;
    TableContext_Sound sound;
    TableContext_Caption caption;
};

// A fresh copy each time: rows are shared objects, so cases must not share them.
Shipped LoadShipped() {
    // The reader's results carry either a value or an error text. The expectations print that
    // text, because a helper that returns a value cannot use the fatal ASSERT macros.
    auto data = TableReader::ReadData(ReadText(TableValidator::kDataFile));
    auto sound = TableReader::ReadSound(ReadText(TableValidator::kSoundFile));
    auto caption = TableReader::ReadCaption(ReadText(TableValidator::kCaptionFile));
    EXPECT_TRUE(data) << data.error;
    EXPECT_TRUE(sound) << sound.error;
    EXPECT_TRUE(caption) << caption.error;
    // Returns empty tables instead of dereferencing a value that is not there. Callers that take
    // front() or index a list must therefore assert its size first, or a bad file would crash the
    // test after the expectation above has failed.
    if (!data || !sound || !caption) return {};
    return {std::move(*data.value), std::move(*sound.value), std::move(*caption.value)};
}

// One finding per line, and an empty string when there are none. Tests search this text for a part
// of a message, so the position of a finding in the list does not matter to them.
std::string Joined(const std::vector<TableValidator::Finding>& findings) {
    std::string out;
    for (const auto& f : findings) out += f.ToString() + "\n";
    return out;
}

TEST(ContentTables, ShippedTablesPassEveryCheck) {
    const auto findings = TableValidator::ValidateDirectory(kTables);
    EXPECT_TRUE(findings.empty()) << Joined(findings);
}

TEST(ContentTables, FactsTheGameReliesOn) {
    const Shipped t = LoadShipped();
    // front() on an empty list is undefined, so this has to be fatal.
    ASSERT_FALSE(t.data.character_list.empty());
    EXPECT_EQ(t.data.character_list.front()->char_type, CharacterPurchaseType::FREE);

    // Boosts are numbered from 1 in list order and the enumeration has the same numbers: element 0
    // must have idx 1 and a boost_type whose underlying value is 1, up to element 4 with 5.
    ASSERT_EQ(t.data.boost_list.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t.data.boost_list[i]->idx, static_cast<int>(i) + 1);
        EXPECT_EQ(ToUnderlying(t.data.boost_list[i]->boost_type), t.data.boost_list[i]->idx);
    }

    // Several sections may belong to one stage, so the stages are gathered in a set and compared
    // with 1 to 12 afterwards. The speed is checked from row to row in list order: it may stay
    // equal but not drop, and starting from 0 also rules out a negative first value.
    std::set<int> stages;
    float lastSpeed = 0.0f;
    for (const auto& s : t.data.set_foothold_list) {
        stages.insert(s->stage);
        EXPECT_GE(s->camera_speed, lastSpeed) << "stage " << s->stage;
        lastSpeed = s->camera_speed;
    }
    for (int stage = 1; stage <= 12; ++stage) EXPECT_TRUE(stages.count(stage)) << stage;
}

// The tutorial points at the centre lane, then the right lane: row 1 must be
// a centre foothold and row 2 a right one, each in reach of the row below.
TEST(ContentTables, FirstRowsServeTheTutorial) {
    const Shipped t = LoadShipped();
    ASSERT_FALSE(t.data.set_foothold_list.empty());
    const auto& first = *t.data.set_foothold_list.front();
    // Together the two bounds place tiles 1 and 2 inside the first section, so looking at that
    // section's group alone is enough for the rest of the test.
    ASSERT_LE(first.tile_count_min, 1);
    ASSERT_GE(first.tile_count_max, 2) << "rows 1 and 2 come from one section";
    EXPECT_EQ(first.next_fh2_percent, 0) << "no second foothold to distract";
    EXPECT_EQ(first.next_fh3_percent, 0);

    const struct {
        int position;
        SpawnPosition lane;
    } rows[] = {{1, SpawnPosition::CENTER}, {2, SpawnPosition::RIGHT}};
    for (const auto& row : rows) {
        // Counts the rows that the weighted draw could pick. Rows with rarity 0 are not counted,
        // yet they still have to pass the lane, distance and property checks in the loop.
        int drawable = 0;
        for (const auto& m : t.data.foothold_list) {
            if (m->gidx != first.foothold_gidx || m->foothold_num != row.position) continue;
            EXPECT_EQ(m->spawn_pos, row.lane) << "position " << row.position;
            // The allowed distance is 1 to 300: at least 1 keeps the row above the one below it,
            // and 300 is the jump reach the shipped tables give, as the validator cases further
            // down show.
            EXPECT_LE(m->dist_max, 300);
            EXPECT_GE(m->dist_min, 1);
            // Compares by the order of the enumeration: each property up to and including
            // plate_wood6 counts as a plain plank. Inserting a new property before it would widen
            // this check.
            EXPECT_TRUE(m->fh_property <= Property::plate_wood6) << "a plain plank";
            if (m->rarity > 0) ++drawable;
        }
        // Fails both when the position has no rows and when all of its rows have rarity 0.
        EXPECT_GT(drawable, 0) << "position " << row.position;
    }
}

// Each case breaks the shipped tables in one way; the check must name it.
TEST(ContentValidator, ReportsEachKindOfFault) {
    // Each entry has a label for the failure output, an edit on freshly loaded tables and a part
    // of the message that must appear. Entries that address rows by index, group or id depend on
    // the shipped content, so a change to the tables may call for a change here.
    const struct {
        const char* name;
        std::function<void(Shipped&)> breakIt;
        const char* expected;
    } cases[] = {
        {"gap beyond reach", [](Shipped& t) { t.data.foothold_list[0]->dist_max = 301; },
         "foothold_list[0].dist_max: 301 exceeds the jump reach 300"},
        {"row not above", [](Shipped& t) { t.data.foothold_list[0]->dist_min = 0; },
         "foothold_list[0].dist_min"},
        {"reach from the table",
         [](Shipped& t) {
             // Only the reach is lowered and the gaps stay as shipped. The expected text has 150
             // in it, which shows that the validator takes the limit from this constant and not
             // from a fixed 300.
             for (auto& c : t.data.constraint_list)
                 if (c->constraint_name == "character_max_distance") c->const_value = "150";
         },
         "exceeds the jump reach 150"},
        {"undrawable position",
         [](Shipped& t) {
             // The rows stay in the table but cannot be drawn. Setting all matching rows matters,
             // since one left with a positive rarity would keep the position drawable.
             for (auto& m : t.data.foothold_list)
                 if (m->gidx == 1 && m->foothold_num == 2) m->rarity = 0;
         },
         "set_foothold_list[0].foothold_gidx: group 1 has no drawable main foothold at position 2"},
        {"tiles without a section",
         [](Shipped& t) { t.data.set_foothold_list[1]->tile_count_min = 10; },
         "tiles 3 to 9 have no section"},
        {"thorn that cannot be skipped",
         [](Shipped& t) {
             // Turns all the alternatives at this position into thorns, so whichever row is drawn
             // there is a thorn.
             for (auto& m : t.data.foothold_list)
                 if (m->gidx == 2 && m->foothold_num == 3) m->fh_property = Property::plate_thorn;
         },
         "the thorn at group 2 position 3 cannot be jumped over"},
        {"thorn in the way of the next row",
         [](Shipped& t) {
             // The thorn sits at position 2, so it is the row at position 3 that is moved into its
             // lane.
             for (auto& m : t.data.foothold_list)
                 if (m->gidx == 5 && m->foothold_num == 3) m->spawn_pos = SpawnPosition::LEFT;
         },
         "the row after the thorn at group 5 position 2 may be laid in the thorn's lane LEFT"},
        {"section ending on a thorn",
         [](Shipped& t) {
             // Stops one short of the end because the edit also needs the following section.
             for (std::size_t i = 0; i + 1 < t.data.set_foothold_list.size(); ++i)
                 if (t.data.set_foothold_list[i]->foothold_gidx == 6) {
                     // Moves the border between two neighbouring sections down by two tiles on
                     // both sides. Shortening only the first would open a gap, and the case would
                     // then also be about tiles without a section.
                     t.data.set_foothold_list[i]->tile_count_max -= 2;
                     t.data.set_foothold_list[i + 1]->tile_count_min -= 2;
                 }
         },
         "tile_count_max: the section ends on the thorn at group 6 position 2, which cannot be "
         "jumped over"},
        {"thorn beside a thorn",
         [](Shipped& t) { t.data.foothold_list_2nd.back()->fh_property = Property::plate_thorn; },
         "fh_property: a thorn beside the thorn at group 13 position 2 may leave the row after "
         "them no lane"},
        {"unlisted enumeration value",
         [](Shipped& t) { t.data.foothold_list[0]->spawn_pos = static_cast<SpawnPosition>(7); },
         "foothold_list[0].spawn_pos: 7 is not a listed value"},
        {"boost type off its id",
         [](Shipped& t) { t.data.boost_list[2]->boost_type = BoostType::WALLET; },
         "boost_list[2].boost_type: WALLET does not equal idx 3"},
        {"first character not free",
         [](Shipped& t) { t.data.character_list[0]->char_type = CharacterPurchaseType::COIN; },
         "character_list[0].char_type"},
        {"chest of characters only",
         [](Shipped& t) {
             // Character rows keep their probability, so the chest can still be drawn from but has
             // nothing else to give.
             for (auto& g : t.data.gacha_list)
                 if (g->reward_type != GachaRewardType::CHAR) g->probability = 0;
         },
         "gacha_list.probability: no drawable row other than a character"},
        {"missing constant",
         [](Shipped& t) { t.data.constraint_list.erase(t.data.constraint_list.begin()); },
         "constraint_list[\"app_link\"].constraint_name: missing"},
        {"constant of the wrong type",
         [](Shipped& t) { t.data.constraint_list[2]->value_type = ValueType::TYPE_FLOAT; },
         "constraint_list[2].value_type"},
        {"empty translation",
         [](Shipped& t) {
             // Clears one language of one caption. The message names the row by its id and the
             // column by its language.
             for (auto& c : t.caption.caption_all)
                 if (c->caption_id == "warning_0005") c->caption_kr.clear();
         },
         "caption_all[\"warning_0005\"].caption_kr: empty"},
        {"format caption without its value",
         [](Shipped& t) {
             // The text is not empty, so this case reaches the check for the placeholder and not
             // the one for missing translations.
             for (auto& c : t.caption.caption_all)
                 if (c->caption_id == "share_0001") c->caption_fr = "Bravo !";
         },
         "caption_all[\"share_0001\"].caption_fr: lacks {0}"},
        {"missing sound",
         [](Shipped& t) {
             // The row itself remains; without a file path it no longer counts as playable.
             for (auto& s : t.sound.sound_list)
                 if (s->sound_name == "SFX_8") s->file_path.clear();
         },
         "sound_list[\"SFX_8\"].sound_name: no playable row"},
        {"landing sound without a row",
         [](Shipped& t) { t.data.foothold_list[0]->sound_id = "SFX_99"; },
         "foothold_list[0].sound_id"},
        // Hostile values: each outside the range the game's arithmetic holds in.
        {"camera past the character in a frame",
         [](Shipped& t) { t.data.set_foothold_list[3]->camera_speed = 300.0f; },
         "set_foothold_list[3].camera_speed: 300 is outside 0 to 2"},
        {"a reach no jump can use",
         [](Shipped& t) {
             // The gaps of 900 fit within a reach of 5000, so comparing them with the constant
             // alone would find nothing wrong. The constant has to be refused by its own range.
             for (auto& c : t.data.constraint_list)
                 if (c->constraint_name == "character_max_distance") c->const_value = "5000";
             for (auto& m : t.data.foothold_list) m->dist_min = m->dist_max = 900;
         },
         "constraint_list[\"character_max_distance\"].const_value: 5000 is outside 1 to 600"},
        {"gaps a reach of 5000 does not excuse",
         [](Shipped& t) {
             // The same edit as in the case before, with the other finding expected: when the
             // constant is out of range, gaps are measured against the upper bound 600, so 900 is
             // still reported.
             for (auto& c : t.data.constraint_list)
                 if (c->constraint_name == "character_max_distance") c->const_value = "5000";
             for (auto& m : t.data.foothold_list) m->dist_min = m->dist_max = 900;
         },
         "foothold_list[0].dist_max: 900 exceeds the jump reach 600"},
        {"a tile number no climb reaches",
         [](Shipped& t) { t.data.set_foothold_list.back()->tile_count_min = 2147483647; },
         "tile_count_min: 2147483647 is outside 1 to 1000000"},
        {"gaps that overflow a height",
         [](Shipped& t) { t.data.foothold_list[5]->dist_max = 2147483647; },
         "foothold_list[5].dist_max: 2147483647 exceeds the jump reach 300"},
        {"a reach that overflows a height",
         [](Shipped& t) {
             // This is the largest int, so it reads as a number and is refused by the range and
             // not as unreadable text.
             for (auto& c : t.data.constraint_list)
                 if (c->constraint_name == "character_max_distance")
                     c->const_value = "2147483647";
         },
         "2147483647 is outside 1 to 600"},
        {"a sequence position walked for ever",
         [](Shipped& t) { t.data.foothold_list[7]->foothold_num = 2147483647; },
         "foothold_list[7].foothold_num: 2147483647 is outside 1 to 1000"},
        {"a jump without time",
         [](Shipped& t) {
             // Zero is well written, so only the lower bound 0.05 can catch it.
             for (auto& c : t.data.constraint_list)
                 if (c->constraint_name == "jump_speed") c->const_value = "0";
         },
         "constraint_list[\"jump_speed\"].const_value: 0 is outside 0.05 to 2"},
        {"a fire phase under a frame",
         [](Shipped& t) {
             for (auto& c : t.data.constraint_list)
                 if (c->constraint_name == "fire_reverse_time") c->const_value = "0.001";
         },
         "fire_reverse_time\"].const_value: 0.001 is outside"},
        {"a spring past the laid field",
         [](Shipped& t) {
             // Well written as a number, but more than twice the upper bound of 18.
             for (auto& c : t.data.constraint_list)
                 if (c->constraint_name == "spring_pass_count") c->const_value = "40";
         },
         "spring_pass_count\"].const_value: 40 is outside 1 to 18"},
        {"quest unlocking nothing",
         [](Shipped& t) {
             // Only characters with quest_open set are changed, as those are the ones for which
             // the quest id has to name a quest.
             for (auto& c : t.data.character_list)
                 if (c->quest_open) c->quest_id = "no_such_quest";
         },
         "quest_id: \"no_such_quest\" is not a quest"},
    };
    for (const auto& c : cases) {
        // Loaded anew for each case, so an edit made by one cannot hide or cause a finding in the
        // next.
        Shipped t = LoadShipped();
        c.breakIt(t);
        const std::string found = Joined(TableValidator::Validate(t.data, t.sound, t.caption));
        // Other findings may appear beside the expected one, because a single edit can upset more
        // than one rule.
        EXPECT_NE(found.find(c.expected), std::string::npos)
            << c.name << ": expected \"" << c.expected << "\" in\n"
            << found;
    }
}

// Hostile sections the walk over tile numbers once took seconds on: the check
// walks from section to section, whatever the numbers.
TEST(ContentValidator, SectionsFarApartAreCheckedSectionBySection) {
    Shipped t = LoadShipped();
    // The second section now runs up to the largest int and the last one starts there. Stepping
    // through the tile numbers between them would take about two billion steps, and adding 1 to
    // the end would overflow.
    t.data.set_foothold_list[1]->tile_count_max = 2147483647;
    t.data.set_foothold_list.back()->tile_count_min = 2147483647;
    const std::string found = Joined(TableValidator::Validate(t.data, t.sound, t.caption));
    EXPECT_NE(found.find("set_foothold_list[1].tile_count_max: 2147483647 is outside"),
              std::string::npos)
        << found;
    // The stretched section covers the numbers up to the start of the last one, so the bounds are
    // reported but no uncovered tiles are.
    EXPECT_EQ(found.find("have no section"), std::string::npos) << found;
}

TEST(ContentValidator, UnreadableDocumentIsOneFindingNamingIt) {
    const test::TempDir temp;
    const auto& dir = temp.Path();
    // Two documents are copied intact, so a finding can come only from the third, which has a
    // number where a string belongs.
    for (const auto f : {TableValidator::kDataFile, TableValidator::kSoundFile})
        std::filesystem::copy_file(kTables / f, dir / f);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // validator opens the file.
    std::ofstream(dir / TableValidator::kCaptionFile) << R"({"caption_all": [{"caption_id": 5}]})";

    const auto findings = TableValidator::ValidateDirectory(dir);
    // Exactly one finding: a document that cannot be read must not set off further messages about
    // rows that were not loaded.
    ASSERT_EQ(findings.size(), 1u) << Joined(findings);
    EXPECT_EQ(findings[0].document, "DT_QF_Caption_xlsx");
    // One name, one colon: the document is not repeated.
    EXPECT_EQ(findings[0].ToString(),
              "DT_QF_Caption_xlsx: caption_all[0].caption_id: expected a string");

    // The caption file is still broken, so two findings are due now, with the gameplay table
    // first.
    std::filesystem::remove(dir / TableValidator::kDataFile);
    const auto missing = TableValidator::ValidateDirectory(dir);
    ASSERT_EQ(missing.size(), 2u) << Joined(missing);
    EXPECT_EQ(missing[0].ToString(),
              "DT_QF_Datas_xlsx: cannot read " + (dir / TableValidator::kDataFile).string());
}

// The game and the validator read a constant's text with one reader: what the
// validator passes is the value the game uses, and what it reports the game
// cannot use either (it takes 0).
TEST(ContentValidator, ConstantsAreReadAsTheGameReadsThem) {
    // Each text is paired with the value it must read as, or nullopt when it must be refused. The
    // whole text has to be a number, so a leading space, a plus sign or a trailing letter is
    // enough to refuse it. 3e38 is refused although a float can hold it, the largest being about
    // 3.4e38.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"0.35", 0.35f},         {"2", 2.0f},
        {"-1.5", -1.5f},         {"3e38", std::nullopt},
        {"1e39", std::nullopt},  {" 0.35", std::nullopt},
        {"+2", std::nullopt},    {"inf", std::nullopt},
        {"nan", std::nullopt},   {"", std::nullopt},
        {"0.35x", std::nullopt}, {"9999999999999999999999999999999999999999", std::nullopt},
    };
    // 2147483648 is one more than the largest int, and 1.0 is refused because a decimal point is
    // not part of an int.
    const std::pair<const char*, std::optional<int>> ints[] = {
        {"300", 300},
        {"-4", -4},
        {"1.0", std::nullopt},
        {"+3", std::nullopt},
        {" 3", std::nullopt},
        {"2147483648", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
    };
    engine::Host host;
    TableManager* tables = TableManager::Instance();
    // Puts the text into a fresh copy of the shipped tables and tells whether the validator calls
    // it unreadable for its type. A text that reads well but lies out of range is reported in
    // other words, so it does not count here.
    auto findingsWith = [](const char* name, ValueType type, const char* text) {
        Shipped t = LoadShipped();
        for (auto& c : t.data.constraint_list)
            if (c->constraint_name == name) c->const_value = text;
        const std::string found = Joined(TableValidator::Validate(t.data, t.sound, t.caption));
        return found.find("is not a " + std::string(EnumName(type))) != std::string::npos;
    };
    // Builds a single constant row, so the manager can be given a text without going through any
    // file.
    auto row = [](const char* name, ValueType type, const char* text) {
        auto r = std::make_shared<Constraint_Node>();
        r->constraint_name = name;
        r->value_type = type;
        r->const_value = text;
        return r;
    };
    for (const auto& [text, value] : floats) {
        SCOPED_TRACE(std::string("float \"") + text + "\"");
        EXPECT_EQ(TableReader::ReadFloatConstant(text), value);
        EXPECT_EQ(findingsWith("combo_rule", ValueType::TYPE_FLOAT, text), !value.has_value());
        // Overwrites the row of the round before, so the manager's lookup sees the current text.
        tables->constraintsDict["combo_rule"] = row("combo_rule", ValueType::TYPE_FLOAT, text);
        // The three numbers tell the outcomes apart: -7 would mean nothing was written, 4 that the
        // default was taken, and 0 is what an unreadable text must give.
        float got = -7.0f;
        tables->GetConstraints("combo_rule", got, 4.0f);
        EXPECT_EQ(got, value.value_or(0.0f));
    }
    for (const auto& [text, value] : ints) {
        SCOPED_TRACE(std::string("int \"") + text + "\"");
        EXPECT_EQ(TableReader::ReadIntConstant(text), value);
        EXPECT_EQ(findingsWith("revive_price", ValueType::TYPE_INT, text), !value.has_value());
        tables->constraintsDict["revive_price"] = row("revive_price", ValueType::TYPE_INT, text);
        int got = -7;
        tables->GetConstraints("revive_price", got, 100);
        // As with floats, an unreadable int gives 0 and not the default of 100, which is kept for
        // constants that are missing or of another type.
        EXPECT_EQ(got, value.value_or(0));
    }
}

}  // namespace
}  // namespace glumhop
