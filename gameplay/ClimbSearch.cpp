/*
 * Judges a climb in two passes over its spots: one from the top down finds where every way on ends
 * in death, one from spot 0 up marks what can be reached. Both take jumps from Taps and automatic
 * carries from Settle. The results stay in members until the next search, and TapWindow builds on
 * them, so the queries need a constructed or assigned climb and an index inside it. The early
 * exits rely on spots sorted by rising row and height.
 */
#include "gameplay/ClimbSearch.h"

#include <algorithm>
#include <cmath>

namespace glumhop {
namespace {

int SearchLane(SpawnPosition lane) {
    const int v = static_cast<int>(lane);
    // A lane outside 0 to 2 counts as 2, which keeps it a valid index into the taps.
    return v >= 0 && v <= 2 ? v : 2;
}

}  // namespace

ClimbSearch::ClimbSearch(std::vector<Spot> spots, const Rules& rules)
    : spots_(std::move(spots)), rules_(rules) {
    Search();
}

void ClimbSearch::Assign(std::span<const Spot> spots, const Rules& rules) {
    // Room for a screenful of footholds from the first search on.
    constexpr std::size_t kClimbRoom = 128;
    if (spots_.capacity() < kClimbRoom) {
        spots_.reserve(kClimbRoom);
        doomed_.reserve(kClimbRoom);
        reachable_.reserve(kClimbRoom);
        standingDoomed_.reserve(kClimbRoom);
    }
    // The span must not view this object's own Spots(), since the vector is overwritten from it.
    spots_.assign(spots.begin(), spots.end());
    rules_ = rules;
    Search();
}

void ClimbSearch::Search() {
    top_ = 0.0;
    lastRow_ = 0;
    const int n = static_cast<int>(spots_.size());
    for (const Spot& s : spots_) {
        top_ = std::max(top_, s.y);
        lastRow_ = std::max(lastRow_, s.number);
    }
    // From the top down: every move goes to a higher row.
    doomed_.assign(n, false);
    std::vector<bool>& standingDoomed = standingDoomed_;
    standingDoomed.assign(n, false);
    // Downward, so the verdicts on all higher spots are final when a lower one asks for them. A
    // spot's own standing verdict is written before Settle, which may return that same spot.
    for (int i = n - 1; i >= 0; --i) {
        const Spot& s = spots_[i];
        if (s.property == Property::plate_thorn) {
            standingDoomed[i] = true;
        } else if (!Open(i)) {
            bool way = false;
            for (int j : Taps(i))
                if (j >= 0 && !doomed_[j]) way = true;
            standingDoomed[i] = !way;
        }
        const int settled = Settle(i);
        doomed_[i] = standingDoomed[settled];
    }
    reachable_.assign(n, false);
    if (n == 0) return;
    reachable_[0] = true;
    for (int i = 0; i < n; ++i) {
        // A spot that carries the character on offers no taps of its own; its landing place was
        // marked along with it.
        if (!reachable_[i] || Settle(i) != i) continue;
        if (spots_[i].property == Property::plate_thorn) continue;
        for (int j : Taps(i)) {
            if (j < 0) continue;
            reachable_[j] = true;
            reachable_[Settle(j)] = true;
        }
    }
}

bool ClimbSearch::Open(int i) const {
    return spots_[i].y + rules_.reach > top_;
}

std::array<int, 3> ClimbSearch::Taps(int i) const {
    std::array<int, 3> out{-1, -1, -1};
    const Spot& from = spots_[i];
    for (int j = i + 1; j < static_cast<int>(spots_.size()); ++j) {
        const Spot& s = spots_[j];
        if (s.y > from.y + rules_.reach) break;
        // Spots of the same row or height are no target. From y 100 with a reach of 300, heights
        // above 100 up to and including 400 count, and the lowest in each lane wins.
        if (s.number <= from.number || !(s.y > from.y)) continue;
        int& lane = out[SearchLane(s.lane)];
        if (lane < 0 || s.y < spots_[lane].y) lane = j;
    }
    return out;
}

int ClimbSearch::AutoTarget(int from, int pass) const {
    const int g = spots_[from].number;
    // From row 10 with a pass of 5, rows 15 to 19 are tried in turn. If none has a main foothold
    // fit to land on, -1 makes Settle leave the character where it is.
    for (int k = 0; k < 5; ++k)
        for (int j = from + 1; j < static_cast<int>(spots_.size()); ++j) {
            const Spot& s = spots_[j];
            if (s.number > g + pass + k) break;
            if (s.main && s.number == g + pass + k && AutoJumpMayLand(s.property)) return j;
        }
    return -1;
}

int ClimbSearch::Settle(int i) const {
    // Each automatic jump goes up; the chain ends.
    for (;;) {
        const Spot& s = spots_[i];
        int pass = 0;
        if (s.property == Property::plate_spring)
            pass = rules_.springPass;
        else if (s.property == Property::plate_trampoline)
            pass = rules_.trampolinePass;
        else if (s.item == RespawnItemType::JETPACK)
            pass = rules_.jetpackPass;
        if (pass <= 0) return i;
        const int j = AutoTarget(i, pass);
        if (j < 0) return i;
        i = j;
    }
}

int ClimbSearch::FlightFrames(double dy) const {
    const double h = rules_.reach, T = rules_.apexTime;
    // With reach 300 and apex time 0.2, g is 15000 and v 3000. A level jump takes 0.4 s, or 24
    // frames plus one; a rise of 300 takes 0.2 s, or 13 in all. A rise beyond reach counts the
    // time to the apex. The 1e-6 keeps rounding error from adding a frame.
    const double g = 2.0 * h / (T * T), v = std::sqrt(2.0 * g * h);
    const double disc = 4.0 * v * v - 8.0 * g * dy;
    const double tEnd = disc < 0 ? v / g : (std::sqrt(disc) + 2.0 * v) / (2.0 * g);
    return static_cast<int>(std::ceil(tEnd * 60.0 - 1e-6)) + 1;
}

void ClimbSearch::Cycle(Property p, int& safe, int& period) const {
    safe = p == Property::plate_fire ? rules_.fireFrames : rules_.signFrames;
    period = 2 * safe;
}

int ClimbSearch::TapWindow(int i) const {
    const Spot& s = spots_[i];
    if (!Timed(s.property)) return kNoHarm;
    int safe = 0, period = 0;
    Cycle(s.property, safe, period);
    // Landed at frame l of its harmless phase [0, safe), the character must
    // take off at some t in [l + kStay, safe).
    int best = 0;
    for (int j : Taps(i)) {
        if (j < 0 || doomed_[j]) continue;
        const Spot& next = spots_[Settle(j)];
        if (!Timed(next.property) || Settle(j) != j) {
            // Nothing to time at the other end, so only the stay is lost: 18 harmless frames leave
            // 16 good landing frames.
            best = std::max(best, std::max(0, safe - kStay));
            continue;
        }
        int nextSafe = 0, nextPeriod = 0;
        Cycle(next.property, nextSafe, nextPeriod);
        const int flight = FlightFrames(next.y - s.y);
        // The next foothold's phase is not known in advance: the worst one.
        int worst = safe;
        std::vector<bool> later(safe + 1, false);
        for (int phase = 0; phase < nextPeriod && worst > 0; ++phase) {
            later[safe] = false;
            for (int t = safe - 1; t >= 0; --t) {
                const int at = ((t + flight - phase) % nextPeriod + nextPeriod) % nextPeriod;
                // True when some take-off at t or later in this phase reaches the next foothold
                // while it is harmless, with time left to leave it. Filling from the end needs the
                // false entry at index safe.
                later[t] = later[t + 1] || at < nextSafe - kStay;
            }
            int count = 0;
            for (int l = 0; l + kStay < safe; ++l)
                if (later[l + kStay]) ++count;
            worst = std::min(worst, count);
        }
        best = std::max(best, worst);
    }
    return best;
}

}  // namespace glumhop
