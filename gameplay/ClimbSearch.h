#pragma once

#include <array>
#include <span>
#include <vector>

#include "gameplay/FootholdLaying.h"

namespace glumhop {

// Searches a laid climb under the game's rules: a tap lands on the lowest
// foothold of its lane within jump reach above the one stood on (nothing
// there: a fall), a thorn kills, a spring, trampoline or jetpack carries the
// character on to the first foothold an automatic jump may land on, and
// fire and signs harm by their cycles. It tells which footholds can be
// reached from the start, from which of them every way on ends in a certain
// death, and how many frames of a fire or sign cycle let the character land
// on it and still get off alive. The table tool runs it on whole laid
// climbs, the bot on the footholds it sees.
class ClimbSearch {
public:
    using Spot = FootholdLaying::Spot;

    struct Rules {
        double reach = 300.0;  // character_max_distance
        double apexTime = 0.2;  // jump_speed
        int springPass = 5;
        int trampolinePass = 10;
        int jetpackPass = 10;
        int fireFrames = 18;  // one fire phase (fire_reverse_time)
        int signFrames = 60;  // one sign phase (sign_reverse_time)
    };
    // Frames between landing and the first tap that can take the character
    // off again.
    static constexpr int kStay = 2;
    static constexpr int kNoHarm = 1 << 20;

    // `spots` in row order (as FootholdLaying::Lay gives them); spot 0 is
    // where the character starts. Footholds standing within reach of the top
    // row may have ways on that are not laid yet: they count as alive.
    ClimbSearch(std::vector<Spot> spots, const Rules& rules);
    // No spots yet; Assign searches some.
    ClimbSearch() = default;
    // Searches `spots` afresh, keeping this search's storage: a watcher that
    // searches every tap allocates nothing once its lists have grown.
    void Assign(std::span<const Spot> spots, const Rules& rules);

    const std::vector<Spot>& Spots() const { return spots_; }
    // The footholds a tap in each lane (`SpawnPosition` order) lands on from
    // spot `i`; -1 for a fall.
    std::array<int, 3> Taps(int i) const;
    // Where landing on spot `i` leaves the character standing once every
    // automatic jump has carried it on.
    int Settle(int i) const;
    // Landing on `i` (and what follows it automatically) is a certain death.
    bool Doomed(int i) const { return doomed_[i]; }
    bool Reachable(int i) const { return reachable_[i]; }
    // Frames of the cycle of a fire or sign at `i` in which the character can
    // land on it and still leave it alive, for the worst phase of a timed
    // foothold it must go on to; kNoHarm for any other kind.
    int TapWindow(int i) const;
    // Frames a normal jump takes over a rise of `dy`.
    int FlightFrames(double dy) const;

    static bool Timed(Property p) {
        return p == Property::plate_fire || p == Property::plate_sign;
    }

private:
    bool Open(int i) const;
    int AutoTarget(int from, int pass) const;
    // The cycle of a timed foothold: frames it is harmless, of its period.
    void Cycle(Property p, int& safe, int& period) const;

    std::vector<Spot> spots_;
    Rules rules_;
    double top_ = 0.0;
    int lastRow_ = 0;
    std::vector<bool> doomed_;
    std::vector<bool> reachable_;
    std::vector<bool> standingDoomed_;  // scratch of the search
    void Search();
};

}  // namespace glumhop
