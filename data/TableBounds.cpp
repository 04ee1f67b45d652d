/*
 * Compares the values of a loaded gameplay table with fixed ranges and collects a readable
 * violation for each one outside. Check goes through the constants first, then the climb sections,
 * then the three foothold lists, and appends in that order, so a caller that shows only the first
 * entry depends on it. The gap checks take their upper limit from the table itself through Reach,
 * while the other limits are constants. Nothing in the table is changed.
 */
#include "data/TableBounds.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "data/TableReader.h"

namespace glumhop {
namespace {

// Both ends are allowed values; a constant is reported only when it lies below lo or above hi.
struct FloatBound {
    std::string_view name;
    float lo;
    float hi;
};
struct IntBound {
    std::string_view name;
    int lo;
    int hi;
};

// Times are read per frame at 60 frames a second: below one frame a phase
// never shows, and the jump's apex time divides the jump height.
constexpr FloatBound kFloatBounds[] = {
    {"jump_speed", 0.05f, 2.0f},
    {"spring_jump_speed", 0.1f, 50.0f},
    {"trampoline_jump_speed", 0.1f, 50.0f},
    {"jetpack_jump_speed", 0.1f, 50.0f},
    {"fire_reverse_time", 1.0f / 60.0f, 60.0f},
    {"sign_reverse_time", 1.0f / 60.0f, 60.0f},
    {"wood_broken_time", 1.0f / 60.0f, 60.0f},
    {"camera_zoom_size", 0.01f, 10.0f},
    {"combo_effect", 0.0f, 3600.0f},
    {"combo_rate", 0.0f, 100.0f},
    {"combo_rule", 0.0f, 1000000.0f},
    {"combo_time", 0.0f, 3600.0f},
    {"trophy_percent", 0.0f, 100.0f},
    {"wallet_percent", 0.0f, 100.0f},
};
// Pass counts land within the 23 rows of the field, five rows of search
// included.
constexpr IntBound kIntBounds[] = {
    {"character_max_distance", 1, TableBounds::kMaxReach},
    {"spring_pass_count", 1, 18},
    {"trampoline_pass_count", 1, 18},
    {"jetpack_pass_count", 1, 18},
    {"sticky_escape_count", 0, 1000},
    {"magnetic_max_time", 0, 3600},
    {"gacha_price", 0, 1000000000},
    {"revive_price", 0, 1000000000},
    {"gameover_ad_view", 0, 1000},
    {"rate_app_count", 0, 1000000},
};

// Gives null when no row has the name. The pointer belongs to the table and is valid only as long
// as its row is.
const Constraint_Node* BoundConstant(const TableContext_Data& data, std::string_view name) {
    for (const auto& row : data.constraint_list)
        if (row && row->constraint_name == name) return row.get();  // the first row wins
    return nullptr;
}

std::string BoundKey(std::string_view k) {
    return fmt::format("[\"{}\"]", k);
}
std::string BoundAt(std::size_t i) {
    return fmt::format("[{}]", i);
}

}  // namespace

// A gap that is too wide reads "foothold_list[3].dist_max: 350 exceeds the jump reach 300". An
// empty field leaves out the dot as well.
std::string TableBounds::Violation::ToString() const {
    std::string where = list + row;
    if (!field.empty()) where += "." + field;
    return where + ": " + message;
}

int TableBounds::Reach(const TableContext_Data& data) {
    const auto* c = BoundConstant(data, "character_max_distance");
    // Stands when the constant is absent or is not an int; an int constant whose text cannot be
    // read counts as 0 instead.
    int reach = 300;
    if (c && c->value_type == ValueType::TYPE_INT)
        reach = TableReader::ReadIntConstant(c->const_value).value_or(0);
    // So 750 gives 600 and -5 gives 0. The result is never negative, which the gap checks in Check
    // rely on.
    return reach < 1 ? 0 : (reach > kMaxReach ? kMaxReach : reach);
}

// An empty result means that no value was found outside its range. Rows of the section and
// foothold lists must not be null, since they are dereferenced directly.
std::vector<TableBounds::Violation> TableBounds::Check(const TableContext_Data& data) {
    std::vector<Violation> out;
    // Constants of the wrong type or text are the validator's own findings;
    // here only readable values outside their range.
    for (const auto& b : kFloatBounds) {
        // An absent constant is no violation, as it has no value to judge.
        const auto* c = BoundConstant(data, b.name);
        if (!c || c->value_type != ValueType::TYPE_FLOAT) continue;
        // NaN compares false with both limits, so without the isfinite test it would pass. The
        // message quotes the table's own text, and {:g} shortens the limits: one frame prints as
        // 0.0166667.
        const auto v = TableReader::ReadFloatConstant(c->const_value);
        if (v && (!std::isfinite(*v) || *v < b.lo || *v > b.hi))
            out.push_back({"constraint_list", BoundKey(b.name), "const_value",
                           fmt::format("{} is outside {:g} to {:g}", c->const_value, b.lo, b.hi)});
    }
    for (const auto& b : kIntBounds) {
        const auto* c = BoundConstant(data, b.name);
        if (!c || c->value_type != ValueType::TYPE_INT) continue;
        const auto v = TableReader::ReadIntConstant(c->const_value);
        if (v && (*v < b.lo || *v > b.hi))
            out.push_back({"constraint_list", BoundKey(b.name), "const_value",
                           fmt::format("{} is outside {} to {}", *v, b.lo, b.hi)});
    }
    for (std::size_t i = 0; i < data.set_foothold_list.size(); ++i) {
        const auto& s = *data.set_foothold_list[i];
        // Both ends of a section's tile range go through the same test, so a section with 0 at
        // both ends gives two violations.
        const auto tile = [&](std::string_view field, int v) {
            if (v < 1 || v > kMaxTile)
                out.push_back({"set_foothold_list", BoundAt(i), std::string(field),
                               fmt::format("{} is outside 1 to {}", v, kMaxTile)});
        };
        tile("tile_count_min", s.tile_count_min);
        tile("tile_count_max", s.tile_count_max);
        // As with the float constants, NaN has to be caught by isfinite.
        if (!std::isfinite(s.camera_speed) || s.camera_speed < 0.0f ||
            s.camera_speed > kMaxCameraSpeed)
            out.push_back({"set_foothold_list", BoundAt(i), "camera_speed",
                           fmt::format("{} is outside 0 to {}", s.camera_speed, kMaxCameraSpeed)});
    }
    // Gaps: none below 0 and none beyond the jump reach, so a row can always
    // be reached and heights never overflow.
    const int reach = Reach(data);
    // With a reach of 300, a dist_max of 350 is reported and 300 still passes. If
    // character_max_distance is itself over the limit, the loop above has reported it and the gaps
    // are judged against 600.
    for (std::size_t i = 0; i < data.foothold_list.size(); ++i) {
        const auto& r = *data.foothold_list[i];
        if (r.dist_min < 0 || r.dist_min > reach)
            out.push_back({"foothold_list", BoundAt(i), "dist_min",
                           fmt::format("{} is outside 0 to the jump reach {}", r.dist_min, reach)});
        // Cannot hold together with the test for too large a value below, because the reach is at
        // least 0; a row gets at most one dist_max violation.
        if (r.dist_max < 0)
            out.push_back({"foothold_list", BoundAt(i), "dist_max",
                           fmt::format("{} is below 0", r.dist_max)});
        if (r.dist_max > reach)
            out.push_back({"foothold_list", BoundAt(i), "dist_max",
                           fmt::format("{} exceeds the jump reach {}", r.dist_max, reach)});
        if (r.foothold_num < 1 || r.foothold_num > kMaxPosition)
            out.push_back({"foothold_list", BoundAt(i), "foothold_num",
                           fmt::format("{} is outside 1 to {}", r.foothold_num, kMaxPosition)});
        if (r.rarity > kMaxRarity)
            out.push_back({"foothold_list", BoundAt(i), "rarity",
                           fmt::format("{} is over {}", r.rarity, kMaxRarity)});
    }
    // Generic because the second and third lists hold different row types; the list name is passed
    // along for the message.
    const auto rarities = [&](std::string_view list, const auto& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->rarity > kMaxRarity)
                out.push_back({std::string(list), BoundAt(i), "rarity",
                               fmt::format("{} is over {}", rows[i]->rarity, kMaxRarity)});
    };
    rarities("foothold_list_2nd", data.foothold_list_2nd);
    rarities("foothold_list_3rd", data.foothold_list_3rd);
    return out;
}

}  // namespace glumhop
