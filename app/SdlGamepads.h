#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>

#include "engine/Input.h"

namespace glumhop::app {

// Game controllers through SDL's controller API: SDL's own mappings, plus a
// player's mapping file in the data folder ("gamecontrollerdb.txt") and
// SDL_GAMECONTROLLERCONFIG, which SDL reads itself. Pads come and go while
// the game runs; of several, the first one that presses a button plays and
// the others are ignored until it is unplugged.
//
// A pad speaks the keyboard's keys, so every screen and the field take it as
// they take keys: the d-pad and the left stick are the arrow keys (left,
// down and right hop in the lanes; up and down move the focus), A is Space
// (the middle lane, or press the focused button), B and Back are Escape,
// Start pauses (P), the shoulders move the focus back and on (Shift+Tab, Tab).
class SdlGamepads {
public:
    // Reads the player's mapping file when there is one; returns how many
    // mappings it added (0 without a file; -1 for an unreadable one, logged).
    int LoadMappings(const std::filesystem::path& dataDir);
    // Opens every pad already plugged in.
    void OpenAttached();
    // Takes the controller events; true when the event was one.
    bool HandleEvent(const SDL_Event& ev, engine::Input& input);
    void CloseAll();

    // The pad that plays, or -1 before any pressed a button.
    SDL_JoystickID Player() const { return player_; }
    std::size_t OpenCount() const { return pads_.size(); }

    // What a button means; false for a button that means nothing.
    static bool MapButton(Uint8 button, engine::Key& out);

private:
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    SDL_JoystickID player_ = -1;
    // Which way each stick axis is held (-1, 0, 1), so a held stick presses
    // once, like a key, until it comes back.
    int stickX_ = 0;
    int stickY_ = 0;

    void Open(int deviceIndex);
    bool Plays(SDL_JoystickID id);
    void Stick(Uint8 axis, Sint16 value, engine::Input& input);
};

}  // namespace glumhop::app
