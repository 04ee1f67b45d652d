/*
 * Keeps the player's key bindings and turns them to and from the text in the preference store. The
 * first lookup in a session parses that text, or takes the defaults, and caches the result in the
 * game session; later lookups read the cache until Reload drops it. Edits are made on a
 * KeyBindings value through Bind and Clear, and reach the store and the cache together through
 * Store. Bind and Parse both hold to the rule that a key sits in one slot of one action at most,
 * which is what lets ActionOf give a single answer.
 */
#include "core/KeyBindings.h"

#include <spdlog/spdlog.h>

#include "core/GameSession.h"
#include "core/QXUtil.h"

namespace glumhop {

// The bindings in use; read from the store on first use in a session.
struct KeyBindingsShared {
    std::optional<KeyBindings> current;
};

namespace {
using engine::Key;

struct KeyEntry {
    Key key;
    std::string_view name;
};
// Read in both directions, by KeyName and KeyFromName, so keys and names must each be unique here.
// A name must not contain ',', ';' or '=', which Parse splits on. Changing a name makes stored
// text that uses it unreadable.
constexpr KeyEntry kKeys[] = {
    {Key::Left, "Left"},   {Key::Right, "Right"},     {Key::Down, "Down"},
    {Key::Up, "Up"},       {Key::Space, "Space"},     {Key::Escape, "Esc"},
    {Key::Return, "Enter"}, {Key::Backspace, "Backspace"}, {Key::F11, "F11"},
    {Key::Tab, "Tab"},     {Key::BackTab, "Shift+Tab"},
    {Key::A, "A"}, {Key::B, "B"}, {Key::C, "C"}, {Key::D, "D"}, {Key::E, "E"}, {Key::F, "F"},
    {Key::G, "G"}, {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"}, {Key::L, "L"},
    {Key::M, "M"}, {Key::N, "N"}, {Key::O, "O"}, {Key::P, "P"}, {Key::Q, "Q"}, {Key::R, "R"},
    {Key::S, "S"}, {Key::T, "T"}, {Key::U, "U"}, {Key::V, "V"}, {Key::W, "W"}, {Key::X, "X"},
    {Key::Y, "Y"}, {Key::Z, "Z"},
    {Key::Num0, "0"}, {Key::Num1, "1"}, {Key::Num2, "2"}, {Key::Num3, "3"}, {Key::Num4, "4"},
    {Key::Num5, "5"}, {Key::Num6, "6"}, {Key::Num7, "7"}, {Key::Num8, "8"}, {Key::Num9, "9"},
};

// Indexed by the value of InputAction, so the order must follow the enum. The names are also part
// of the stored text.
constexpr std::string_view kActionNames[KeyBindings::kActions] = {
    "LaneLeft", "LaneMiddle", "LaneRight", "Pause", "Back"};

// What app/SdlGamepads sends for each pad button.
struct PadEntry {
    Key key;
    std::string_view button;
};
constexpr PadEntry kPad[] = {
    {Key::Left, "D-pad Left"}, {Key::Right, "D-pad Right"}, {Key::Up, "D-pad Up"},
    {Key::Down, "D-pad Down"}, {Key::Space, "A"},           {Key::Escape, "B"},
    {Key::Escape, "Back"},     {Key::P, "Start"},
};

// Missing and empty text give the defaults silently; only text that fails to parse is logged. The
// defaults are cached but not written back, so the stored text stays as it was until Store is
// called.
KeyBindings& Cached() {
    auto& shared = GameSession::Current().Get<KeyBindingsShared>();
    if (!shared.current) {
        const std::string text = QXUtil::Prefs_HasKey(PrefsKey::KeyBindings)
                                     ? QXUtil::Prefs_Get(PrefsKey::KeyBindings, "")
                                     : std::string();
        std::optional<KeyBindings> stored;
        if (!text.empty()) {
            stored = KeyBindings::Parse(text);
            if (!stored) spdlog::warn("controls: stored bindings unreadable, using the defaults");
        }
        shared.current = stored ? *stored : KeyBindings::Defaults();
    }
    return *shared.current;
}
}  // namespace

KeyBindings KeyBindings::Defaults() {
    KeyBindings b;
    b.slots_[Index(InputAction::LaneLeft)] = {Key::Left, Key::A, std::nullopt};
    b.slots_[Index(InputAction::LaneMiddle)] = {Key::Down, Key::S, Key::Space};
    b.slots_[Index(InputAction::LaneRight)] = {Key::Right, Key::D, std::nullopt};
    b.slots_[Index(InputAction::Pause)] = {Key::P, std::nullopt, std::nullopt};
    b.slots_[Index(InputAction::Back)] = {Key::Escape, std::nullopt, std::nullopt};
    return b;
}

// The reference points into the session's cache: a later Store changes what it shows and Reload
// ends its life, so copy the value to keep or edit it.
const KeyBindings& KeyBindings::Current() { return Cached(); }

void KeyBindings::Store(const KeyBindings& bindings) {
    QXUtil::Prefs_Set(PrefsKey::KeyBindings, bindings.Serialize());
    GameSession::Current().Get<KeyBindingsShared>().current = bindings;
}

void KeyBindings::Reload() { GameSession::Current().Get<KeyBindingsShared>().current.reset(); }

bool KeyBindings::Is(InputAction action, Key key) const {
    for (const auto& k : KeysOf(action))
        if (k == key) return true;
    return false;
}

// An empty slot equals no key, and a key has one owner at most, so the order of the search does
// not affect the answer.
std::optional<InputAction> KeyBindings::ActionOf(Key key) const {
    for (InputAction a : kAllActions)
        if (Is(a, key)) return a;
    return std::nullopt;
}

// Lists the keys that type nothing; a key added to the enum counts as typing text until it is
// listed here.
bool KeyBindings::TypesText(Key key) {
    switch (key) {
        case Key::Left:
        case Key::Right:
        case Key::Down:
        case Key::Up:
        case Key::Escape:
        case Key::F11:
        case Key::Return:
        case Key::Tab:
        case Key::BackTab:
        case Key::Backspace:
            return false;
        default:
            return true;
    }
}

bool KeyBindings::IsReserved(Key key) {
    return key == Key::Tab || key == Key::BackTab || key == Key::F11;
}

// The same key in the same slot is tested before the conflict search, which would otherwise report
// the action as conflicting with itself. With the defaults, putting A in a LaneRight slot gives
// Conflict and sets conflictWith to LaneLeft; putting A in LaneLeft's third slot conflicts with
// LaneLeft too. On Bound, the slot's former key is replaced and becomes free.
KeyBindings::BindResult KeyBindings::Bind(InputAction action, int slot, Key key,
                                          std::optional<InputAction>* conflictWith) {
    if (slot < 0 || slot >= kSlots) return BindResult::Unchanged;
    if (IsReserved(key)) return BindResult::Reserved;
    auto& slots = slots_[Index(action)];
    if (slots[slot] == key) return BindResult::Unchanged;
    if (auto owner = ActionOf(key)) {
        if (conflictWith) *conflictWith = owner;
        return BindResult::Conflict;
    }
    slots[slot] = key;
    return BindResult::Bound;
}

bool KeyBindings::Clear(InputAction action, int slot) {
    if (slot < 0 || slot >= kSlots) return false;
    auto& slots = slots_[Index(action)];
    if (!slots[slot]) return false;
    // Counts the filled slots so that the last key stays: with the defaults, clearing P from Pause
    // finds one key and is refused.
    int bound = 0;
    for (const auto& k : slots) bound += k ? 1 : 0;
    if (bound <= 1) return false;
    slots[slot].reset();
    return true;
}

// Empty slots are written as empty text between commas, which keeps each key in its own slot on
// reading back. The default LaneLeft gives "LaneLeft=Left,A," and Pause gives "Pause=P,,".
std::string KeyBindings::Serialize() const {
    std::string out;
    for (InputAction a : kAllActions) {
        if (!out.empty()) out += ';';
        out += ActionName(a);
        out += '=';
        bool first = true;
        for (const auto& k : KeysOf(a)) {
            if (!first) out += ',';
            first = false;
            if (k) out += KeyName(*k);
        }
    }
    return out;
}

// Builds the result in a local value and gives up at the first error, so a caller gets a whole set
// or none. Actions may come in any order, but each must appear exactly once.
std::optional<KeyBindings> KeyBindings::Parse(std::string_view text) {
    KeyBindings b;
    std::array<bool, kActions> seen{};
    while (!text.empty()) {
        const auto end = text.find(';');
        std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const auto eq = entry.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view name = entry.substr(0, eq);
        std::string_view keys = entry.substr(eq + 1);
        int index = -1;
        for (int i = 0; i < kActions; ++i)
            if (kActionNames[i] == name) index = i;
        if (index < 0 || seen[index]) return std::nullopt;
        seen[index] = true;
        int slot = 0;
        bool any = false;
        while (true) {
            const auto comma = keys.find(',');
            const std::string_view one = keys.substr(0, comma);
            // Tested before the key is read, so a fourth item is refused even when it is empty,
            // while fewer than three items leave the remaining slots empty.
            if (slot >= kSlots) return std::nullopt;
            if (!one.empty()) {
                auto key = KeyFromName(one);
                // Looking the key up in the bindings read so far catches a duplicate within this
                // action as well as one in an earlier action.
                if (!key || IsReserved(*key) || b.ActionOf(*key)) return std::nullopt;
                b.slots_[index][slot] = *key;
                any = true;
            }
            ++slot;
            if (comma == std::string_view::npos) break;
            keys = keys.substr(comma + 1);
        }
        if (!any) return std::nullopt;
    }
    for (bool s : seen)
        if (!s) return std::nullopt;
    return b;
}

std::string_view KeyBindings::KeyName(Key key) {
    for (const auto& e : kKeys)
        if (e.key == key) return e.name;
    return "?";
}

std::optional<Key> KeyBindings::KeyFromName(std::string_view name) {
    for (const auto& e : kKeys)
        if (e.name == name) return e.key;
    return std::nullopt;
}

std::string_view KeyBindings::ActionName(InputAction action) {
    return kActionNames[Index(action)];
}

// A key can have several buttons: Escape gives "B" and "Back", in table order.
std::vector<std::string_view> KeyBindings::PadButtonsFor(Key key) {
    std::vector<std::string_view> out;
    for (const auto& e : kPad)
        if (e.key == key) out.push_back(e.button);
    return out;
}

}  // namespace glumhop
