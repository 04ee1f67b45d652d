// The intro: a starry "Backdrop" over the whole screen, "Content" (the node
// scaled to the screen shape) with one node a page, "Page1" to "Page3",
// each a card with its "Picture", "Caption", page dots and the "Hint" to
// tap; and "Button", a clear area over the whole screen that takes the tap.
// The pages are drawn for the 3:4 shape, 500 x 800 units, so that scaled up
// to 1.4 they still fit the width.
#include "templates/UI_IntroTemplate.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "templates/ConfigWidgets.h"
#include "ui/UI_Intro.h"

namespace glumhop {


namespace {
struct Page {
    const char* picture;
    const char* caption;
};
constexpr Page kPages[] = {
    {"intro_tap", "intro_0001"},
    {"intro_hazards", "intro_0002"},
    {"intro_deadzone", "intro_0003"},
};
constexpr int kPageCount = static_cast<int>(std::size(kPages));
}  // namespace

void UI_IntroTemplate::Build(engine::Node& root) {
    using namespace config_widgets;
    auto* screen = root.AddComponent<UI_Intro>();
    // Taller and wider than the tallest screen, so no edge shows.
    AddSprite(*Child(root, "Backdrop", 0.0f, 0.0f), "intro_backdrop", 780.0f, 1700.0f, 0);

    engine::Node* content = Child(root, "Content", 0.0f, 0.0f);
    screen->contentTransform = content;
    for (int i = 0; i < kPageCount; ++i) {
        // Later pages draw over the earlier ones they cover.
        const int d = 10 * (i + 1);
        engine::Node* page = Child(*content, ("Page" + std::to_string(i + 1)).c_str(), 0.0f, 0.0f);
        AddSprite(*Child(*page, "Card", 0.0f, 0.0f), "card_intro", 500.0f, 800.0f, d);
        AddSprite(*Child(*page, "Picture", 0.0f, 135.0f), kPages[i].picture, 440.0f, 440.0f, d + 1);
        AddCaption(*page, "Caption", kPages[i].caption, 0.0f, -175.0f, 440.0f, 140.0f, 34, d + 2,
                   true);
        engine::Node* dots = Child(*page, "Dots", 0.0f, -288.0f);
        for (int k = 0; k < kPageCount; ++k)
            AddSprite(*Child(*dots, ("Dot" + std::to_string(k + 1)).c_str(),
                             (static_cast<float>(k) - (kPageCount - 1) / 2.0f) * 40.0f, 0.0f),
                      k == i ? "dot_on" : "dot_off", 26.0f, 26.0f, d + 2);
        AddCaption(*page, "Hint", "intro_0004", 0.0f, -345.0f, 440.0f, 44.0f, 26, d + 2, true);
        screen->objList.push_back(page);
    }

    engine::Node* button = Child(root, "Button", 0.0f, 0.0f);
    auto* area = button->AddComponent<engine::Widget>();
    area->width = 780.0f;
    area->height = 1700.0f;
    area->alpha = 0.0f;
    area->depth = 100;
    auto* tap = button->AddComponent<engine::Button>();
    tap->AddOnClick([screen] { screen->OnPressButton(); });
    screen->focusOrder.push_back(tap);
}

}  // namespace glumhop
