// The credits: under the root, "Content" (pinned to the centre, so it
// shrinks on 3:4) holds the card, the ribbon with "TitleLabel", the close
// button and "Window": a dark inset and the clipping panel "ScrollView",
// in which the block of names "Names" (its box as tall as the names) rolls
// up. Each section of the names is a heading and its lines, all captions.
#include "templates/UI_CreditTemplate.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "templates/ConfigWidgets.h"
#include "ui/UI_Credit.h"

namespace glumhop {


namespace {
constexpr float kWindowW = 540.0f;
constexpr float kWindowH = 740.0f;  // the inset is 24 units larger each way
constexpr float kNamesW = 500.0f;
constexpr float kLine = 40.0f;

struct Section {
    const char* heading;  // null: a closing line of its own
    const char* body;
    int lines;
};
// Who made the game, then what it is made with: the libraries the game
// links, the tools that draw, sound and test it, and its fonts.
constexpr Section kSections[] = {
    {"credit_0001", "credit_0002", 2}, {"credit_0003", "credit_0004", 10},
    {"credit_0005", "credit_0006", 5}, {"credit_0007", "credit_0008", 2},
    {nullptr, "credit_0009", 1},
};
}  // namespace

void UI_CreditTemplate::Build(engine::Node& root) {
    using namespace config_widgets;
    auto* screen = root.AddComponent<UI_Credit>();
    engine::Node* content = root.AddChild("Content");
    content->AddComponent<engine::Anchor>(engine::Anchor::Side::Center);
    AddSprite(*Child(*content, "Card", 0.0f, 20.0f), "card", 640.0f, 1000.0f, 0);
    AddSprite(*Child(*content, "Ribbon", 0.0f, 470.0f), "ribbon", 440.0f, 100.0f, 1);
    screen->titleLabel = AddLabel(*content, "TitleLabel", 0.0f, 476.0f, 320.0f, 60.0f, 44, 2);
    AddButton(
        *content, "CloseButton", 270.0f, 480.0f, "button_close", 84.0f, 84.0f, 3, *screen,
        [screen] { screen->OnClickButton_Close(); }, false);

    engine::Node* window = Child(*content, "Window", 0.0f, -40.0f);
    AddSprite(*window, "inset", kWindowW + 24.0f, kWindowH + 24.0f, 1);
    engine::Node* scroll = window->AddChild("ScrollView");
    auto* panel = scroll->AddComponent<engine::Panel>();
    panel->clipping = true;
    panel->clipWidth = kWindowW;
    panel->clipHeight = kWindowH;
    screen->scrollViewPanel = panel;

    // The names' box hangs from its top edge, just inside the window's top.
    engine::Node* names = Child(*scroll, "Names", 0.0f, kWindowH / 2.0f - 24.0f);
    auto* block = names->AddComponent<engine::Widget>();
    block->width = kNamesW;
    block->pivotY = 1.0f;
    screen->nameWidget = block;
    float y = 0.0f;
    int n = 0;
    for (const Section& s : kSections) {
        const std::string tag = std::to_string(++n);
        if (s.heading) {
            engine::Label* h = AddCaption(*names, ("Heading" + tag).c_str(), s.heading, 0.0f,
                                          y - 26.0f, kNamesW, 52.0f, 36, 3);
            h->color = kGold;
            y -= 60.0f;
        }
        const float bodyH = kLine * static_cast<float>(s.lines) + 8.0f;
        engine::Label* b = AddCaption(*names, ("Lines" + tag).c_str(), s.body, 0.0f,
                                      y - bodyH / 2.0f, kNamesW, bodyH, 30, 3);
        b->color = kCream;
        b->effectDistance = 2.0f;
        y -= bodyH + 44.0f;
    }
    block->height = -y;
    screen->AppendFocusOrder({"CloseButton"});
}

}  // namespace glumhop
