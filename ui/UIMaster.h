#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEventHandler.h"
#include "core/SharedEnums.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

namespace glumhop {

// Base of every screen. A screen's class is named after its TemplateName
// member; that member's value is the screen's drawing depth, so later
// screens draw above earlier ones and the title above all. On the tallest
// screen shape the nodes in targetTransform move by movePosition.
class UIMaster : public GameEventHandler {
public:
    // `className` is the screen's class name, which is its TemplateName
    // member's name.
    explicit UIMaster(std::string_view className) : className_(className) {}

    void Awake() override;
    void Start() override;
    // Screens that listen to the bus handle their events in their own class.
    void HandleGameEvent(GameEvent&) override {}

    // Adds each offset of movePosition to the node at the same index.
    void ChangePosition();

    const std::string& ClassName() const { return className_; }
    // False for a screen that only shows (the one-line alert): it never
    // takes the keys from the screen under it.
    virtual bool TakesInput() const { return true; }
    // True for a screen that turns its own pages with Up and Down: the focus
    // then moves with Tab and Shift+Tab only.
    virtual bool KeepsUpDown() const { return false; }
    // True while the screen reads every key itself (a key being bound): no
    // focus move, press, back or pause acts on it.
    virtual bool CapturesKeys() const { return false; }
    // The active screen drawn highest among those that take input, or null.
    static UIMaster* TopScreen(const engine::Host& host);
    // This screen is that one: the screen whose keys act.
    bool IsTopScreen() const;
    // The depth a screen of that class draws at: its member's value, or 0.
    static int DepthOf(std::string_view className);

    TemplateName UIType = TemplateName::UI_Main;
    // Children of the screen, so they live exactly as long as it.
    std::vector<engine::Node*> targetTransform;
    std::vector<engine::Vec3> movePosition;
    // The screen's root drawing panel: the one on the screen's node unless
    // the screen names another before it wakes.
    engine::Ref<engine::Panel> mPanel;
    // The screen's buttons in the order the keyboard (and a pad) moves the
    // focus through them: reading order, the main action first. Filled by
    // the screen's template; the top screen's list is the one navigated.
    std::vector<engine::Ref<engine::Button>> focusOrder;
    // Appends the buttons of the screen's descendants of these names, in
    // the order given (the first node of a name, depth first); names with no
    // button are skipped, and a button already listed moves to its place.
    void AppendFocusOrder(std::initializer_list<std::string_view> nodeNames);
    // What Return and Space press before the focus has been moved: the
    // first button of the focus order that can be pressed now, or null.
    virtual engine::Button* DefaultButton() const;

private:
    std::string className_;
};

}  // namespace glumhop
