/*
 * Throws the error for a required argument that a raise left out, giving the kind's number when it
 * has no name.
 */
#include "core/GameEventLayout.h"

namespace glumhop::event_layout {

void ThrowMissing(GameEventType kind, std::string_view name) {
    const std::string_view kindName = EnumName(kind);
    throw GameEventError(
        "GameEvent " +
        (kindName.empty() ? std::to_string(static_cast<int>(kind)) : std::string(kindName)) +
        ": argument '" + std::string(name) + "' is missing");
}

}  // namespace glumhop::event_layout
