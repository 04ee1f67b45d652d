/*
 * Shows the key bindings as a grid, a row for each action and a column for each slot, and lets the
 * player change them. Choosing a cap sets listening_; from a later frame on, Update hands pressed
 * keys to TakeKey until one is accepted or the wait is cancelled. Meanwhile CapturesKeys tells
 * other readers to leave the keys alone. TakeKey edits a copy of the bindings and puts it in force
 * with KeyBindings::Store, and Show then draws the grid from the current bindings.
 */
#include "ui/UI_Controls.h"

#include <string>
#include <string_view>

#include "core/QXUtil.h"
#include "data/TableManager.h"
#include "engine/Host.h"
#include "ui/ScreenText.h"

namespace glumhop {

namespace {
using screen::Caption;

std::string Replace(std::string text, std::string_view key, const std::string& value) {
    // Only the first occurrence is replaced, and a text without the key comes back unchanged, so a
    // caption that lacks "{0}" simply loses the value.
    const auto at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (label) QXUtil::SetText(label.Get(), text);
}

// The pad buttons with names of their own in the captions.
const char* PadCaptionKey(std::string_view button) {
    if (button == "D-pad Left") return "controls_0030";
    if (button == "D-pad Right") return "controls_0031";
    if (button == "D-pad Up") return "controls_0032";
    if (button == "D-pad Down") return "controls_0033";
    if (button == "Start") return "controls_0034";
    if (button == "Back") return "controls_0035";
    // Null tells the caller to show the button's own name.
    return nullptr;
}
}  // namespace

const char* ActionCaptionKey(InputAction action) {
    switch (action) {
        case InputAction::LaneLeft:
            return "controls_0003";
        case InputAction::LaneMiddle:
            return "controls_0004";
        case InputAction::LaneRight:
            return "controls_0005";
        case InputAction::Pause:
            return "controls_0006";
        case InputAction::Back:
            return "controls_0007";
    }
    // Reached only by a value outside the cases above, so the caller always gets a usable key.
    return "controls_0003";
}

std::string KeyCaption(engine::Key key) {
    switch (key) {
        case engine::Key::Left:
            return Caption("controls_0020");
        case engine::Key::Right:
            return Caption("controls_0021");
        case engine::Key::Up:
            return Caption("controls_0022");
        case engine::Key::Down:
            return Caption("controls_0023");
        case engine::Key::Space:
            return Caption("controls_0024");
        case engine::Key::Escape:
            return Caption("controls_0025");
        case engine::Key::Return:
            return Caption("controls_0026");
        default:
            // Letters and digits are shown as they are printed on the key.
            return std::string(KeyBindings::KeyName(key));
    }
}

void UI_Controls::Awake() {
    UIMaster::Awake();
    QXUtil::Resize3vs4(GetNode());
}

void UI_Controls::OnEnable() {
    listening_.reset();
    SetLabel(titleLabel, Caption("controls_0001"));
    Say(Caption("controls_0012"));
    Show();
}

// Closing in the middle of a wait drops it; otherwise the hidden screen would go on claiming the
// keys.
void UI_Controls::OnDisable() { listening_.reset(); }

std::uint64_t UI_Controls::Frame() const {
    const engine::Host* host = GetHost();
    // Without a host the frame reads 0, which CapturesKeys does not accept as a captured frame.
    return host ? host->GetTime().frameCount : 0;
}

bool UI_Controls::CapturesKeys() const {
    // The frame whose key was taken is kept too, so nothing else reads it
    // whatever order the frame's updates run in.
    return listening_.has_value() || (lastCapturedFrame_ != 0 && lastCapturedFrame_ == Frame());
}

void UI_Controls::Say(const std::string& text) { SetLabel(messageLabel, text); }

void UI_Controls::Show() {
    const KeyBindings& bindings = KeyBindings::Current();
    for (int a = 0; a < kActions; ++a) {
        const InputAction action = KeyBindings::kAllActions[a];
        const auto& keys = bindings.KeysOf(action);
        // Collects the pad buttons of all the action's slots, so a row has one pad text however
        // many keys it holds.
        std::string pads;
        for (int s = 0; s < kSlots; ++s) {
            // At most one cap can match, since listening_ holds a single action and slot.
            const bool waiting = listening_ && listening_->action == a && listening_->slot == s;
            if (keySprites[a][s]) keySprites[a][s]->spriteName = waiting ? "keycap_listen" : "keycap";
            SetLabel(keyLabels[a][s], waiting ? "?" : keys[s] ? KeyCaption(*keys[s]) : Caption("controls_0014"));
            // An empty slot adds no pad buttons. A waiting cap still adds those of its present
            // key, as nothing is rebound until a new key is accepted.
            if (!keys[s]) continue;
            for (std::string_view button : KeyBindings::PadButtonsFor(*keys[s])) {
                if (!pads.empty()) pads += ", ";
                const char* key = PadCaptionKey(button);
                pads += key ? Caption(key) : std::string(button);
            }
        }
        SetLabel(padLabels[a],
                 Replace(Caption("controls_0008"), "{0}", pads.empty() ? Caption("controls_0014") : pads));
    }
}

void UI_Controls::OnClickButton_Key(int action, int slot) {
    // The one range check for these indexes: TakeKey later uses the stored cap to index the
    // actions and slots without testing it.
    if (action < 0 || action >= kActions || slot < 0 || slot >= kSlots) return;
    // A second choice of the waiting cap leaves it as it was.
    if (listening_ && listening_->action == action && listening_->slot == slot) {
        listening_.reset();
        Say(Caption("controls_0012"));
    } else {
        listening_ = Cap{action, slot};
        // Keys of this same frame are ignored by Update. A cap chosen in frame 200 takes its first
        // key in frame 201 at the earliest.
        listenFrame_ = Frame();
        Say(Replace(Caption("controls_0009"), "{0}",
                    Caption(ActionCaptionKey(KeyBindings::kAllActions[action]))) +
            "\n" + Caption("controls_0015"));
    }
    Show();
}

void UI_Controls::OnClickButton_Reset() {
    // Ends any wait first, so no cap is left asking for a key after the reset.
    listening_.reset();
    // Replaces the bindings of all actions at once, not just those of a chosen cap.
    KeyBindings::Store(KeyBindings::Defaults());
    Say(Caption("controls_0013"));
    Show();
}

void UI_Controls::OnClickButton_Close() {
    listening_.reset();
    QXUtil::Send<GameEventType::Close_UI>(TemplateName::UI_Controls);
}

void UI_Controls::TakeKey(engine::Key key) {
    // The caller must make sure that listening_ is set. The cap is copied because the branches
    // below clear listening_ and still need the slot.
    const Cap cap = *listening_;
    const InputAction action = KeyBindings::kAllActions[cap.action];
    // A working copy: a key that Bind refuses changes nothing in force, because only Store
    // publishes the edit.
    KeyBindings bindings = KeyBindings::Current();
    // Tab and Shift+Tab cancel the wait and keep the old key. Like Backspace below, they return
    // before Bind and so cannot be bound here.
    if (key == engine::Key::Tab || key == engine::Key::BackTab) {
        listening_.reset();
        Say(Caption("controls_0012"));
        return;
    }
    if (key == engine::Key::Backspace) {
        listening_.reset();
        // An action keeps at least one key, so it can always be reached.
        if (bindings.Clear(action, cap.slot)) {
            KeyBindings::Store(bindings);
            Say(Caption("controls_0012"));
        } else if (bindings.KeysOf(action)[cap.slot]) {
            // Clear refused although the slot holds a key, so the player is told why nothing
            // changed.
            Say(Caption("controls_0011"));
        } else {
            // The slot was empty already: there is nothing to store and nothing to warn about.
            Say(Caption("controls_0012"));
        }
        return;
    }
    // Bind has to fill this in when it reports Conflict, because that case reads it without a
    // test.
    std::optional<InputAction> owner;
    switch (bindings.Bind(action, cap.slot, key, &owner)) {
        case KeyBindings::BindResult::Bound:
            KeyBindings::Store(bindings);
            listening_.reset();
            Say(Caption("controls_0012"));
            break;
        case KeyBindings::BindResult::Unchanged:
            // The bindings are as before, so the wait ends without a Store.
            listening_.reset();
            Say(Caption("controls_0012"));
            break;
        case KeyBindings::BindResult::Conflict:
            // Still waiting: the player picks another key or cancels.
            Say(Replace(Replace(Caption("controls_0010"), "{0}", KeyCaption(key)), "{1}",
                        Caption(ActionCaptionKey(*owner))));
            break;
        case KeyBindings::BindResult::Reserved:
            // As with a conflict, listening_ stays set and the next key is tried.
            Say(Caption("controls_0011"));
            break;
    }
}

void UI_Controls::Update() {
    engine::Host* host = GetHost();
    if (!host) return;
    const auto& keys = host->GetInput().Keys();
    // A screen opened above this one gets the keys, even if a cap here is still waiting.
    if (keys.empty() || !IsTopScreen()) return;
    if (listening_) {
        // The Return that chose the cap is not its new key.
        if (Frame() <= listenFrame_) return;
        // Several keys may arrive in one frame. If the first is refused, the next is tried at
        // once, so a taken key followed by a free one binds the free one.
        for (engine::Key k : keys) {
            TakeKey(k);
            // Set for refused keys too, so that a key answered with a message here does not also
            // act elsewhere.
            lastCapturedFrame_ = Frame();
            // Keeps TakeKey's precondition: once the wait is over, the frame's other keys are
            // dropped.
            if (!listening_) break;
        }
        // TakeKey changes only the state and the message, so the caps are redrawn once here, after
        // the last key.
        Show();
    }
}

}  // namespace glumhop
