/*
 * Draws the rows of a climb from the tables and lays whole climbs without pooled objects. DrawRow
 * picks the main foothold and the extras of one row, RedrawLone draws a row again when no extra
 * was kept, and DrawGap gives the height above the row below. Lay runs the three in that order for
 * row after row and counts which extras are still in use. The order of the random draws is part of
 * the result: an added, dropped or moved draw changes what a given seed lays.
 */
#include "gameplay/FootholdLaying.h"

#include <array>
#include <deque>
#include <span>

#include "data/FootholdDraw.h"

namespace glumhop {

// Both extra rolls come before the main row is drawn, and the third is drawn last because it must
// avoid the lanes of the other two. `out` is reset first, so a false return can't leave a row from
// an earlier call in it.
bool FootholdLaying::DrawRow(int number, const std::function<bool()>& takeSecond,
                             const std::function<bool()>& takeThird, RowDraw& out) {
    out = RowDraw{};
    const auto section = FootholdDraw::Section(data_, number);
    if (!section || !random_) return false;
    bool wantSecond = false;
    bool wantThird = false;
    // A percentage below 1 uses up no random number. At 30, a roll from 0 to 30 wants the extra.
    if (section->next_fh2_percent >= 1)
        wantSecond = random_->Range(0.0f, 100.0f) <= static_cast<float>(section->next_fh2_percent);
    if (section->next_fh3_percent >= 1)
        wantThird = random_->Range(0.0f, 100.0f) <= static_cast<float>(section->next_fh3_percent);

    out.innerNumber = groupInfo_.GetInnerFootHoldNumber(section->foothold_gidx);
    out.first = FootholdDraw::First(data_, section->foothold_gidx, out.innerNumber,
                                    groupInfo_.nexInnerFootgoldNumber, random_);
    if (!out.first) return false;
    // The lanes taken so far: the main one, then the second's.
    std::array<SpawnPosition, 2> taken{out.first->spawn_pos, out.first->spawn_pos};
    // Only the first takenCount entries reach Third; the copy of the main lane in the other slot
    // is a filler.
    std::size_t takenCount = 1;
    if (wantSecond) {
        out.second =
            FootholdDraw::Second(data_, section->foothold_gidx, out.first->spawn_pos, random_);
        if (out.second) {
            // Its lane counts as taken even when no object is free for it.
            taken[takenCount++] = out.second->spawn_pos;
            if (!takeSecond()) out.second = nullptr;
        }
    }
    if (wantThird) {
        out.third = FootholdDraw::Third(data_, section->foothold_gidx,
                                        std::span(taken.data(), takenCount), random_);
        if (out.third && !takeThird()) out.third = nullptr;
    }
    return true;
}

std::shared_ptr<FootHold_Node> FootholdLaying::RedrawLone(int number, int innerNumber) {
    const auto section = FootholdDraw::Section(data_, number);
    if (!section) return nullptr;
    return FootholdDraw::First(data_, section->foothold_gidx, innerNumber,
                               groupInfo_.nexInnerFootgoldNumber, random_);
}

int FootholdLaying::DrawGap(const FootHold_Node& row) {
    const int lo = row.dist_min;
    // A maximum below the minimum counts as the minimum. With 100 and 120 the draw is Range(100,
    // 121), so 100 to 120.
    const int hi = row.dist_max < lo ? lo : row.dist_max;
    if (!random_) return lo;
    // The upper end is included; the table bounds keep hi + 1 an int.
    return random_->Range(lo, hi + 1);
}

std::vector<FootholdLaying::Spot> FootholdLaying::Lay(const TableContext_Data& data,
                                                      std::uint64_t seed, int rows,
                                                      int poolSize) {
    engine::Random random(seed);
    NextCreateFoothold_GorupInfo groupInfo;
    groupInfo.Init();
    FootholdLaying laying(&data, &random, groupInfo);
    std::vector<Spot> out;
    out.push_back(Spot{0, SpawnPosition::LEFT, 0.0, Property::Invalid, RespawnItemType::NONE, true});
    // Per laid row, whether it holds a second and a third object.
    std::deque<std::pair<bool, bool>> inUse;
    int secondsUsed = 0;
    int thirdsUsed = 0;
    double y = 0.0;
    for (int n = 1; n <= rows; ++n) {
        // The main foothold of row n - poolSize sinks first and becomes row
        // n; the extras of its row are still in use while n is drawn.
        if (static_cast<int>(inUse.size()) > poolSize) {
            // With a poolSize of 3, row 1 leaves the queue as row 5 starts, when four rows are
            // held; row 4 is still drawn with row 1's extras counted. Each bool counts as 0 or 1.
            secondsUsed -= inUse.front().first;
            thirdsUsed -= inUse.front().second;
            inUse.pop_front();
        }
        bool second = false;
        bool third = false;
        RowDraw draw;
        if (!laying.DrawRow(
                n,
                [&] { return secondsUsed < poolSize ? (second = true) : false; },
                [&] { return thirdsUsed < poolSize ? (third = true) : false; }, draw))
            break;
        std::shared_ptr<FootHold_Node> main = draw.first;
        if (!draw.second && !draw.third) {
            // This also covers a row whose extras were wanted but found no lane or no free object.
            // The redraw replaces the main foothold, so the gap must be drawn from the new one.
            main = laying.RedrawLone(n, draw.innerNumber);
            if (!main) break;
        }
        y += laying.DrawGap(*main);
        out.push_back(Spot{n, main->spawn_pos, y, main->fh_property, main->respawn_item_type, true});
        if (draw.second)
            out.push_back(Spot{n, draw.second->spawn_pos, y, draw.second->fh_property,
                               draw.second->respawn_item_type, false});
        if (draw.third)
            out.push_back(Spot{n, draw.third->spawn_pos, y, draw.third->fh_property,
                               draw.third->respawn_item_type, false});
        secondsUsed += second;
        thirdsUsed += third;
        inUse.emplace_back(second, third);
    }
    return out;
}

// A kind not listed is refused, so a new foothold kind has to be added here before an automatic
// jump may end on it.
bool AutoJumpMayLand(Property p) {
    switch (p) {
        case Property::plate_wood1:
        case Property::plate_wood2:
        case Property::plate_wood3:
        case Property::plate_wood4:
        case Property::plate_wood5:
        case Property::plate_wood6:
        case Property::plate_brokenwood:
        case Property::plate_trampoline:
        case Property::plate_spring:
            return true;
        default:
            return false;
    }
}

}  // namespace glumhop
