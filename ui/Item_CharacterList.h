#pragma once

#include <array>
#include <memory>

#include "core/GameEventHandler.h"
#include "data/TableContext_Data.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace glumhop {

// One card of the character shop's carousel: the character in its idle pose
// on one of three looks, owned, available (unlocked, not owned) or locked.
// While shown it redraws when its character is bought and when a link is
// visited.
class Item_CharacterList : public GameEventHandler {
public:
    // The card's looks, each with its own pictures of the character.
    static constexpr std::size_t kLookCount = 3;

    engine::Node* enableObj = nullptr;
    engine::Node* disableObj = nullptr;
    engine::Node* lockObj = nullptr;
    // Every picture of the character on the card, by layer: one of each per
    // look.
    std::array<engine::Sprite*, kLookCount> face1Sprite{};
    std::array<engine::Sprite*, kLookCount> face2Sprite{};
    std::array<engine::Sprite*, kLookCount> footSprite{};
    // The node the shop scales (the centred card larger).
    engine::Node* childTransform = nullptr;
    std::shared_ptr<Character_Node> tableData;

    void OnEnable() override;
    void OnDisable() override;
    void HandleGameEvent(GameEvent& ge) override;

    // Shows the card for a character row.
    void SetItem(std::shared_ptr<Character_Node> row);
    // The row's idx; -1 before SetItem.
    int GetCharacterIndex() const { return tableData ? tableData->idx : -1; }

    // Whether the character can be obtained in the shop now: a quest
    // character once its quest is cleared, any other once it has no link or
    // its link was visited.
    static bool IsUnlocked(const Character_Node& row);
    // Whether the row names a link to visit ("null" or empty: none).
    static bool HasLink(const Character_Node& row);
};

}  // namespace glumhop
