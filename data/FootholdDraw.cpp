#include "data/FootholdDraw.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace glumhop {
namespace {

// One draw weighted by rarity among the rows `keep` accepts, in table order:
// row `index` values repeated `rarity` times, one picked uniformly. Walking
// the running total picks the same element without building the list, and
// the rows are filtered in place, so a draw allocates nothing.
template <class Row, class Keep>
std::shared_ptr<Row> WeightedDraw(const std::vector<std::shared_ptr<Row>>& rows, Keep keep,
                                  engine::Random* random) {
    std::int64_t total = 0;
    for (const auto& c : rows)
        if (c && keep(*c) && c->rarity > 0) total += c->rarity;
    // Nothing to pick from: no candidate, or every one has a rarity of 0 or less.
    if (total <= 0 || !random) return nullptr;
    const int span =
        static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
    const int r = random->Range(0, span);
    std::int64_t reached = 0;
    int picked = 0;
    for (const auto& c : rows) {
        if (!c || !keep(*c) || c->rarity <= 0) continue;
        reached += c->rarity;
        if (r < reached) {
            picked = c->index;
            break;
        }
    }
    for (const auto& c : rows)
        if (c && keep(*c) && c->index == picked) return c;
    return nullptr;
}

}  // namespace

std::shared_ptr<SetFootHold_Node> FootholdDraw::Section(const TableContext_Data* data, int tile) {
    if (!data || data->set_foothold_list.empty()) return nullptr;
    const auto& sections = data->set_foothold_list;
    if (tile >= sections.back()->tile_count_min) return sections.back();
    for (const auto& s : sections)
        if (s->tile_count_min <= tile && tile <= s->tile_count_max) return s;
    return nullptr;
}

std::shared_ptr<FootHold_Node> FootholdDraw::First(const TableContext_Data* data, int groupIndex,
                                                   int foothold_num, int& nextFootgold_num,
                                                   engine::Random* random) {
    if (!data || data->foothold_list.empty()) return nullptr;
    const auto& rows = data->foothold_list;
    auto inGroup = [groupIndex](const FootHold_Node& c) { return c.gidx == groupIndex; };
    int min = std::numeric_limits<int>::max();
    int max = std::numeric_limits<int>::min();
    for (const auto& c : rows) {
        if (!c || !inGroup(*c)) continue;
        min = std::min(min, c->foothold_num);
        max = std::max(max, c->foothold_num);
    }
    // Outside the group's positions, or a group of one position: start over.
    if (foothold_num < min || min == max || foothold_num > max) foothold_num = 1;
    nextFootgold_num = static_cast<std::int64_t>(max) < static_cast<std::int64_t>(foothold_num) + 1
                           ? 1
                           : foothold_num + 1;

    auto atPosition = [&](const FootHold_Node& c) {
        return inGroup(c) && c.foothold_num == foothold_num;
    };
    const std::shared_ptr<FootHold_Node>* only = nullptr;
    std::size_t count = 0;
    for (const auto& c : rows)
        if (c && atPosition(*c) && count++ == 0) only = &c;
    if (count == 0) return nullptr;
    // A single row at the position is taken without a draw.
    if (count == 1) return *only;
    return WeightedDraw(rows, atPosition, random);
}

std::shared_ptr<SecondFootHold_Node> FootholdDraw::Second(const TableContext_Data* data,
                                                          int groupIndex,
                                                          SpawnPosition alreadyPosition,
                                                          engine::Random* random) {
    if (!data) return nullptr;
    return WeightedDraw(
        data->foothold_list_2nd,
        [&](const SecondFootHold_Node& c) {
            return c.gidx == groupIndex && c.spawn_pos != alreadyPosition;
        },
        random);
}

std::shared_ptr<ThirdFootHold_Node> FootholdDraw::Third(const TableContext_Data* data,
                                                        int groupIndex,
                                                        std::span<const SpawnPosition> alreadyPosition,
                                                        engine::Random* random) {
    if (!data) return nullptr;
    return WeightedDraw(
        data->foothold_list_3rd,
        [&](const ThirdFootHold_Node& c) {
            return c.gidx == groupIndex && std::find(alreadyPosition.begin(), alreadyPosition.end(),
                                                     c.spawn_pos) == alreadyPosition.end();
        },
        random);
}

}  // namespace glumhop
