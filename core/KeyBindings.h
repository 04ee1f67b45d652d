#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"

namespace glumhop {

// What a key can do in play: tap a lane, pause, or go back.
enum class InputAction { LaneLeft, LaneMiddle, LaneRight, Pause, Back };

// The keys bound to each action, kept in the preference store. Each action
// has up to kSlots keys; a key belongs to one action at most. Pads send
// keys (app/SdlGamepads), so a pad button follows the key it sends.
class KeyBindings {
public:
    static constexpr int kActions = 5;
    static constexpr int kSlots = 3;
    using Slots = std::array<std::optional<engine::Key>, kSlots>;

    static constexpr std::array<InputAction, kActions> kAllActions = {
        InputAction::LaneLeft, InputAction::LaneMiddle, InputAction::LaneRight,
        InputAction::Pause, InputAction::Back};

    // Left/A, Down/S/Space, Right/D, P, Escape.
    static KeyBindings Defaults();

    // The bindings in the preference store, or the defaults when none are
    // stored or the stored text cannot be read.
    static const KeyBindings& Current();
    // Writes these bindings to the preference store and makes them current.
    static void Store(const KeyBindings& bindings);
    // Forgets the cached bindings, so the next Current() reads the store.
    static void Reload();

    const Slots& KeysOf(InputAction action) const { return slots_[Index(action)]; }
    // True when the key is bound to the action.
    bool Is(InputAction action, engine::Key key) const;
    // The action the key is bound to, if any.
    std::optional<InputAction> ActionOf(engine::Key key) const;

    enum class BindResult { Bound, Unchanged, Conflict, Reserved };
    // Puts the key in the slot. A key bound to another action (or another
    // slot of this one) is refused: the conflict is returned and nothing
    // changes. Keys that move the keyboard's focus cannot be bound.
    BindResult Bind(InputAction action, int slot, engine::Key key,
                    std::optional<InputAction>* conflictWith = nullptr);
    // Empties a slot; the action's last key cannot be taken away.
    bool Clear(InputAction action, int slot);

    // Text kept in the store: "LaneLeft=Left,A;LaneMiddle=...".
    std::string Serialize() const;
    // Null when the text is not a whole, valid set of bindings (an unknown
    // action or key, a key bound twice, an action with no key).
    static std::optional<KeyBindings> Parse(std::string_view text);

    // The key's own short name ("Left", "A", "7"), as the store and the
    // controls page write it.
    static std::string_view KeyName(engine::Key key);
    static std::optional<engine::Key> KeyFromName(std::string_view name);
    static std::string_view ActionName(InputAction action);
    // Keys that move the focus between buttons or toggle the window; never
    // bound to an action.
    static bool IsReserved(engine::Key key);
    // Keys that also type a character (letters, digits, Space): a field
    // being typed into keeps them as text, whatever they are bound to.
    static bool TypesText(engine::Key key);
    // The pad buttons that send this key ("D-pad Left", "A"), or empty.
    static std::vector<std::string_view> PadButtonsFor(engine::Key key);

    bool operator==(const KeyBindings&) const = default;

private:
    static int Index(InputAction action) { return static_cast<int>(action); }
    std::array<Slots, kActions> slots_{};
};

}  // namespace glumhop
