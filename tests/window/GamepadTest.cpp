// Pads: SDL's controller events become the keys every screen and the field
// already take, from one pad at a time, with pads plugged in and out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/SdlGamepads.h"
#include "engine/Input.h"
#include "support/TempDir.h"

namespace glumhop::app {
namespace {

// Feeds hand-made SDL controller events to SdlGamepads and reads the resulting keys back from
// engine::Input. The fixture plugs in virtual pads and delivers the added and removed events
// itself, so no SDL event loop runs. Tests pass button and axis events to HandleEvent, then call
// this helper, which begins an input frame and returns the keys gathered since the last one.
// Calling it therefore also uses those keys up. The last test leaves events aside and checks the
// results of loading a mapping file.
std::vector<engine::Key> Keys(engine::Input& input) {
    input.BeginFrame();
    return input.Keys();
}

// `pad` is the instance id that Plug returns, not a device index.
SDL_Event Button(SDL_JoystickID pad, Uint8 button) {
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERBUTTONDOWN;
    ev.cbutton.which = pad;
    ev.cbutton.button = button;
    return ev;
}

SDL_Event Axis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERAXISMOTION;
    ev.caxis.which = pad;
    ev.caxis.axis = axis;
    ev.caxis.value = value;
    return ev;
}

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        // The pads are closed here because the fixture's members are destroyed only after
        // TearDown, when the subsystem is already shut down.
        pads.CloseAll();
        for (int index : attached) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // A virtual pad with every standard button and axis; its instance id.
    SDL_JoystickID Plug() {
        // The last argument is the number of hats. With none, the D-pad exists only as buttons,
        // which is how the tests press it.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                    SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        // SDL puts a device index in `which` for an added event, but an instance id for a removed
        // one and for buttons and axes. That is why Plug returns a different number from the one
        // it sends here.
        added.cdevice.which = index;
        EXPECT_TRUE(pads.HandleEvent(added, input));
        return SDL_JoystickGetDeviceInstanceID(index);
    }
    // Only the event is delivered; the virtual device itself stays attached until TearDown.
    void Unplug(SDL_JoystickID id) {
        SDL_Event removed{};
        removed.type = SDL_CONTROLLERDEVICEREMOVED;
        removed.cdevice.which = id;
        pads.HandleEvent(removed, input);
    }

    SdlGamepads pads;
    engine::Input input;
    // Device indices, as SDL_JoystickDetachVirtual takes them, not instance ids.
    std::vector<int> attached;
};

TEST_F(Gamepad, ButtonsSpeakTheKeysOfTheLanesTheFocusAndTheBackKey) {
    using engine::Key;
    struct Case {
        Uint8 button;
        Key key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
        {SDL_CONTROLLER_BUTTON_A, Key::Space},
        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
        {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
        {SDL_CONTROLLER_BUTTON_START, Key::P},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::BackTab},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tab},
    };
    const SDL_JoystickID pad = Plug();
    ASSERT_EQ(pads.OpenCount(), 1u);
    for (const auto& c : cases) {
        EXPECT_TRUE(pads.HandleEvent(Button(pad, c.button), input));
        // Comparing the whole list also proves that a press gives exactly one key and that nothing
        // is left over from the row before.
        EXPECT_EQ(Keys(input), std::vector<Key>{c.key}) << int(c.button);
    }
    // The guide button has no key, so pressing it must leave the list empty.
    pads.HandleEvent(Button(pad, SDL_CONTROLLER_BUTTON_GUIDE), input);
    EXPECT_TRUE(Keys(input).empty());
}

TEST_F(Gamepad, TheFirstPadToPressPlaysUntilItIsUnplugged) {
    const SDL_JoystickID first = Plug();
    const SDL_JoystickID second = Plug();
    ASSERT_EQ(pads.OpenCount(), 2u);
    // -1 means that no pad has been chosen yet: plugging in is not enough, a press is needed.
    EXPECT_EQ(pads.Player(), -1);
    pads.HandleEvent(Button(second, SDL_CONTROLLER_BUTTON_A), input);
    // The second pad has already claimed the game, so this press is dropped and the list holds
    // Space without Escape.
    pads.HandleEvent(Button(first, SDL_CONTROLLER_BUTTON_B), input);
    EXPECT_EQ(Keys(input), std::vector<engine::Key>{engine::Key::Space});
    EXPECT_EQ(pads.Player(), second);
    Unplug(second);
    EXPECT_EQ(pads.OpenCount(), 1u);
    // The same press that was ignored above now counts, and makes the first pad the player.
    pads.HandleEvent(Button(first, SDL_CONTROLLER_BUTTON_B), input);
    EXPECT_EQ(Keys(input), std::vector<engine::Key>{engine::Key::Escape});
    EXPECT_EQ(pads.Player(), first);
}

TEST_F(Gamepad, AHeldStickPressesOnceUntilItComesBack) {
    const SDL_JoystickID pad = Plug();
    // The button press makes this pad the playing one, and the Keys call below throws its Space
    // away, so the final list holds stick presses only.
    pads.HandleEvent(Button(pad, SDL_CONTROLLER_BUTTON_A), input);
    Keys(input);
    const Uint8 x = SDL_CONTROLLER_AXIS_LEFTX, y = SDL_CONTROLLER_AXIS_LEFTY;
    pads.HandleEvent(Axis(pad, x, 3000), input);     // drift
    pads.HandleEvent(Axis(pad, x, -30000), input);   // left
    pads.HandleEvent(Axis(pad, x, -32000), input);   // still left
    // Letting go has a lower limit than pressing: at -12000 the stick still counts as held, so the
    // following -30000 gives no second Left. Only the return to 0 arms it again.
    pads.HandleEvent(Axis(pad, x, -12000), input);   // not back yet
    pads.HandleEvent(Axis(pad, x, -30000), input);   // still held
    pads.HandleEvent(Axis(pad, x, 0), input);        // back
    pads.HandleEvent(Axis(pad, x, 20000), input);    // right
    pads.HandleEvent(Axis(pad, y, 25000), input);    // down (SDL's y grows down)
    // Going from 25000 to -25000 without stopping at the centre still gives a new key. The x axis
    // is left at 20000 meanwhile, and neither repeats Right nor blocks the y axis.
    pads.HandleEvent(Axis(pad, y, -25000), input);   // straight up
    EXPECT_EQ(Keys(input), (std::vector<engine::Key>{engine::Key::Left, engine::Key::Right,
                                                      engine::Key::Down, engine::Key::Up}));
}

TEST_F(Gamepad, APlayersMappingFileIsReadAndABrokenOneIsReported) {
    test::TempDir dir;
    // An empty folder gives 0: having no mapping file is not an error.
    EXPECT_EQ(pads.LoadMappings(dir.Path()), 0);
    {
        std::FILE* f = std::fopen((dir.Path() / "gamecontrollerdb.txt").string().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(
            "03000000a1b20000c3d4000001000000,Glumhop Test Pad,a:b0,b:b1,dpleft:h0.8,"
            "dpright:h0.2,platform:Linux,\n",
            f);
        // Closing writes out the buffered text, so it must come before LoadMappings reads the
        // file.
        std::fclose(f);
    }
    EXPECT_EQ(pads.LoadMappings(dir.Path()), 1);
    // Something SDL cannot read as a file.
    std::filesystem::remove(dir.Path() / "gamecontrollerdb.txt");
    // A folder of the same name exists but cannot be read as a file, which must give -1 and not
    // the 0 of a missing one. The real file is removed first because it would stop the folder from
    // being created.
    std::filesystem::create_directory(dir.Path() / "gamecontrollerdb.txt");
    EXPECT_EQ(pads.LoadMappings(dir.Path()), -1);
}

}  // namespace
}  // namespace glumhop::app
