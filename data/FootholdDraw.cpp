#include "data/FootholdDraw.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace glumhop {
namespace {

// One draw weighted by rarity: row `index` values repeated `rarity` times,
// one picked uniformly. Walking the running total picks the same element
// without building the list.
template <class Row>
std::shared_ptr<Row> WeightedDraw(const std::vector<std::shared_ptr<Row>>& candidates,
                                  engine::Random* random) {
    std::int64_t total = 0;
    for (const auto& c : candidates)
        if (c->rarity > 0) total += c->rarity;
    // Nothing to pick from: every candidate has a rarity of 0 or less.
    if (total <= 0 || !random) return nullptr;
    const int span =
        static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
    const int r = random->Range(0, span);
    std::int64_t reached = 0;
    int picked = 0;
    for (const auto& c : candidates) {
        if (c->rarity <= 0) continue;
        reached += c->rarity;
        if (r < reached) {
            picked = c->index;
            break;
        }
    }
    for (const auto& c : candidates)
        if (c->index == picked) return c;
    return nullptr;
}

template <class Row>
std::vector<std::shared_ptr<Row>> RowsOfGroup(const std::vector<std::shared_ptr<Row>>& rows,
                                              int groupIndex) {
    std::vector<std::shared_ptr<Row>> out;
    for (const auto& row : rows)
        if (row && row->gidx == groupIndex) out.push_back(row);
    return out;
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
    const auto candidates = RowsOfGroup(data->foothold_list, groupIndex);
    int min = std::numeric_limits<int>::max();
    int max = std::numeric_limits<int>::min();
    for (const auto& c : candidates) {
        min = std::min(min, c->foothold_num);
        max = std::max(max, c->foothold_num);
    }
    // Outside the group's positions, or a group of one position: start over.
    if (foothold_num < min || min == max || foothold_num > max) foothold_num = 1;
    nextFootgold_num = static_cast<std::int64_t>(max) < static_cast<std::int64_t>(foothold_num) + 1
                           ? 1
                           : foothold_num + 1;

    std::vector<std::shared_ptr<FootHold_Node>> atPosition;
    for (const auto& c : candidates)
        if (c->foothold_num == foothold_num) atPosition.push_back(c);
    if (atPosition.empty()) return nullptr;
    if (atPosition.size() == 1) return atPosition.front();
    return WeightedDraw(atPosition, random);
}

std::shared_ptr<SecondFootHold_Node> FootholdDraw::Second(const TableContext_Data* data,
                                                          int groupIndex,
                                                          SpawnPosition alreadyPosition,
                                                          engine::Random* random) {
    if (!data) return nullptr;
    auto candidates = RowsOfGroup(data->foothold_list_2nd, groupIndex);
    std::erase_if(candidates, [&](const auto& c) { return c->spawn_pos == alreadyPosition; });
    if (candidates.empty()) return nullptr;
    return WeightedDraw(candidates, random);
}

std::shared_ptr<ThirdFootHold_Node> FootholdDraw::Third(
    const TableContext_Data* data, int groupIndex,
    const std::vector<SpawnPosition>& alreadyPosition, engine::Random* random) {
    if (!data) return nullptr;
    auto candidates = RowsOfGroup(data->foothold_list_3rd, groupIndex);
    std::erase_if(candidates, [&](const auto& c) {
        return std::find(alreadyPosition.begin(), alreadyPosition.end(), c->spawn_pos) !=
               alreadyPosition.end();
    });
    if (candidates.empty()) return nullptr;
    return WeightedDraw(candidates, random);
}

}  // namespace glumhop
