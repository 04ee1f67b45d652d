// The bindings table: its rules for a new key, and the text it keeps in the
// preference store, which may have been edited or cut short.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/KeyBindings.h"

namespace glumhop::test {
namespace {

using engine::Key;
using Result = KeyBindings::BindResult;

// The lane actions start with two or three keys each, while Pause and Back start with one. K
// belongs to no action, and the next test relies on that when it binds K as a free key.
TEST(KeyBindings, DefaultsAreTheKeysTheGameAlwaysHad) {
    const KeyBindings b = KeyBindings::Defaults();
    for (Key k : {Key::Left, Key::A}) EXPECT_EQ(b.ActionOf(k), InputAction::LaneLeft);
    for (Key k : {Key::Down, Key::S, Key::Space}) EXPECT_EQ(b.ActionOf(k), InputAction::LaneMiddle);
    for (Key k : {Key::Right, Key::D}) EXPECT_EQ(b.ActionOf(k), InputAction::LaneRight);
    EXPECT_EQ(b.ActionOf(Key::P), InputAction::Pause);
    EXPECT_EQ(b.ActionOf(Key::Escape), InputAction::Back);
    EXPECT_EQ(b.ActionOf(Key::K), std::nullopt);
}

// Each case begins with fresh defaults, so no row depends on the one before it. A refused key
// reports its holder through the last argument of Bind, and that argument stays empty for the
// other results.
TEST(KeyBindings, ANewKeyIsTakenAndAKeyOfAnotherActionIsRefused) {
    struct Case {
        InputAction action;
        int slot;
        Key key;
        Result result;
        std::optional<InputAction> conflict;
    };
    // By default LaneLeft holds Left in slot 0, A in slot 1 and nothing in slot 2. So A asked for
    // in slot 2 conflicts with LaneLeft itself, while A asked for in slot 1, where it already
    // sits, is Unchanged.
    const Case cases[] = {
        {InputAction::LaneLeft, 2, Key::K, Result::Bound, std::nullopt},
        {InputAction::LaneLeft, 0, Key::S, Result::Conflict, InputAction::LaneMiddle},
        {InputAction::Pause, 1, Key::Escape, Result::Conflict, InputAction::Back},
        // Another slot of the same action counts as taken too.
        {InputAction::LaneLeft, 2, Key::A, Result::Conflict, InputAction::LaneLeft},
        {InputAction::LaneLeft, 1, Key::A, Result::Unchanged, std::nullopt},
        {InputAction::Back, 1, Key::Tab, Result::Reserved, std::nullopt},
        {InputAction::Back, 1, Key::BackTab, Result::Reserved, std::nullopt},
        {InputAction::Back, 1, Key::F11, Result::Reserved, std::nullopt},
        {InputAction::Back, 1, Key::Num7, Result::Bound, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KeyBindings::ActionName(c.action)) + " " +
                     std::string(KeyBindings::KeyName(c.key)));
        KeyBindings b = KeyBindings::Defaults();
        const KeyBindings before = b;
        std::optional<InputAction> conflict;
        EXPECT_EQ(b.Bind(c.action, c.slot, c.key, &conflict), c.result);
        EXPECT_EQ(conflict, c.conflict);
        if (c.result == Result::Bound) {
            EXPECT_EQ(b.ActionOf(c.key), c.action);
        } else {
            // Comparing the whole table shows that a refused call changed no slot of any action,
            // not just the slot it asked for.
            EXPECT_EQ(b, before);
        }
    }
}

// What counts is the number of keys left, not the slot. LaneLeft holds two, so clearing slot 0
// works and clearing slot 1 is then refused; Pause holds only P, so its first Clear already
// returns false.
TEST(KeyBindings, AnActionKeepsItsLastKey) {
    KeyBindings b = KeyBindings::Defaults();
    EXPECT_FALSE(b.Clear(InputAction::Pause, 0));
    EXPECT_TRUE(b.Is(InputAction::Pause, Key::P));
    EXPECT_TRUE(b.Clear(InputAction::LaneLeft, 0));
    EXPECT_FALSE(b.Is(InputAction::LaneLeft, Key::Left));
    EXPECT_FALSE(b.Clear(InputAction::LaneLeft, 1));
    // The freed key may go elsewhere now.
    EXPECT_EQ(b.Bind(InputAction::Pause, 1, Key::Left), Result::Bound);
}

TEST(KeyBindings, StoredTextReadsBackAndDamagedTextIsRefused) {
    KeyBindings b = KeyBindings::Defaults();
    ASSERT_EQ(b.Bind(InputAction::LaneRight, 2, Key::Num9), Result::Bound);
    ASSERT_TRUE(b.Clear(InputAction::LaneMiddle, 0));
    const std::string text = b.Serialize();
    // An emptied slot keeps its comma: "LaneMiddle=,S,Space" still says that S sits in slot 1 and
    // Space in slot 2. Key names in the text differ from the enumerators in places, as with 9 for
    // Num9 and Esc for Escape.
    EXPECT_EQ(text, "LaneLeft=Left,A,;LaneMiddle=,S,Space;LaneRight=Right,D,9;Pause=P,,;Back=Esc,,");
    EXPECT_EQ(KeyBindings::Parse(text), b);
    EXPECT_EQ(KeyBindings::Parse(KeyBindings::Defaults().Serialize()), KeyBindings::Defaults());

    // Parsing is all or nothing: one fault gives no table at all, even when the other actions in
    // the text are well formed. The rules of Bind hold here too, so a reserved or doubled key is
    // refused. Four keys are too many because an action has three slots.
    for (const char* bad : {
             "",                                                          // nothing
             "LaneLeft=Left",                                             // actions missing
             "LaneLeft=Left;LaneMiddle=S;LaneRight=D;Pause=P;Back=Esc;Jump=W",  // unknown action
             "LaneLeft=Left;LaneMiddle=S;LaneRight=D;Pause=P;Back=Esc;Back=B",  // action twice
             "LaneLeft=Left;LaneMiddle=Left;LaneRight=D;Pause=P;Back=Esc",  // key twice
             "LaneLeft=Left;LaneMiddle=S;LaneRight=D;Pause=P;Back=",        // action with no key
             "LaneLeft=Left;LaneMiddle=S;LaneRight=D;Pause=P;Back=Banana",  // unknown key
             "LaneLeft=Left;LaneMiddle=S;LaneRight=D;Pause=Tab;Back=Esc",   // reserved key
             "LaneLeft=Left,A,B,C;LaneMiddle=S;LaneRight=D;Pause=P;Back=Esc",  // too many keys
             "LaneLeft;LaneMiddle=S;LaneRight=D;Pause=P;Back=Esc",          // no '='
         }) {
        EXPECT_EQ(KeyBindings::Parse(bad), std::nullopt) << bad;
    }
}

// The lookup runs from a key to the buttons that send it. Escape has two, in a fixed order, and a
// key that no button sends gives an empty list.
TEST(KeyBindings, PadButtonsFollowTheKeysTheySend) {
    EXPECT_EQ(KeyBindings::PadButtonsFor(Key::Left), (std::vector<std::string_view>{"D-pad Left"}));
    EXPECT_EQ(KeyBindings::PadButtonsFor(Key::Escape),
              (std::vector<std::string_view>{"B", "Back"}));
    EXPECT_TRUE(KeyBindings::PadButtonsFor(Key::K).empty());
}

}  // namespace
}  // namespace glumhop::test
