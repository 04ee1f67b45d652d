#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {
class Host;
}

namespace glumhop::app {

// A snapshot of what moves on the field, written into the trace between the
// bus events so that a replay whose motion drifts fails even when no event
// shows it: the character, every camera and every laid foothold.
//
// Positions are rounded to fixed steps before they are written (layout units
// to 1/100, world units to 1/10000), so the same run gives the same text
// whatever the compiler or machine.
class StateDigest {
public:
    // Frames between two digests in a trace.
    static constexpr std::uint64_t kInterval = 60;

    // {"frame":N,"state":{"character":{...},"cameras":[...],"footholds":[...]}}
    static nlohmann::ordered_json Record(std::uint64_t frame, const engine::Host& host);

    // `v` rounded to the nearest multiple of 1/`steps`; never -0.
    static double Quantise(double v, double steps);
};

}  // namespace glumhop::app
