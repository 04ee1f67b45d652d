#pragma once

namespace engine {
class Host;
class Scene;
}  // namespace engine

namespace glumhop {

// Lays the play field into the "Main" scene: one node "PlayField" whose
// children share the layout frame of the footholds and the character —
// "FootholdLayer" with its start marker "FootholdStart", "CharacterParent"
// with "CharacterStart" — the in-game touch panel "TouchPanel" with its
// three lane zones "Touch_Left", "Touch_Center", "Touch_Right" (thirds of
// the layout width, full height), and the foothold, player and touch
// controllers wired to them.
void BuildPlayField(engine::Scene& scene, engine::Host& host);

}  // namespace glumhop
