#pragma once

#include <string>

#include "core/EnumNames.h"
#include "data/AssetBundleManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "gameplay/ClimbFixture.h"

namespace glumhop::test {

// The real game with an in-game overlay built from its template under an
// anchor node of its name in "UIRoot", as the screen manager lays them.
class OverlayTest : public ClimbTest {
protected:
    template <class Screen>
    Screen* Create(TemplateName name) {
        const std::string member(EnumName(name));
        engine::Node* anchor = game.Host().FindNode("UIRoot")->AddChild(member);
        engine::Node* node =
            AssetBundleManager::Instance()->Load_Template(name)->Instantiate(anchor);
        path_ = "UIRoot/" + member + "/" + member + "/";
        return node ? node->GetComponent<Screen>() : nullptr;
    }
    // A node of the overlay by its path below the overlay's root.
    engine::Node* Part(const std::string& path) { return game.Host().FindNode(path_ + path); }
    std::string Text(const std::string& path) {
        engine::Node* n = Part(path);
        auto* label = n ? n->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    std::string SpriteName(const std::string& path) {
        engine::Node* n = Part(path);
        auto* sprite = n ? n->GetComponent<engine::Sprite>() : nullptr;
        return sprite ? sprite->spriteName : "<no sprite at " + path + ">";
    }
    bool Shown(const std::string& path) {
        engine::Node* n = Part(path);
        return n && n->ActiveInHierarchy();
    }
    void ClickPart(const std::string& path) { game.Click(path_ + path); }

    std::string path_;
};

}  // namespace glumhop::test
