#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the rate dialog: a card ("Rate" "rate_card", 600 x 640) with
// "TitleLabel", five stars ("Stars", "rate_stars"), "ContentLabel" and two
// buttons, "RateButton" ("button_rate") and "BackButton" ("button_later"),
// each 250 x 96 with its "Label".
class UI_RateAPPTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
