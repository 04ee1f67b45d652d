/*
 * Loads three content tables and gathers what is wrong with them as a list of findings, carrying
 * on after a problem so that one run can show many. ValidateDirectory reads the files and passes
 * them to Validate, which can also be called directly on tables already in memory. Validate builds
 * a short-lived validator whose constructor indexes the captions, the playable sounds and the jump
 * reach; the checks then share those indexes and append to one findings list. Their order matters
 * in one place: the character and quest checks queue the captions their rows name, and the caption
 * check, run last, works through that queue.
 */
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnumNames.h"
#include "data/TableBounds.h"
#include "data/TableContext_Caption.h"
#include "data/TableContext_Data.h"
#include "data/TableContext_Sound.h"
#include "data/TableReader.h"
#include "tools/tables/UsedKeys.h"

namespace glumhop {

// Checks that the three table documents hold what the game expects of them:
// that every row the climb can ask for exists and can be reached, that every
// key the game looks up is there, and that enumerations hold listed values.
// Kept in a header so the content tests run the same checks as the tool.
class TableValidator {
public:
    // Holds its own strings, so a finding stays valid after the tables and the validator are gone.
    struct Finding {
        std::string document;
        std::string list;
        std::string row;  // "[3]" for a row index, "[\"key\"]" for a missing key
        std::string field;
        std::string message;

        // "DT_QF_Datas_xlsx: foothold_list[0].dist_max: ...", or
        // "DT_QF_Datas_xlsx: ..." for a finding about the whole document.
        std::string ToString() const {
            // An empty part simply drops out: a list without row or field gives "DT_QF_Datas_xlsx:
            // quest_list: no quests".
            std::string where = list + row;
            if (!field.empty()) where += "." + field;
            return document + ": " + (where.empty() ? "" : where + ": ") + message;
        }
    };

    // File names of the three documents inside a table folder.
    static constexpr std::string_view kDataFile = "DT_QF_Datas.xlsx.json";
    static constexpr std::string_view kSoundFile = "DT_QF_Sound.xlsx.json";
    static constexpr std::string_view kCaptionFile = "DT_QF_Caption.xlsx.json";

    // Reads the three documents of `dir` and checks them; a document that
    // cannot be read is one finding and its checks are skipped.
    static std::vector<Finding> ValidateDirectory(const std::filesystem::path& dir) {
        std::vector<Finding> out;
        // Each Load reports its own failure and the next one still runs, so three unreadable files
        // give three findings at once.
        auto data = Load(dir, kDataFile, TableReader::kDataDocument, &TableReader::ReadData, out);
        auto sound =
            Load(dir, kSoundFile, TableReader::kSoundDocument, &TableReader::ReadSound, out);
        auto caption =
            Load(dir, kCaptionFile, TableReader::kCaptionDocument, &TableReader::ReadCaption, out);
        // The checks look across documents, for example from a foothold to its sound or from a
        // quest to its caption. With one table unreadable none of them run, as its absence would
        // show up as a flood of missing keys.
        if (data && sound && caption) {
            auto more = Validate(*data, *sound, *caption);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    // Rows in the lists must not be null, because the checks dereference them directly. Findings
    // come back in the order of the calls below.
    static std::vector<Finding> Validate(const TableContext_Data& data,
                                         const TableContext_Sound& sound,
                                         const TableContext_Caption& caption) {
        TableValidator v(data, sound, caption);
        v.CheckBounds();
        v.CheckConstraints();
        v.CheckSections();
        v.CheckFootholds();
        v.CheckCharacters();
        v.CheckAchievements();
        v.CheckQuests();
        v.CheckBoosts();
        v.CheckCurrency();
        v.CheckGacha();
        v.CheckGameOver();
        v.CheckSounds();
        v.CheckCaptions();
        // findings_ is a member of a local object, not a local itself, so a plain return would
        // copy the list.
        return std::move(v.findings_);
    }

private:
    static constexpr std::string_view kData = TableReader::kDataDocument;
    static constexpr std::string_view kSound = TableReader::kSoundDocument;
    static constexpr std::string_view kCaption = TableReader::kCaptionDocument;

    // Only references are stored, so the three tables must outlive the validator; Validate keeps
    // it for the length of one call.
    TableValidator(const TableContext_Data& data, const TableContext_Sound& sound,
                   const TableContext_Caption& caption)
        : data_(data), sound_(sound), caption_(caption) {
        for (const auto& row : caption_.caption_all)
            if (row) captions_.emplace(row->caption_id, row.get());  // the first row of an id wins
        // A sound counts as playable here when it has a real name and a file_path. The file_name
        // is not looked at: CheckSounds reports that separately, so such a row still satisfies the
        // keys that ask for it.
        for (const auto& row : sound_.sound_list)
            if (row && !row->sound_name.empty() && row->sound_name != "-" &&
                !row->file_path.empty())
                sounds_.insert(row->sound_name);
        // Reads data_, which the initialiser list has already bound, and replaces the default
        // given at the member.
        reach_ = JumpReach();
    }

    // One loader serves all three documents: the reader passed in decides the table type. Each
    // path that returns nothing has added exactly one finding first, so the caller needs no
    // message of its own.
    template <class T>
    static std::optional<T> Load(const std::filesystem::path& dir, std::string_view file,
                                 std::string_view document,
                                 TableReadResult<T> (*reader)(std::string_view),
                                 std::vector<Finding>& out) {
        const auto path = dir / file;
        // With the error code, a missing or unreadable file becomes a finding instead of an
        // exception.
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        if (ec) {
            out.push_back({std::string(document), "", "", "", "cannot read " + path.string()});
            return std::nullopt;
        }
        // Tested on the size on disk, before anything is read, so an oversized file is never
        // pulled into memory. A file of exactly kMaxBytes passes.
        if (size > TableReader::kMaxBytes) {
            out.push_back(
                {std::string(document), "", "", "",
                 fmt::format("{} bytes is over the {} byte limit", size, TableReader::kMaxBytes)});
            return std::nullopt;
        }
        // Binary mode keeps line ends as they are, so the reader sees the same bytes the size was
        // taken from.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The reader sees a view of a temporary string that is gone after this statement, so the
        // result it returns has to own its text.
        auto result = reader(text.str());
        if (!result) {
            // The reader's reason already starts with the document's name.
            std::string_view why = result.error;
            if (why.starts_with(document) && why.substr(document.size()).starts_with(": "))
                why.remove_prefix(document.size() + 2);
            out.push_back({std::string(document), "", "", "", std::string(why)});
            return std::nullopt;
        }
        // Moves the table out of the reader's result, which ends here anyway, rather than copying
        // all its rows.
        return std::move(*result.value);
    }

    static std::string At(std::size_t i) { return fmt::format("[{}]", i); }
    // Caption findings use this form even when the row exists, because captions are found by id
    // and not by index.
    static std::string Key(std::string_view k) { return fmt::format("[\"{}\"]", k); }

    // The checks of table contents report through here; Load builds its findings itself. The views
    // are copied into strings, so callers may pass short-lived text.
    void Add(std::string_view doc, std::string_view list, std::string row, std::string_view field,
             std::string message) {
        findings_.push_back({std::string(doc), std::string(list), std::move(row),
                             std::string(field), std::move(message)});
    }

    // Reports a value outside the enumeration but does not stop the caller, which goes on to test
    // the same row. The document is fixed to kData, so this suits only lists of that table. The
    // cast to long long makes the message show a number even if the enumeration is stored in a
    // char-sized type.
    template <class E>
    void CheckEnum(std::string_view list, std::size_t i, std::string_view field, E value) {
        if (!IsEnumValue<E>(static_cast<std::int64_t>(ToUnderlying(value))))
            Add(kData, list, At(i), field,
                fmt::format("{} is not a listed value",
                            static_cast<long long>(ToUnderlying(value))));
    }

    // As the game reads it, held to the highest jump the game's arithmetic
    // allows: a larger value is reported by the bounds, and no gap beyond
    // the bound counts as reachable.
    int JumpReach() const { return TableBounds::Reach(data_); }

    // The numeric limits live in TableBounds and are only passed on here. CheckFootholds leaves
    // out positions beyond them and relies on this check to report those rows.
    void CheckBounds() {
        for (const auto& v : TableBounds::Check(data_))
            Add(kData, v.list, v.row, v.field, v.message);
    }

    // --- constants ---------------------------------------------------------

    void CheckConstraints() {
        // Maps a name to the first row that carries it; emplace leaves an existing entry alone, so
        // a later duplicate is not the one judged below. That matches the lookup in FairnessCheck,
        // where the first row wins too.
        std::map<std::string, std::size_t> first;
        for (std::size_t i = 0; i < data_.constraint_list.size(); ++i) {
            const auto& row = *data_.constraint_list[i];
            CheckEnum("constraint_list", i, "value_type", row.value_type);
            first.emplace(row.constraint_name, i);
        }
        // The branches exclude one another, so a key yields at most one finding: missing, wrong
        // type or unreadable value, in that order.
        for (const auto& key : UsedKeys::kConstraints) {
            const auto it = first.find(std::string(key.name));
            if (it == first.end()) {
                Add(kData, "constraint_list", Key(key.name), "constraint_name", "missing");
                continue;
            }
            const auto& row = *data_.constraint_list[it->second];
            // The type is tested before the text because a row of another type is not parsed at
            // all: FairnessCheck, for one, then falls back to its default, and the number in the
            // table has no effect.
            if (row.value_type != key.type) {
                Add(kData, "constraint_list", At(it->second), "value_type",
                    fmt::format("\"{}\" is read as {}", key.name, EnumName(key.type)));
            } else if (!ParsesAs(row.const_value, key.type)) {
                Add(kData, "constraint_list", At(it->second), "const_value",
                    fmt::format("\"{}\" is not a {}", row.const_value, EnumName(key.type)));
            }
        }
    }

    // With the game's own reader, so what passes here is what the game uses.
    static bool ParsesAs(const std::string& s, ValueType type) {
        if (type == ValueType::TYPE_INT) return TableReader::ReadIntConstant(s).has_value();
        if (type == ValueType::TYPE_FLOAT) return TableReader::ReadFloatConstant(s).has_value();
        // Types other than integer and float accept any text.
        return true;
    }

    // --- the climb ---------------------------------------------------------

    // The section the game applies to a tile number.
    const SetFootHold_Node* SectionFor(int tile) const {
        const auto& list = data_.set_foothold_list;
        if (list.empty()) return nullptr;
        if (tile >= list.back()->tile_count_min) return list.back().get();
        for (const auto& row : list)
            if (row->tile_count_min <= tile && tile <= row->tile_count_max) return row.get();
        return nullptr;
    }

    void CheckSections() {
        const auto& list = data_.set_foothold_list;
        // Returns early because the gap search below reads the last row.
        if (list.empty()) {
            Add(kData, "set_foothold_list", "", "", "no climb sections");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& row = *list[i];
            // A section turned round like this holds no tile at all, as no number is both at least
            // the minimum and at most the maximum.
            if (row.tile_count_min > row.tile_count_max)
                Add(kData, "set_foothold_list", At(i), "tile_count_max",
                    fmt::format("{} is below tile_count_min {}", row.tile_count_max,
                                row.tile_count_min));
            if (row.stage < 1) Add(kData, "set_foothold_list", At(i), "stage", "must be 1 or more");
            if (row.camera_speed == 0.0f)
                Add(kData, "set_foothold_list", At(i), "camera_speed",
                    "must be positive: a still camera never ends a run");
            if (row.next_fh2_percent > 100)
                Add(kData, "set_foothold_list", At(i), "next_fh2_percent", "over 100");
            if (row.next_fh3_percent > 100)
                Add(kData, "set_foothold_list", At(i), "next_fh3_percent", "over 100");
        }
        // Every tile below the open-ended last section must fall in some
        // section: walked from section end to section start, not tile by tile.
        const long long last = list.back()->tile_count_min;
        long long tile = 1;
        // With sections 1-10, 15-20 and a last one from 21: tile 1 leads to 11, which no section
        // holds; the next start is 15, so "tiles 11 to 14" is reported and the walk goes on at 15,
        // then 21, where it ends. Each round moves `tile` forward, so the loop finishes, and a gap
        // gives one finding however wide it is.
        while (tile < last) {
            long long next = -1;  // the first tile after the section holding `tile`
            long long start = last;  // the first covered tile above `tile`
            // The whole list is scanned each time, so sections may overlap or stand out of order.
            // Of several that hold `tile`, the one reaching furthest decides the next step.
            for (const auto& row : list) {
                if (row->tile_count_min <= tile && tile <= row->tile_count_max)
                    next = std::max(next, static_cast<long long>(row->tile_count_max) + 1);
                else if (row->tile_count_min > tile)
                    start = std::min(start, static_cast<long long>(row->tile_count_min));
            }
            if (next > tile) {
                tile = next;
                continue;
            }
            // If no section starts between `tile` and the last one, `start` still equals `last`,
            // and the gap runs up to the tile before it.
            Add(kData, "set_foothold_list", "", "tile_count_min",
                fmt::format("tiles {} to {} have no section", tile, start - 1));
            tile = start;
        }
    }

    // What the rows sharing one group and one foothold_num add up to. The lanes and the thorn flag
    // describe what may be drawn, not what will be, so the checks built on them judge the worst
    // case.
    struct Position {
        std::vector<std::size_t> rows;  // indices into foothold_list
        // True once one row has a rarity above 0; a position with rows but no such row is reported
        // like a missing one.
        bool drawable = false;
        bool thorn = false;
        std::set<SpawnPosition> lanes;       // of the drawable rows
        std::set<SpawnPosition> thornLanes;  // of the drawable thorns
        // The largest dist_max among the rows here, including those with a rarity of 0 or less.
        int maxGap = 0;
    };

    // The positions a group's sequence serves, in order, as the table lookup
    // steps through them starting from position 1.
    static std::vector<int> ServedPositions(const std::map<int, Position>& positions) {
        // Never returns an empty list: a group without rows serves position 1, which callers then
        // report as undrawable, and CheckSectionEnds can divide by the size.
        if (positions.empty()) return {1};
        const int lo = positions.begin()->first;
        const int hi = positions.rbegin()->first;
        std::vector<int> served;
        int p = 1;
        // Positions 1 to 3 give 1, 2, 3 and stop when 1 comes round again. Numbers with no rows
        // are served as well: a group holding 2 and 4 gives 1, 2, 3, 4, and positions 1 and 3 are
        // then found missing. A group with a single position gives only 1, whatever its number is.
        for (;;) {
            if (p < lo || lo == hi || p > hi) p = 1;
            // The first repeat ends the walk, since the step depends on `p` alone and the sequence
            // would only go round again.
            if (std::find(served.begin(), served.end(), p) != served.end()) break;
            served.push_back(p);
            p = hi < p + 1 ? 1 : p + 1;
        }
        return served;
    }

    void CheckFootholds() {
        // Group number, then position within the group. It is filled in one pass over the main
        // rows, and the checks on thorns and section ends read it afterwards.
        std::map<int, std::map<int, Position>> groups;
        for (std::size_t i = 0; i < data_.foothold_list.size(); ++i) {
            const auto& row = *data_.foothold_list[i];
            CheckEnum("foothold_list", i, "fh_property", row.fh_property);
            if (row.fh_property == Property::Invalid)
                Add(kData, "foothold_list", At(i), "fh_property", "Invalid is not a foothold kind");
            CheckEnum("foothold_list", i, "respawn_item_type", row.respawn_item_type);
            CheckEnum("foothold_list", i, "spawn_pos", row.spawn_pos);
            CheckEnum("foothold_list", i, "move_dir", row.move_dir);
            CheckLandingSound("foothold_list", i, row.sound_id);
            // Zero or less would put a row level with the one below it, or beneath it.
            if (row.dist_min < 1)
                Add(kData, "foothold_list", At(i), "dist_min",
                    "a row must stand above the one below it");
            if (row.dist_min > row.dist_max)
                Add(kData, "foothold_list", At(i), "dist_max",
                    fmt::format("{} is below dist_min {}", row.dist_max, row.dist_min));
            // A position outside the bounds is reported there; walking a
            // sequence up to it would take for ever.
            if (row.foothold_num < 1 || row.foothold_num > TableBounds::kMaxPosition) continue;
            auto& pos = groups[row.gidx][row.foothold_num];
            pos.rows.push_back(i);
            // A row with a rarity of 0 or less adds no lane and no thorn, because it cannot be
            // drawn.
            if (row.rarity > 0) {
                pos.drawable = true;
                // One drawable thorn is enough: a position offering a plain foothold and a thorn
                // counts as a thorn, because either may come up.
                pos.thorn = pos.thorn || row.fh_property == Property::plate_thorn;
                pos.lanes.insert(row.spawn_pos);
                if (row.fh_property == Property::plate_thorn) pos.thornLanes.insert(row.spawn_pos);
            }
            pos.maxGap = std::max(pos.maxGap, row.dist_max);
        }
        // The second and third footholds of a row get value checks only; their thorns come in
        // later through ExtraThorn.
        CheckExtra("foothold_list_2nd", data_.foothold_list_2nd);
        CheckExtra("foothold_list_3rd", data_.foothold_list_3rd);

        // Several sections may use one group. It is judged once, and findings about missing
        // positions point at the first section that uses it.
        std::set<int> checked;
        for (std::size_t i = 0; i < data_.set_foothold_list.size(); ++i) {
            const int g = data_.set_foothold_list[i]->foothold_gidx;
            if (!checked.insert(g).second) continue;
            // A group with no rows gets an empty entry here. It then serves position 1 alone, so
            // the finding reads "no drawable main foothold at position 1".
            const auto& positions = groups[g];
            const auto served = ServedPositions(positions);
            for (std::size_t k = 0; k < served.size(); ++k) {
                const int p = served[k];
                const auto it = positions.find(p);
                if (it == positions.end() || !it->second.drawable) {
                    Add(kData, "set_foothold_list", At(i), "foothold_gidx",
                        fmt::format("group {} has no drawable main foothold at position {}", g, p));
                    continue;
                }
                if (!it->second.thorn) continue;
                // A thorn has to be jumped over: the row after it must be safe
                // and within reach of the row below the thorn.
                const std::size_t at = it->second.rows.front();
                // Past the last position comes either position 1 again or another section's group.
                // The pair cannot be judged from here, so a thorn in this place is reported
                // outright; this also covers a group that is a single thorn.
                if (k + 1 == served.size()) {
                    Add(kData, "foothold_list", At(at), "fh_property",
                        fmt::format("a thorn ends group {}; the next row is unknown", g));
                    continue;
                }
                const auto next = positions.find(served[k + 1]);
                if (next == positions.end()) continue;  // reported as undrawable above
                if (next->second.thorn) {
                    Add(kData, "foothold_list", At(at), "fh_property",
                        fmt::format("group {} has thorns at positions {} and {} in a row", g, p,
                                    served[k + 1]));
                    continue;
                }
                // Compares what may be drawn: a thorn possible in lanes A and B before a row
                // possible in B and C is reported for B, even though many draws would keep them
                // apart. The tests from here on do not exclude one another, so one thorn can give
                // several findings.
                if (const auto lane = FirstShared(it->second.thornLanes, next->second.lanes))
                    // A tap goes to the lowest foothold of its lane: the
                    // thorn would stand in the way.
                    Add(kData, "foothold_list", At(at), "spawn_pos",
                        fmt::format("the row after the thorn at group {} position {} may be laid "
                                    "in the thorn's lane {}, behind it",
                                    g, p, EnumName(*lane)));
                // Both gaps are taken at their largest, as the jump must span from the row below
                // the thorn to the row above it. With a reach of 300, gaps of 150 and 150 pass,
                // while 160 and 150 make 310 and are reported. The sum is in long long so that two
                // large table values cannot overflow.
                if (static_cast<long long>(it->second.maxGap) + next->second.maxGap > reach_)
                    Add(kData, "foothold_list", At(at), "dist_max",
                        fmt::format("the thorn at group {} position {} cannot be jumped over: "
                                    "gaps up to {} and {} exceed the jump reach {}",
                                    g, p, it->second.maxGap, next->second.maxGap, reach_));
                // A thorn beside a thorn leaves a single lane for the row after.
                if (const auto extra = ExtraThorn(g))
                    Add(kData, extra->first, At(extra->second), "fh_property",
                        fmt::format("a thorn beside the thorn at group {} position {} may leave "
                                    "the row after them no lane",
                                    g, p));
            }
        }
        // Comes after the loop over the main rows, because it reads the same groups.
        CheckSectionEnds(groups);
    }

    // The first drawable thorn among a group's second and third footholds.
    std::optional<std::pair<std::string_view, std::size_t>> ExtraThorn(int group) const {
        // A generic lambda, so that it works on both lists even if their row types differ. It
        // tells which row to name, not how many there are: the first match is enough.
        const auto find = [group](const auto& rows) -> std::optional<std::size_t> {
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i]->gidx == group && rows[i]->rarity > 0 &&
                    rows[i]->fh_property == Property::plate_thorn)
                    return i;
            return std::nullopt;
        };
        // The second list is searched first; a thorn in the third is named only when the second
        // has none for this group.
        if (const auto i = find(data_.foothold_list_2nd))
            return std::make_pair(std::string_view("foothold_list_2nd"), *i);
        if (const auto i = find(data_.foothold_list_3rd))
            return std::make_pair(std::string_view("foothold_list_3rd"), *i);
        return std::nullopt;
    }

    // A section's last row is followed by the next section's first, at
    // position 1 of another group: a thorn there must still be jumped over.
    void CheckSectionEnds(std::map<int, std::map<int, Position>>& groups) {
        // Pairs each section with the one after it in the list, so the last section, which has no
        // end, is never judged.
        const auto& list = data_.set_foothold_list;
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            const auto& s = *list[i];
            const auto& next = *list[i + 1];
            // A group carried on from the section before, or into the next,
            // does not start over; those ends are not judged here.
            if (next.foothold_gidx == s.foothold_gidx) continue;
            if (i > 0 && list[i - 1]->foothold_gidx == s.foothold_gidx) continue;
            if (s.tile_count_max < s.tile_count_min) continue;  // reported above
            const auto& positions = groups[s.foothold_gidx];
            const auto served = ServedPositions(positions);
            // Counted in long long because the difference of two int tile numbers plus one may not
            // fit an int.
            const long long rows = static_cast<long long>(s.tile_count_max) - s.tile_count_min + 1;
            // The section starts its group at the first served position and goes round. With
            // positions 1, 2, 3, tiles 1-10 make ten rows, and (10 - 1) % 3 = 0 gives position 1;
            // tiles 1-9 give 8 % 3 = 2, which is position 3.
            const int p = served[static_cast<std::size_t>((rows - 1) % static_cast<long long>(
                                                                        served.size()))];
            const auto thorn = positions.find(p);
            if (thorn == positions.end() || !thorn->second.thorn) continue;
            const auto& after = groups[next.foothold_gidx];
            // The next section uses another group, so its sequence begins at position 1.
            const auto first = after.find(1);
            if (first == after.end()) continue;  // reported as undrawable
            // The same limit as within a group, but the lane is looked at only when the reach
            // suffices, so a section end gives at most one finding.
            if (static_cast<long long>(thorn->second.maxGap) + first->second.maxGap > reach_)
                Add(kData, "set_foothold_list", At(i), "tile_count_max",
                    fmt::format("the section ends on the thorn at group {} position {}, which "
                                "cannot be jumped over: gaps up to {} and {} (the next "
                                "section's first row) exceed the jump reach {}",
                                s.foothold_gidx, p, thorn->second.maxGap, first->second.maxGap,
                                reach_));
            else if (const auto lane = FirstShared(thorn->second.thornLanes, first->second.lanes))
                Add(kData, "set_foothold_list", At(i), "tile_count_max",
                    fmt::format("the section ends on the thorn at group {} position {}; the next "
                                "section's first row may be laid in the thorn's lane {}",
                                s.foothold_gidx, p, EnumName(*lane)));
        }
    }

    // A set is walked in ascending order, so the lowest shared lane is named and the message stays
    // the same from run to run.
    static std::optional<SpawnPosition> FirstShared(const std::set<SpawnPosition>& a,
                                                    const std::set<SpawnPosition>& b) {
        for (SpawnPosition lane : a)
            if (b.count(lane)) return lane;
        return std::nullopt;
    }

    // A template because the two extra lists may have different row types. Distances and positions
    // are not tested here, only the values and the landing sound.
    template <class Row>
    void CheckExtra(std::string_view list, const std::vector<std::shared_ptr<Row>>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& row = *rows[i];
            CheckEnum(list, i, "fh_property", row.fh_property);
            if (row.fh_property == Property::Invalid)
                Add(kData, list, At(i), "fh_property", "Invalid is not a foothold kind");
            CheckEnum(list, i, "respawn_item_type", row.respawn_item_type);
            CheckEnum(list, i, "spawn_pos", row.spawn_pos);
            CheckEnum(list, i, "move_dir", row.move_dir);
            CheckLandingSound(list, i, row.sound_id);
        }
    }

    // An empty id or "-" means that no sound is named. Any other id must be in sounds_, so one
    // whose row lacks a file_path is reported as well.
    void CheckLandingSound(std::string_view list, std::size_t i, const std::string& id) {
        if (!id.empty() && id != "-" && !sounds_.count(id))
            Add(kData, list, At(i), "sound_id", fmt::format("\"{}\" has no sound row", id));
    }

    // --- collections -------------------------------------------------------

    bool HasCharacter(int idx) const {
        // Compares the idx column, not the place in the list, so rewards keep working when rows
        // are moved.
        return std::any_of(data_.character_list.begin(), data_.character_list.end(),
                           [&](const auto& c) { return c->idx == idx; });
    }
    bool HasBoost(int idx) const {
        return std::any_of(data_.boost_list.begin(), data_.boost_list.end(),
                           [&](const auto& b) { return b->idx == idx; });
    }

    void CheckCharacters() {
        const auto& list = data_.character_list;
        // Returns here because the next test reads the first row.
        if (list.empty()) {
            Add(kData, "character_list", "", "", "no characters");
            return;
        }
        if (list.front()->char_type != CharacterPurchaseType::FREE)
            Add(kData, "character_list", At(0), "char_type", "the first character must be FREE");
        std::set<int> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& row = *list[i];
            // The first row with an idx passes; each later one with the same idx is reported.
            if (!seen.insert(row.idx).second)
                Add(kData, "character_list", At(i), "idx",
                    fmt::format("{} is used twice", row.idx));
            CheckEnum("character_list", i, "char_atlas_name", row.char_atlas_name);
            // Goes by the numeric order of AtlasName: whatever has a higher value than Character12
            // is refused. An atlas for a further character needs this limit raised, or a value
            // below it.
            if (ToUnderlying(row.char_atlas_name) > ToUnderlying(AtlasName::Character12))
                Add(kData, "character_list", At(i), "char_atlas_name", "not a character atlas");
            CheckEnum("character_list", i, "char_type", row.char_type);
            if (row.char_image_type.empty())
                Add(kData, "character_list", At(i), "char_image_type", "empty");
            // The price is judged only for characters bought with coins or adverts; for the other
            // types a negative number passes.
            if ((row.char_type == CharacterPurchaseType::COIN ||
                 row.char_type == CharacterPurchaseType::ADS) &&
                row.char_price < 0)
                Add(kData, "character_list", At(i), "char_price", "negative");
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. The word "null" stands for no link; an empty text is reported.
            if (row.url_link != "null" && row.url_link.rfind("https://", 0) != 0)
                Add(kData, "character_list", At(i), "url_link",
                    "must be \"null\" or an https link");
            // The quest_id counts only when quest_open is set, so other rows may hold any text
            // there.
            if (row.quest_open &&
                std::none_of(data_.quest_list.begin(), data_.quest_list.end(),
                             [&](const auto& q) { return q->quest_id == row.quest_id; }))
                Add(kData, "character_list", At(i), "quest_id",
                    fmt::format("\"{}\" is not a quest", row.quest_id));
            // Queued for CheckCaptions, so that a missing caption can be reported with the row
            // that names it. The final false means the text needs no {0}.
            tableCaptions_.push_back(
                {"character_list", i, "char_caption", row.char_caption, false});
        }
    }

    void CheckAchievements() {
        bool board = false;
        for (std::size_t i = 0; i < data_.achievement_list.size(); ++i) {
            const auto& row = *data_.achievement_list[i];
            CheckEnum("achievement_list", i, "ach_group", row.ach_group);
            CheckEnum("achievement_list", i, "ach_type", row.ach_type);
            if (row.android_code.empty())
                Add(kData, "achievement_list", At(i), "android_code", "empty");
            if (row.ach_group == GroupType::LEADERBOARD) board = true;
            // Only achievements need a count; a leaderboard row may leave it at 0.
            if (row.ach_group == GroupType::ACHIEVEMENT && row.ach_count < 1)
                Add(kData, "achievement_list", At(i), "ach_count", "must be 1 or more");
        }
        if (!board) Add(kData, "achievement_list", "", "ach_group", "no LEADERBOARD row");
    }

    void CheckQuests() {
        const auto& list = data_.quest_list;
        if (list.empty()) Add(kData, "quest_list", "", "", "no quests");
        std::set<std::string> ids;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& row = *list[i];
            // Equal numbers are reported too. Each row is compared only with the one before it:
            // for 1, 5, 3, 4 only the row with 3 is named.
            if (i > 0 && row.idx <= list[i - 1]->idx)
                Add(kData, "quest_list", At(i), "idx", "quests must come in ascending idx");
            // An empty id is caught before the insert, so it is never remembered as used.
            if (row.quest_id.empty() || !ids.insert(row.quest_id).second)
                Add(kData, "quest_list", At(i), "quest_id", "empty or used twice");
            CheckEnum("quest_list", i, "quest_type", row.quest_type);
            CheckEnum("quest_list", i, "reward_type", row.reward_type);
            if (row.quest_count < 1)
                Add(kData, "quest_list", At(i), "quest_count", "must be 1 or more");
            // What reward_value means depends on reward_type: the idx of a character, the idx of a
            // boost item or a number of coins. Each type therefore has its own test.
            if (row.reward_type == QuestRewardType::CHARACTER && !HasCharacter(row.reward_value))
                Add(kData, "quest_list", At(i), "reward_value",
                    fmt::format("character {} does not exist", row.reward_value));
            if (row.reward_type == QuestRewardType::ITEM && !HasBoost(row.reward_value))
                Add(kData, "quest_list", At(i), "reward_value",
                    fmt::format("boost item {} does not exist", row.reward_value));
            if (row.reward_type == QuestRewardType::COIN && row.reward_value < 1)
                Add(kData, "quest_list", At(i), "reward_value", "must be 1 or more coins");
            // The final true asks for {0} in every language of the caption.
            tableCaptions_.push_back({"quest_list", i, "quest_caption", row.quest_caption, true});
        }
    }

    void CheckBoosts() {
        const auto& list = data_.boost_list;
        if (list.size() != 5)
            Add(kData, "boost_list", "", "", fmt::format("{} rows, expected 5", list.size()));
        // Together the tests on idx and boost_type fix the order of the rows: row [2] must have
        // idx 3 and a boost_type whose value is 3.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& row = *list[i];
            CheckEnum("boost_list", i, "boost_type", row.boost_type);
            if (row.idx != static_cast<int>(i) + 1)
                Add(kData, "boost_list", At(i), "idx",
                    fmt::format("{}, expected {}", row.idx, i + 1));
            // Bonus life, trophy and wallet are chosen by the item id itself.
            if (ToUnderlying(row.boost_type) != row.idx)
                Add(kData, "boost_list", At(i), "boost_type",
                    fmt::format("{} does not equal idx {}", EnumName(row.boost_type), row.idx));
            if (row.boost_resource.empty())
                Add(kData, "boost_list", At(i), "boost_resource", "empty");
        }
    }

    void CheckCurrency() {
        for (std::size_t i = 0; i < data_.currency_list.size(); ++i) {
            const auto& row = *data_.currency_list[i];
            CheckEnum("currency_list", i, "purchase_type", row.purchase_type);
            if (row.coin_value < 1)
                Add(kData, "currency_list", At(i), "coin_value", "must be 1 or more");
            // Zero is allowed and means no wait.
            if (row.purchase_value < 0)
                Add(kData, "currency_list", At(i), "purchase_value", "negative waiting time");
        }
    }

    void CheckGacha() {
        bool drawable = false;
        for (std::size_t i = 0; i < data_.gacha_list.size(); ++i) {
            const auto& row = *data_.gacha_list[i];
            CheckEnum("gacha_list", i, "reward_type", row.reward_type);
            // A character row does not count, whatever its probability, so a list that can draw
            // nothing but characters is reported at the end.
            if (row.probability > 0 && row.reward_type != GachaRewardType::CHAR) drawable = true;
            // Characters and boost items are named by reward_id, while coins use reward_count; the
            // column a type does not use is left unjudged.
            if (row.reward_type == GachaRewardType::CHAR && !HasCharacter(row.reward_id))
                Add(kData, "gacha_list", At(i), "reward_id",
                    fmt::format("character {} does not exist", row.reward_id));
            if (row.reward_type == GachaRewardType::BOOST && !HasBoost(row.reward_id))
                Add(kData, "gacha_list", At(i), "reward_id",
                    fmt::format("boost item {} does not exist", row.reward_id));
            if (row.reward_type == GachaRewardType::COIN && row.reward_count < 1)
                Add(kData, "gacha_list", At(i), "reward_count", "must be 1 or more coins");
        }
        // Once every character is owned the chest can only give the others.
        if (!drawable)
            Add(kData, "gacha_list", "", "probability", "no drawable row other than a character");
    }

    void CheckGameOver() {
        // A set, so a stage shared by several sections is looked up once and gives one finding at
        // most.
        std::set<int> stages;
        for (const auto& s : data_.set_foothold_list) stages.insert(s->stage);
        for (std::size_t i = 0; i < data_.gameover_list.size(); ++i)
            if (data_.gameover_list[i]->animation_id.empty())
                Add(kData, "gameover_list", At(i), "animation_id", "empty");
        // A missing scene has no row to point at, so the stage number takes its place: for stage 4
        // the finding reads gameover_list["4"].stage_id.
        for (const int stage : stages)
            if (std::none_of(data_.gameover_list.begin(), data_.gameover_list.end(),
                             [&](const auto& g) { return g->stage_id == stage; }))
                Add(kData, "gameover_list", Key(std::to_string(stage)), "stage_id",
                    "no death scene for this stage");
    }

    // --- sounds and captions -----------------------------------------------

    void CheckSounds() {
        for (std::size_t i = 0; i < sound_.sound_list.size(); ++i) {
            const auto& row = *sound_.sound_list[i];
            // Rows without a real name are skipped, so their other columns may hold anything.
            if (row.sound_name.empty() || row.sound_name == "-") continue;
            if (row.file_name.empty() || row.file_name == "-")
                Add(kSound, "sound_list", At(i), "file_name", "no clip");
            if (row.sound_size < 0.0f || row.sound_size > 1.0f)
                Add(kSound, "sound_list", At(i), "sound_size", "outside 0 to 1");
            // Equal limits are fine; only a reversed range is reported.
            if (row.ran_min > row.ran_max)
                Add(kSound, "sound_list", At(i), "ran_min", "above ran_max");
        }
        // Asks the set built in the constructor and not the list, so a key whose row exists but
        // has no file_path is reported too.
        for (const auto key : UsedKeys::kSounds)
            if (!sounds_.count(std::string(key)))
                Add(kSound, "sound_list", Key(key), "sound_name", "no playable row");
    }

    // A caption named by a table row, kept until CheckCaptions runs. The list and field are views
    // and must point at string literals, as they do where entries are queued; the key is a copy.
    struct TableCaption {
        std::string_view list;
        std::size_t row;
        std::string_view field;
        std::string key;
        bool format;
    };

    // An empty whereList means the key comes from UsedKeys rather than from a table row, and the
    // message then names no row.
    void CheckCaption(std::string_view key, bool format, std::string_view whereList,
                      std::string whereRow, std::string_view whereField) {
        const auto it = captions_.find(std::string(key));
        if (it == captions_.end()) {
            Add(kCaption, "caption_all", Key(key), "caption_id",
                whereList.empty()
                    ? std::string("missing")
                    : fmt::format("missing (named by {}{}.{})", whereList, whereRow, whereField));
            return;
        }
        const Caption_Node& c = *it->second;
        // Pointers to the row's texts, so nothing is copied. A further language has to be added
        // here to be checked.
        const std::pair<std::string_view, const std::string*> texts[] = {
            {"caption_en", &c.caption_en},
            {"caption_kr", &c.caption_kr},
            {"caption_pt", &c.caption_pt},
            {"caption_sp", &c.caption_sp},
            {"caption_fr", &c.caption_fr}};
        for (const auto& [field, text] : texts) {
            // An empty text is reported once, as empty, and not also for lacking {0}.
            if (text->empty())
                Add(kCaption, "caption_all", Key(key), field, "empty");
            else if (format && text->find("{0}") == std::string::npos)
                Add(kCaption, "caption_all", Key(key), field, "lacks {0}");
        }
    }

    void CheckCaptions() {
        for (const auto key : UsedKeys::kCaptions) {
            // Whether a key needs {0} is decided by a second list, so a key found only in
            // kFormatCaptions would never be checked: it must be in kCaptions too.
            const bool format =
                std::find(UsedKeys::kFormatCaptions.begin(), UsedKeys::kFormatCaptions.end(),
                          key) != UsedKeys::kFormatCaptions.end();
            CheckCaption(key, format, "", "", "");
        }
        // Walks the queue without merging equal keys, so a missing caption named by two rows gives
        // two findings, each with its own row.
        for (const auto& c : tableCaptions_)
            CheckCaption(c.key, c.format, c.list, At(c.row), c.field);
    }

    const TableContext_Data& data_;
    const TableContext_Sound& sound_;
    const TableContext_Caption& caption_;
    // Points into the rows of caption_, so these entries are valid only as long as that table.
    std::map<std::string, const Caption_Node*> captions_;
    // Names of the playable sounds, asked by CheckLandingSound and CheckSounds.
    std::set<std::string> sounds_;
    std::vector<TableCaption> tableCaptions_;
    // The constructor overwrites this with the reach worked out from the table before any check
    // runs.
    int reach_ = UsedKeys::kDefaultJumpReach;
    std::vector<Finding> findings_;
};

}  // namespace glumhop
