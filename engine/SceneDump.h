#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Host;

// A JSON picture of every loaded scene, for tests, tools and bug reports.
// The member names below are kept stable; add, never rename.
//
// {"scenes": [{"name": "Game", "nodes": [node, ...]}, ...]}
//   Scenes in the host's order (the active scene, then "DontDestroyOnLoad").
//   Nodes form a flat list in depth-first order, each parent before its
//   children and children in order; a node's parent is its path without the
//   last name. The scene's hidden root is not listed.
//
// node:
//   "path"               string, Node::Path() ("UI/StartButton")
//   "name"               string
//   "active"             bool, the node's own flag
//   "activeInHierarchy"  bool
//   "localPosition", "worldPosition", "localScale", "worldScale"   [x, y, z]
//   "tag"                string
//   "layer"              number
//   "components"         [component, ...] in the order they were added
//
// component: always
//   "type"     string: "Widget", "Label", "Sprite", "TextureWidget", "Panel",
//              "Anchor", "ProgressBar", "ScrollView", "WrapContent", "Button",
//              "Camera", "Collider", "Body", or the C++ type name of any other
//              component ("game::Player")
//   "enabled"  bool, the component's own flag
// and by type (a Label or Sprite has the Widget members too):
//   Widget         "width", "height", "color" [r, g, b, a], "alpha",
//                  "finalAlpha", "depth", "pivot" [x, y]
//   Label          "text", "fontSize", "alignment" ("Left"|"Center"|"Right"),
//                  "overflow" ("ShrinkToFit"|"Clamp")
//   Sprite         "atlas", "sprite", "spriteType"
//                  ("Simple"|"Sliced"|"Filled"|"Tiled"), "fillAmount"
//   TextureWidget  "texture", "uvRect" [x, y, w, h]
//   Panel          "depth", "alpha", "clipping", "clipSize" [w, h],
//                  "clipOffset" [x, y]
//   Anchor         "side" ("TopLeft" ... "BottomRight"), "offset" [x, y]
//   ProgressBar    "value"
//   ScrollView     "direction" ("Horizontal"|"Vertical"), "isDragging",
//                  "centeredChild" (path, or null)
//   WrapContent    "itemSpacing"
//   Button         "isEnabled"
//   Camera         "orthographicSize", "depth", "cullingMask", "blur"
//   Collider       "size" [x, y, z], "center" [x, y, z], "isTrigger"
// Numbers are JSON numbers.
nlohmann::json DumpScene(const Host& host);

}  // namespace engine
