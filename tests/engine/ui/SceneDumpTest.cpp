/*
 * Builds one small scene, dumps it to JSON and checks the result key by key. SetUp makes the nodes
 * and takes the dump as its last step; the tests then read that copy and never go back to the
 * host. The lookup helpers return references into the dump, which stay valid because no test
 * replaces it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/SceneDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"

namespace game {
// Lies outside the engine namespace and has no fields, so it shows that a component of a game's
// own type is still listed, under its qualified name.
struct Blinker : engine::Component {};
}  // namespace game

namespace engine {
namespace {

using nlohmann::json;

class UiSceneDump : public ::testing::Test {
protected:
    void SetUp() override {
        Node* ui = host.CreateNode("UI");
        // The parent's offset and scale make local and world values differ: Title at (1, 2, 3)
        // ends up at (10 + 2 * 1, 20 + 2 * 2, 3) = (12, 24, 3).
        ui->SetLocalPosition({10.0f, 20.0f});
        ui->SetLocalScale({2.0f, 2.0f, 1.0f});
        auto* panel = ui->AddComponent<Panel>();
        panel->depth = 3;
        // Title's label keeps its own alpha of 1, so its final alpha is 1 * 0.5.
        panel->alpha = 0.5f;
        panel->clipOffset = {4.0f, -6.0f};

        Node* title = ui->AddChild("Title");
        title->SetLocalPosition({1.0f, 2.0f, 3.0f});
        title->SetTag("Heading");
        title->SetLayer(5);
        auto* label = title->AddComponent<Label>();
        label->text = "Glumhop";
        label->width = 300.0f;
        label->depth = 2;
        label->alignment = Label::Alignment::Left;

        Node* coin = ui->AddChild("Coin");
        auto* sprite = coin->AddComponent<Sprite>();
        sprite->atlasName = "Hud";
        sprite->spriteName = "coin";
        sprite->fillAmount = 0.25f;
        coin->AddComponent<Button>()->isEnabled = false;
        coin->AddComponent<game::Blinker>();
        // Sparkle is switched off itself as well as through its parent, and both nodes must still
        // appear in the dump.
        coin->AddChild("Sparkle")->SetActive(false);
        coin->SetActive(false);

        Node* cam = host.CreateNode("Camera");
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 640.0f;
        camera->cullingMask = 0x21u;
        camera->blur = true;
        host.CreateNode("Box")->AddComponent<Collider>(Vec3{3.0f, 4.0f, 0.0f}, Vec3{1.0f, 0.0f});

        Node* kept = host.CreateNode("Music");
        // Moves Music into the persistent scene, which gives the dump its second scene.
        host.DontDestroyOnLoad(kept);
        // The dump has to come last, since it shows the host as it is at this moment. No frame has
        // been stepped, so nothing here depends on an update.
        dump = DumpScene(host);
    }

    const json& Nodes(std::size_t scene = 0) const {
        return dump.at("scenes").at(scene).at("nodes");
    }
    // Searches the nodes of both scenes in dump order. A missing path throws with its name, so the
    // test fails there and says what was absent.
    const json& NodeAt(const std::string& path) const {
        for (const auto& scene : dump.at("scenes"))
            for (const auto& n : scene.at("nodes"))
                if (n.at("path") == path) return n;
        throw std::runtime_error("no node " + path);
    }
    // Returns the first component of that type on the node and throws if there is none.
    static const json& Comp(const json& node, const std::string& type) {
        for (const auto& c : node.at("components"))
            if (c.at("type") == type) return c;
        throw std::runtime_error("no component " + type);
    }

    Host host;
    json dump;
};

TEST_F(UiSceneDump, ListsScenesAndNodesDepthFirst) {
    ASSERT_EQ(dump.at("scenes").size(), 2u);
    // No scene was loaded, so the nodes went into the host's initial scene, which has this name.
    EXPECT_EQ(dump["scenes"][0]["name"], "Untitled");
    EXPECT_EQ(dump["scenes"][1]["name"], "DontDestroyOnLoad");

    std::vector<std::string> paths;
    for (const auto& n : Nodes()) paths.push_back(n.at("path").get<std::string>());
    // Children follow their parent before the next top-level node, so Sparkle comes ahead of
    // Camera.
    EXPECT_EQ(paths, (std::vector<std::string>{"UI", "UI/Title", "UI/Coin", "UI/Coin/Sparkle",
                                               "Camera", "Box"}));
    ASSERT_EQ(Nodes(1).size(), 1u);
    EXPECT_EQ(Nodes(1)[0]["path"], "Music");
}

TEST_F(UiSceneDump, NodeHasItsTransformAndFlags) {
    const json& title = NodeAt("UI/Title");
    // Checks the keys by name first, because reading a missing key with [] from a const json
    // object is not allowed.
    for (const char* key :
         {"path", "name", "active", "activeInHierarchy", "localPosition", "worldPosition",
          "localScale", "worldScale", "tag", "layer", "components"})
        EXPECT_TRUE(title.contains(key)) << key;
    EXPECT_EQ(title["localPosition"], json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(title["worldPosition"], json::array({12.0, 24.0, 3.0}));
    EXPECT_EQ(title["localScale"], json::array({1.0, 1.0, 1.0}));
    EXPECT_EQ(title["worldScale"], json::array({2.0, 2.0, 1.0}));
    EXPECT_EQ(title["tag"], "Heading");
    EXPECT_EQ(title["layer"], 5);

    const json& coin = NodeAt("UI/Coin");
    EXPECT_EQ(coin["active"], false);
    EXPECT_EQ(coin["activeInHierarchy"], false);
    const json& sparkle = NodeAt("UI/Coin/Sparkle");
    EXPECT_EQ(sparkle["active"], false);
    // The inactive children do not affect the parent's own state.
    EXPECT_EQ(NodeAt("UI")["activeInHierarchy"], true);
}

TEST_F(UiSceneDump, ComponentsCarryTheirState) {
    const json& label = Comp(NodeAt("UI/Title"), "Label");
    EXPECT_EQ(label["text"], "Glumhop");
    EXPECT_EQ(label["alignment"], "Left");
    EXPECT_EQ(label["width"], 300.0);
    // SetUp gave the label no height, so this is the widget's default.
    EXPECT_EQ(label["height"], 100.0);
    EXPECT_EQ(label["depth"], 2);
    EXPECT_EQ(label["color"], json::array({1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(label["alpha"], 1.0);
    EXPECT_EQ(label["finalAlpha"], 0.5);
    EXPECT_EQ(label["enabled"], true);

    const json& coin = NodeAt("UI/Coin");
    const json& sprite = Comp(coin, "Sprite");
    EXPECT_EQ(sprite["atlas"], "Hud");
    EXPECT_EQ(sprite["sprite"], "coin");
    // 0.25 is exact in binary, so the float survives the change to a JSON number and can be
    // compared for equality.
    EXPECT_EQ(sprite["fillAmount"], 0.25);
    EXPECT_EQ(sprite["spriteType"], "Simple");
    EXPECT_TRUE(sprite.contains("width"));
    EXPECT_EQ(Comp(coin, "Button")["isEnabled"], false);
    // Comp throws when the type is absent, so not throwing proves that the component was listed.
    EXPECT_NO_THROW(Comp(coin, "game::Blinker"));

    const json& panel = Comp(NodeAt("UI"), "Panel");
    EXPECT_EQ(panel["depth"], 3);
    EXPECT_EQ(panel["alpha"], 0.5);
    EXPECT_EQ(panel["clipOffset"], json::array({4.0, -6.0}));

    const json& camera = Comp(NodeAt("Camera"), "Camera");
    EXPECT_EQ(camera["orthographicSize"], 640.0);
    // 0x21 sets bits 0 and 5 and is written as a plain number, 33.
    EXPECT_EQ(camera["cullingMask"], 0x21);
    EXPECT_EQ(camera["blur"], true);
    EXPECT_EQ(camera["depth"], 0.0);

    const json& box = Comp(NodeAt("Box"), "Collider");
    EXPECT_EQ(box["size"], json::array({3.0, 4.0, 0.0}));
    // The centre was given as two numbers, yet the dump writes all three, with z as 0.
    EXPECT_EQ(box["center"], json::array({1.0, 0.0, 0.0}));
}

}  // namespace
}  // namespace engine
