#pragma once

namespace engine {
class Node;
}

namespace glumhop {

// Builds the coins screen, "UI_Currency", on the UI camera's layer:
// - "CoinPanel" pinned to the top (the balance, "CoinLabel");
// - "Window" in the centre: the panel, "Title" with "TitleLabel",
//   "CloseButton", "HintLabel", and "Offers" with the rows "Row1" to "Row3",
//   each a coin pile, its "ValueLabel" and its offer button (named after its
//   offer's idx once shown, "Slot<n>" before) with the video "Badge" whose
//   label counts down; "Select" frames the row the keys act on.
// Sprites of the "Currency" atlas; the coin, its pill, the video badge and
// the close button from "GameOver".
class UI_CurrencyTemplate {
public:
    static void Build(engine::Node& root);
};

}  // namespace glumhop
