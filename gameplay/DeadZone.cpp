/*
 * Picks the band's look from the stored colour-blind setting whenever the component is enabled.
 */
#include "gameplay/DeadZone.h"

#include "core/AccessSettings.h"
#include "gameplay/HazardLook.h"

namespace glumhop {

void DeadZone::OnEnable() { ShowLook(AccessSettings::ColourBlindLook()); }

void DeadZone::ShowLook(bool colourBlind) { hazard_look::Show({band}, colourBlind, "Common"); }

}  // namespace glumhop
