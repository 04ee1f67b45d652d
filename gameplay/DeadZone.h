#pragma once

#include "engine/Component.h"

namespace glumhop {

// Marks the dead zone: the trigger region that climbs with the main camera.
// Everything is keyed on its tag "DeadZone"; the characters and footholds
// that meet it do the work.
class DeadZone : public engine::Component {};

}  // namespace glumhop
