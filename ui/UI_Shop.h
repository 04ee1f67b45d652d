#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TableContext_Data.h"
#include "engine/Routine.h"
#include "ui/UIMaster.h"

namespace engine {
class CenterOnChild;
class Label;
class Node;
class ScrollView;
class WrapContent;
}  // namespace engine

namespace glumhop {

class Item_CharacterList;

// The character shop: an endless carousel with one card per character of
// the table, opened on the character in use. The card at the centre names
// its character, and the one button below it says and does what can be done
// with it: it is in use, it can be chosen, bought with coins, earned with a
// number of rewarded breaks or taken for free, or it is locked (won in the
// chest, freed by a quest, or unlocked by visiting a link).
class UI_Shop : public UIMaster {
public:
    enum class SubmitState { Used = 0, Have = 1, Enable_Purchase = 2, Locked = 3 };
    // Card scale: the centred one, the others.
    static constexpr float kCentredScale = 2.0f;
    static constexpr float kSideScale = 1.3f;
    // Seconds after a showing before the carousel centres on the character in use.
    static constexpr float kCentreDelay = 0.1f;

    UI_Shop() : UIMaster("UI_Shop") {}

    engine::ScrollView* mScrollView = nullptr;
    engine::WrapContent* mWarpContent = nullptr;
    engine::CenterOnChild* mCenter = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* charNameLabel = nullptr;
    engine::Label* submitCommon = nullptr;
    engine::Label* submitCoin = nullptr;
    engine::Label* submitAds = nullptr;
    engine::Node* submitButtonObj = nullptr;
    std::vector<Item_CharacterList*> listItems;
    Item_CharacterList* centeredObj = nullptr;
    std::shared_ptr<Character_Node> currentCharacterTable;
    SubmitState submitState = SubmitState::Used;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void HandleGameEvent(GameEvent& ge) override;

    void SetUI();
    void OnDragStart();
    void OnCenterChild(engine::Node* card);
    void OnClickButton_Submit();
    void OnClickButton_Currency();
    void OnClickButton_Close();
    // The arrows beside the carousel, the Left/Right keys and the wheel.
    void OnClickButton_Left();
    void OnClickButton_Right();
    // A card clicked: centred if it is not.
    void OnClickCard(Item_CharacterList* card);

    // The address a link character opens: the version document's
    // Target_Url, else the built-in fallback.
    static std::string LinkAddress();

private:
    void CreateScrollView();
    // Return chooses or buys the centred character, and does nothing while
    // the carousel is dragged and its button hidden.
    engine::Button* DefaultButton() const override;
    Item_CharacterList* CardOf(int characterIndex) const;
    Item_CharacterList* CardOfNode(const engine::Node* node) const;
    engine::Routine CenterOnCurrent(int characterIndex);
    void ShowAdsCount(const Character_Node& row);
    // Counts the visit of the link opened from here, once the player is back.
    void CompleteLinkVisit();

    // The link character whose page was opened and not yet counted.
    std::optional<int> pendingLink_;
    bool centringQuietly_ = false;
};

}  // namespace glumhop
