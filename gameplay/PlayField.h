#pragma once

namespace engine {
class AtlasRegistry;
class Host;
class Scene;
}  // namespace engine

namespace glumhop {

// Node layers of the play field, one per camera that draws them.
namespace field_layers {
constexpr int kPlay = 0;  // footholds, character, coins, banner, dead zone
constexpr int kUI = 5;
constexpr int kMainBackground = 8;
constexpr int kSlowBackground = 9;
constexpr int kFrontBackground = 10;
}  // namespace field_layers

// Lays the play field into the "Main" scene under "UIRoot" (layout units,
// scaled so one world unit is half the layout height):
// - the cameras: "FixedCamera" (main background), "SlowMovingCamera" with
//   "SlowBottomGuide", "MovingCamera" (the field and the front background)
//   with "BottomGuide", "StartSmoothPoint", "TopAnchor" and the "DeadZone"
//   (its edge marker "Edge" below the screen's bottom), "FeverFixedCamera",
//   and "UICamera" for the touch panel and overlays;
// - "MainBackground" (layers "MainA" and "MainB"), "SlowBackground" (three
//   strips) and "FrontBackground" (three strips and the per-stage alphas in
//   "StageArt"), with one art slot per stage of the climb tables;
// - "PlayField", whose children share one frame: "FootholdLayer" with its
//   start marker "FootholdStart", "CharacterParent" with "CharacterStart",
//   "HomingCoins" and the stage banner "NextRound";
// - the touch panel "TouchPanel" with its three lane zones "Touch_Left",
//   "Touch_Center", "Touch_Right" (thirds of the layout width, full height),
//   the "LoadingOverlay", the screens' tree "UI" (the overlay anchors
//   "InGameUI_NextRound", "InGameUI_Main", "InGameUI_Tutorial",
//   "InGameUI_Pause", "InGameUI_ViewAds", "InGameUI_DeathScene", the dimming
//   "Shadow" and the lobby screens' parent "UI_BaseParent"), and the camera, foothold, player and touch
//   controllers wired to them.
// The camera controller looks sprites up in `atlases` (none when null).
void BuildPlayField(engine::Scene& scene, engine::Host& host,
                    const engine::AtlasRegistry* atlases = nullptr);

}  // namespace glumhop
