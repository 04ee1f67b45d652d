#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the stage banner: a band one screen (plus 180) tall whose bottom
// sits on the banner's own position, so placed at the top of the view it
// comes down into the screen as the camera climbs.
//
// Sprite, atlas "Common": "banner_next_round" (stretched over the band).
// Trigger points (720 x 20 layout units): "DownPoint" at the band's bottom,
// met by the dead zone first, and "UpPoint" at its top.
class NextRoundTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
