#pragma once

#include <nlohmann/json.hpp>

#include "core/GameEvent.h"

namespace glumhop {

// Decodes a raise's arguments by its kind, as the raisers write them:
// enumerations by name, a GameStateInfo as its two states, floats as numbers.
// Does not disturb the event's own read position.
nlohmann::ordered_json DecodeEventArgs(const GameEvent& ge);

// One trace line: {"frame":N,"event":"<kind>","args":[...]}.
nlohmann::ordered_json TraceRecord(std::uint64_t frame, const GameEvent& ge);

}  // namespace glumhop
