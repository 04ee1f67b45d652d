/*
 * Turns the text of a table document into typed records and back, with one field listing per
 * record type serving both directions. Reading checks the size, parses under a depth limit, then
 * VisitDocument hands the lists to DocumentReader, which makes a row per element and lets VisitRow
 * pass its fields to RowReader. The first error silences the rest of the walk, and the whole table
 * is dropped. Writing sends the same visits through DocumentWriter and RowWriter. A field left out
 * of its visit is neither read nor written. Number constants skip JSON and are parsed straight
 * from their text.
 */
#include "data/TableReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

namespace glumhop {
namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// Thrown by the parse callback to abandon the parse. It is not a json::exception, so ReadDocument
// can tell excessive nesting from malformed text.
struct TooDeep {};

// Matches the row type with or without const, so one visit takes the mutable row of a read and the
// const row of a write.
template <class N, class Row>
concept RowOf = std::same_as<std::remove_const_t<N>, Row>;

// --- the schema: one visit per record, shared by reading and writing -----

template <class V, RowOf<Constraint_Node> N>
void VisitRow(V& v, N& n) {
    // The quoted name is the JSON key. The order of these calls is the order in which members are
    // written, and on reading it decides which of two bad members is reported.
    v("constraint_name", n.constraint_name);
    v("value_type", n.value_type);
    v("const_value", n.const_value);
}

template <class V, RowOf<SetFootHold_Node> N>
void VisitRow(V& v, N& n) {
    v("stage", n.stage);
    v("tile_count_min", n.tile_count_min);
    v("tile_count_max", n.tile_count_max);
    v("foothold_gidx", n.foothold_gidx);
    v("next_fh2_percent", n.next_fh2_percent);
    v("next_fh3_percent", n.next_fh3_percent);
    v("camera_speed", n.camera_speed);
}

template <class V, RowOf<FootHold_Node> N>
void VisitRow(V& v, N& n) {
    v("index", n.index);
    v("gidx", n.gidx);
    v("foothold_num", n.foothold_num);
    v("rarity", n.rarity);
    v("dist_min", n.dist_min);
    v("dist_max", n.dist_max);
    v("fh_property", n.fh_property);
    v("respawn_item_type", n.respawn_item_type);
    v("spawn_pos", n.spawn_pos);
    v("move_dir", n.move_dir);
    v("move_speed", n.move_speed);
    v("sound_id", n.sound_id);
}

// One visit covers both types because their listed members are the same. Unlike FootHold_Node, no
// foothold_num, dist_min or dist_max is read or written here.
template <class V, class N>
requires RowOf<N, SecondFootHold_Node> || RowOf<N, ThirdFootHold_Node>
void VisitRow(V& v, N& n) {
    v("index", n.index);
    v("gidx", n.gidx);
    v("rarity", n.rarity);
    v("fh_property", n.fh_property);
    v("respawn_item_type", n.respawn_item_type);
    v("spawn_pos", n.spawn_pos);
    v("move_dir", n.move_dir);
    v("move_speed", n.move_speed);
    v("sound_id", n.sound_id);
}

template <class V, RowOf<GameOver_Node> N>
void VisitRow(V& v, N& n) {
    v("stage_id", n.stage_id);
    v("animation_id", n.animation_id);
    v("animation_probability", n.animation_probability);
}

template <class V, RowOf<Character_Node> N>
void VisitRow(V& v, N& n) {
    v("idx", n.idx);
    v("char_caption", n.char_caption);
    v("char_atlas_name", n.char_atlas_name);
    v("char_image_type", n.char_image_type);
    v("char_type", n.char_type);
    v("char_price", n.char_price);
    v("url_link", n.url_link);
    v("quest_open", n.quest_open);
    v("quest_id", n.quest_id);
}

template <class V, RowOf<Achievement_Node> N>
void VisitRow(V& v, N& n) {
    v("idx", n.idx);
    v("ach_group", n.ach_group);
    v("ach_type", n.ach_type);
    v("ach_count", n.ach_count);
    v("ios_code", n.ios_code);
    v("android_code", n.android_code);
}

template <class V, RowOf<Quest_Node> N>
void VisitRow(V& v, N& n) {
    v("idx", n.idx);
    v("quest_id", n.quest_id);
    v("quest_caption", n.quest_caption);
    v("quest_type", n.quest_type);
    v("quest_count", n.quest_count);
    v("reward_type", n.reward_type);
    v("reward_value", n.reward_value);
}

template <class V, RowOf<Boost_Node> N>
void VisitRow(V& v, N& n) {
    v("idx", n.idx);
    v("boost_caption", n.boost_caption);
    v("boost_resource", n.boost_resource);
    v("boost_type", n.boost_type);
}

template <class V, RowOf<Currency_Node> N>
void VisitRow(V& v, N& n) {
    v("idx", n.idx);
    v("coin_value", n.coin_value);
    v("purchase_type", n.purchase_type);
    v("purchase_value", n.purchase_value);
}

template <class V, RowOf<Gacha_Node> N>
void VisitRow(V& v, N& n) {
    v("idx", n.idx);
    v("reward_type", n.reward_type);
    v("reward_id", n.reward_id);
    v("reward_count", n.reward_count);
    v("probability", n.probability);
}

template <class V, RowOf<TableContext_Sound::Node> N>
void VisitRow(V& v, N& n) {
    v("idx", n.idx);
    v("sound_type", n.sound_type);
    v("sound_name", n.sound_name);
    v("file_name", n.file_name);
    v("additional_file_name1", n.additional_file_name1);
    v("additional_file_name2", n.additional_file_name2);
    v("file_path", n.file_path);
    v("sound_size", n.sound_size);
    v("loop", n.loop);
    v("ran_min", n.ran_min);
    v("ran_max", n.ran_max);
}

template <class V, RowOf<Caption_Node> N>
void VisitRow(V& v, N& n) {
    v("caption_id", n.caption_id);
    v("caption_en", n.caption_en);
    v("caption_kr", n.caption_kr);
    v("caption_pt", n.caption_pt);
    v("caption_sp", n.caption_sp);
    v("caption_fr", n.caption_fr);
}

template <class V, RowOf<AssetFileInfo> N>
void VisitRow(V& v, N& n) {
    v("version", n.version);
    v("assetname", n.assetname);
    v("uri", n.uri);
}

// The reader and the writer both offer List, so this sequence fixes the list keys, the order they
// are read in and their order in the output.
template <class V, RowOf<TableContext_Data> T>
void VisitDocument(V& v, T& t) {
    v.List("constraint_list", t.constraint_list);
    v.List("set_foothold_list", t.set_foothold_list);
    v.List("foothold_list", t.foothold_list);
    v.List("foothold_list_2nd", t.foothold_list_2nd);
    v.List("foothold_list_3rd", t.foothold_list_3rd);
    v.List("gameover_list", t.gameover_list);
    v.List("character_list", t.character_list);
    v.List("achievement_list", t.achievement_list);
    v.List("quest_list", t.quest_list);
    v.List("boost_list", t.boost_list);
    v.List("currency_list", t.currency_list);
    v.List("gacha_list", t.gacha_list);
}

template <class V, RowOf<TableContext_Sound> T>
void VisitDocument(V& v, T& t) {
    v.List("sound_list", t.sound_list);
}

template <class V, RowOf<TableContext_Caption> T>
void VisitDocument(V& v, T& t) {
    v.List("caption_all", t.caption_all);
}

template <class V, RowOf<AssetFileListContext> T>
void VisitDocument(V& v, T& t) {
    v.List("datatable", t.datatable);
}

// --- reading ----------------------------------------------------------------

// An integer member as a whole number: 3 or 3.0 (as spreadsheets write it);
// nullopt for a fraction or anything that is not a number. The range is the
// caller's to check.
std::optional<double> WholeNumber(const json& j) {
    // Unsigned has to be tested first: is_number_integer is also true for unsigned values, and a
    // huge one fetched as int64 would turn negative. Values above 2^53 may round here, but they
    // stay far outside the 32-bit ranges the callers check.
    if (j.is_number_unsigned()) return static_cast<double>(j.get<std::uint64_t>());
    if (j.is_number_integer()) return static_cast<double>(j.get<std::int64_t>());
    if (!j.is_number_float()) return std::nullopt;
    const double v = j.get<double>();
    // Truncation changes 2.5 to 2, so it is refused, while 3.0 stays equal and passes.
    if (!std::isfinite(v) || std::trunc(v) != v) return std::nullopt;
    return v;
}

// Each returns nullptr when the value was taken, else what was expected.
const char* ReadValue(const json& j, std::int32_t& out) {
    // The parser stores non-negative integers as unsigned, so in parsed text this branch takes the
    // negative ones, such as -5. A plain 7 goes on to WholeNumber with the floats.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return "expected a 32-bit integer";
        out = static_cast<std::int32_t>(v);
        return nullptr;
    }
    const auto v = WholeNumber(j);
    if (!v) return "expected an integer";
    // Every 32-bit integer is exact as a double, so these bounds are too.
    if (*v < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        *v > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return "expected a 32-bit integer";
    // The range check has to come before this cast, since converting an out-of-range double to an
    // integer is undefined.
    out = static_cast<std::int32_t>(*v);
    return nullptr;
}

// Unsigned values are compared as integers. Negative integers and floats go through WholeNumber:
// 4.0 gives 4, -1 fails the range check and 1.5 is not an integer at all.
const char* ReadValue(const json& j, std::uint32_t& out) {
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            return "expected an unsigned 32-bit integer";
        out = static_cast<std::uint32_t>(j.get<std::uint64_t>());
        return nullptr;
    }
    const auto v = WholeNumber(j);
    if (!v) return "expected an unsigned integer";
    if (*v < 0.0 || *v > static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return "expected an unsigned 32-bit integer";
    out = static_cast<std::uint32_t>(*v);
    return nullptr;
}

// Integers are accepted too, so a cell holding 1 fills a float field. A value such as 1e39 is
// refused before the narrowing cast, while ordinary values are rounded to the nearest float.
const char* ReadValue(const json& j, float& out) {
    if (!j.is_number()) return "expected a number";
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return "expected a single-precision number";
    out = static_cast<float>(v);
    return nullptr;
}

// Only true and false are taken; the numbers 0 and 1 and the text "true" are refused.
const char* ReadValue(const json& j, bool& out) {
    if (!j.is_boolean()) return "expected a boolean";
    out = j.get<bool>();
    return nullptr;
}

const char* ReadValue(const json& j, std::string& out) {
    // A null text is an empty one, as the converted sheets write empty cells.
    if (j.is_null()) {
        out.clear();
        return nullptr;
    }
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return nullptr;
}

// The reading visitor for one row. It keeps references to the JSON element, the shared error text
// and the location, so all three must outlive it; DocumentReader::List creates a new one for each
// element.
class RowReader {
public:
    RowReader(const json& row, std::string& error, const std::string& location)
        : row_(row), error_(error), location_(location) {}

    template <class F>
    void operator()(const char* name, F& field) {
        // A non-empty error turns the remaining field visits into no-ops, which keeps the first
        // failure from being overwritten by a later one.
        if (!error_.empty()) return;
        const auto it = row_.find(name);
        // An absent member leaves the field at its default. An explicit null is different: it goes
        // on to Read, where only text fields accept it.
        if (it == row_.end()) return;
        if (const std::string what = Read(*it, field); !what.empty())
            error_ = fmt::format("{}.{}: {}", location_, name, what);
    }

private:
    template <class F>
    static std::string Read(const json& j, F& field) {
        // Enumerations have no ReadValue overload, so they are handled here: a string is looked up
        // as a value name, and anything else must be a whole number.
        if constexpr (std::is_enum_v<F>) {
            if (j.is_string()) {
                const auto& name = j.get_ref<const std::string&>();
                if (const auto v = EnumFromName<F>(name)) {
                    field = *v;
                    return {};
                }
                // Keeps the error line short: a name of 41 bytes is shown as its first 40 followed
                // by "...", one of 40 bytes in full.
                const std::string shown = name.size() > 40 ? name.substr(0, 40) + "..." : name;
                return fmt::format("expected an integer or a value name, got \"{}\"", shown);
            }
            // Checked ahead of ReadValue so that a wrong type or a fraction gets the message that
            // mentions names. After this, ReadValue can fail only on the 32-bit range.
            if (!WholeNumber(j)) return "expected an integer or a value name";
            std::int32_t v = 0;
            if (const char* what = ReadValue(j, v)) return what;
            // Integers outside the listed values are kept as they are.
            field = static_cast<F>(v);
            return {};
        } else {
            const char* what = ReadValue(j, field);
            // Building a std::string from a null pointer is undefined, so success is mapped to an
            // empty string, which the caller takes as no error.
            return what ? what : std::string();
        }
    }

    const json& row_;
    std::string& error_;
    const std::string& location_;
};

// The reading visitor for a whole document. It holds the parsed root by reference and the document
// name as a view, so both must stay alive during the visit.
class DocumentReader {
public:
    DocumentReader(const json& root, std::string_view document)
        : root_(root), document_(document) {}

    template <class Row>
    void List(const char* name, std::vector<std::shared_ptr<Row>>& list) {
        if (!error.empty()) return;
        const auto it = root_.find(name);
        // A null list counts as an absent one and stays empty. A null element inside a list is not
        // an object and is refused below.
        if (it == root_.end() || it->is_null()) return;
        if (!it->is_array()) {
            error = fmt::format("{}: {}: expected an array", document_, name);
            return;
        }
        list.reserve(it->size());
        std::size_t i = 0;
        for (const json& element : *it) {
            // Built before the element is checked, so each failure can name its row. Indexes start
            // at 0: the third element of foothold_list is foothold_list[2].
            const std::string location = fmt::format("{}: {}[{}]", document_, name, i++);
            if (!element.is_object()) {
                error = location + ": expected an object";
                return;
            }
            // A new row starts with its default field values, and those are what remain for
            // members missing from the JSON.
            auto row = std::make_shared<Row>();
            RowReader reader(element, error, location);
            VisitRow(reader, *row);
            // A row joins the list only after all its fields were read. Rows added before a
            // failure go away with the table in ReadDocument.
            if (!error.empty()) return;
            list.push_back(std::move(row));
        }
    }

    // Empty while the read is going well. It is also the stop signal that List and RowReader test
    // before doing more work.
    std::string error;

private:
    const json& root_;
    std::string_view document_;
};

// nlohmann's messages start with "[json.exception.parse_error.101] "; the
// rest says where and why.
std::string ParseMessage(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    // The prefix is cut only when the text starts with "[json." and has a closing "] "; otherwise
    // the message is passed on whole.
    if (const auto end = what.find("] "); what.starts_with("[json.") && end != what.npos)
        what.remove_prefix(end + 2);
    return std::string(what);
}

// Runs size check, parse, root check and visit in that order, and returns at the first failure
// with the error set and no value.
template <class T>
TableReadResult<T> ReadDocument(std::string_view text, std::string_view document) {
    TableReadResult<T> result;
    // Tested before parsing, so an oversized text costs no tree. A text of exactly kMaxBytes is
    // still accepted.
    if (text.size() > TableReader::kMaxBytes) {
        result.error = fmt::format("{}: document of {} bytes is over the {} byte limit", document,
                                   text.size(), TableReader::kMaxBytes);
        return result;
    }
    json root;
    try {
        // The callback runs during the parse, so the throw stops it before a deeper tree is built.
        // Depth is 0 at the root, and a field of a table row sits at 3, well below the limit.
        // Returning true keeps the value.
        root = json::parse(text.begin(), text.end(), [](int depth, json::parse_event_t, json&) {
            if (depth > TableReader::kMaxDepth) throw TooDeep{};
            return true;
        });
    } catch (const TooDeep&) {
        result.error =
            fmt::format("{}: nests deeper than {} levels", document, TableReader::kMaxDepth);
        return result;
    } catch (const json::exception& e) {
        result.error = fmt::format("{}: not JSON: {}", document, ParseMessage(e));
        return result;
    }
    // Needed because find on an array or a plain value reports nothing found, so such a root would
    // pass as a table with empty lists.
    if (!root.is_object()) {
        result.error = fmt::format("{}: expected an object at the root", document);
        return result;
    }
    // Filled as a local and moved into the result only once the visit ends without error, so a
    // caller never receives a half-read table.
    T table;
    DocumentReader reader(root, document);
    VisitDocument(reader, table);
    if (!reader.error.empty()) {
        result.error = std::move(reader.error);
        return result;
    }
    result.value = std::move(table);
    return result;
}

// --- writing ----------------------------------------------------------------

// The shortest text that reads back as the same float, so 0.2f is written
// as 0.2 and not as the double nearest to it.
double ShortestDouble(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    // The shortest form of a float, such as -1.17549435e-38, takes far fewer than 32 characters,
    // so the conversion cannot run out of room.
    char buf[32];
    const auto chars = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0.0;
    std::from_chars(buf, chars.ptr, d);
    return d;
}

// Yields forms the reader accepts: a named enumeration value as its name, an unnamed one as its
// integer, so a number kept on reading survives a round trip.
template <class F>
ordered_json WriteValue(const F& v) {
    if constexpr (std::is_enum_v<F>) {
        const std::string_view name = EnumName(v);
        if (!name.empty()) return std::string(name);
        return static_cast<std::int64_t>(ToUnderlying(v));
    } else if constexpr (std::is_same_v<F, float>) {
        return ShortestDouble(v);
    } else {
        return v;
    }
}

// The writing visitor for one row. It is called with the same arguments as RowReader, which is
// what lets VisitRow serve both.
class RowWriter {
public:
    explicit RowWriter(ordered_json& out) : out_(out) {}
    template <class F>
    void operator()(const char* name, const F& field) {
        out_[name] = WriteValue(field);
    }

private:
    ordered_json& out_;
};

class DocumentWriter {
public:
    template <class Row>
    void List(const char* name, const std::vector<std::shared_ptr<Row>>& list) {
        ordered_json rows = ordered_json::array();
        for (const auto& row : list) {
            ordered_json out = ordered_json::object();
            // A null row is written as an empty object, which keeps the later rows at their
            // indexes. Read back, it becomes a row of defaults.
            if (row) {
                RowWriter writer(out);
                VisitRow(writer, *row);
            }
            rows.push_back(std::move(out));
        }
        root[name] = std::move(rows);
    }

    // An ordered object, so the lists come out in visit order instead of sorted by key.
    ordered_json root = ordered_json::object();
};

template <class T>
std::string WriteDocument(const T& table) {
    DocumentWriter writer;
    VisitDocument(writer, table);
    // Indents by two spaces and leaves non-ASCII text unescaped. The replace handler puts U+FFFD
    // in place of invalid UTF-8, where the default handler would throw.
    return writer.root.dump(2, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

namespace {
// Format is empty for integers, which are then read in base 10, and carries the chars_format for
// floats. from_chars ignores the locale and accepts neither leading spaces nor a plus sign.
template <class T, class... Format>
std::optional<T> ReadNumberText(std::string_view text, Format... format) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value, format...);
    // The stop position must be the end of the text: "12" gives 12, but "12a" stops at the letter
    // and gives nullopt. Overflow is reported through ec.
    if (text.empty() || ec != std::errc{} || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also parses "inf" and "nan", which are no use as constants.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}
}  // namespace

// "-7" gives -7. "1.5" stops at the point and "2147483648" is one past the largest int, so both
// give nullopt.
std::optional<int> TableReader::ReadIntConstant(std::string_view text) {
    return ReadNumberText<int>(text);
}

std::optional<float> TableReader::ReadFloatConstant(std::string_view text) {
    // Fixed notation leaves exponents unread: "1e3" stops at the e and is refused, while "0.25" is
    // read whole.
    return ReadNumberText<float>(text, std::chars_format::fixed);
}

// The document name passed along here and in the readers below only labels error texts; the table
// type selects which lists are visited.
TableReadResult<TableContext_Data> TableReader::ReadData(std::string_view text) {
    return ReadDocument<TableContext_Data>(text, kDataDocument);
}

TableReadResult<TableContext_Sound> TableReader::ReadSound(std::string_view text) {
    return ReadDocument<TableContext_Sound>(text, kSoundDocument);
}

TableReadResult<TableContext_Caption> TableReader::ReadCaption(std::string_view text) {
    return ReadDocument<TableContext_Caption>(text, kCaptionDocument);
}

TableReadResult<AssetFileListContext> TableReader::ReadAssetFileList(std::string_view text) {
    return ReadDocument<AssetFileListContext>(text, kAssetFileListDocument);
}

// The table type picks the VisitDocument overload, as in the other overloads. The table is only
// read, through the const form of the visits.
std::string TableReader::ToJson(const TableContext_Data& table) {
    return WriteDocument(table);
}
std::string TableReader::ToJson(const TableContext_Sound& table) {
    return WriteDocument(table);
}
std::string TableReader::ToJson(const TableContext_Caption& table) {
    return WriteDocument(table);
}
std::string TableReader::ToJson(const AssetFileListContext& list) {
    return WriteDocument(list);
}

}  // namespace glumhop
