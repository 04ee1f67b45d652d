#include "engine/ui/UIRoot.h"

#include "engine/Host.h"
#include "engine/Node.h"

namespace engine {

float UIRoot::Scale() const {
    const float h = GetHost()->LayoutHeight();
    return h > 0.0f ? 2.0f / h : 1.0f;
}

void UIRoot::Apply() {
    const float s = Scale();
    if (GetNode()->LocalScale().x != s) GetNode()->SetLocalScale({s, s, 1.0f});
}

}  // namespace engine
