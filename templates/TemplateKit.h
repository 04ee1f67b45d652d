#pragma once

#include <initializer_list>
#include <utility>

#include "core/QXUtil.h"
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Node.h"

// What every screen and object template builds with: placed child nodes,
// animation curves from key lists, the screens' shared ink and gold, and the
// side inset of the squarer screens. One copy, so the templates can build in
// batches without their helpers clashing.
namespace glumhop::kit {

inline constexpr engine::Color kInk{0.12f, 0.10f, 0.18f, 1.0f};
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.85f, 0.30f, 1.0f};

inline engine::Node* Child(engine::Node& parent, const char* name, float x, float y) {
    engine::Node* node = parent.AddChild(name);
    node->SetLocalPosition({x, y, 0.0f});
    return node;
}

inline engine::AnimationCurve Keys(std::initializer_list<std::pair<float, float>> points) {
    engine::AnimationCurve c;
    for (const auto& [t, v] : points) c.AddKey(t, v);
    return c;
}

// The 3:4 screens are narrower in layout units, so edge-pinned rows move in.
inline float EdgeScale() {
    return QXUtil::CurrentResolution() == ResolutionType::resolution_3v4 ? 0.75f : 1.0f;
}

}  // namespace glumhop::kit
