#include "core/BuildSettings.h"

#include "core/GameSession.h"

namespace glumhop {

// The settings live in the current game session, not in a global.
BuildSettings& BuildSettings::Current() {
    return GameSession::Current().Get<BuildSettings>();
}

}  // namespace glumhop
