/*
 * Turns game controller events into the key presses the game already understands. Pads are opened
 * at start or when plugged in and are kept by joystick instance id. The first pad to press a
 * button becomes the player, and the others are ignored until it is unplugged or all are closed.
 * HandleEvent is the entry point: buttons go through MapButton, and the left stick goes through
 * Stick, which queues one key for each push.
 */
#include "app/SdlGamepads.h"

#include <spdlog/spdlog.h>

#include <system_error>

namespace glumhop::app {
namespace {
// A stick counts as pushed past half way and as back under a third, so a
// resting stick's drift never presses anything.
constexpr int kPushed = 16384;
// Between the two limits the last state holds: at 12000 a pushed stick stays pushed and a centred
// one stays centred.
constexpr int kReleased = 10000;
}  // namespace

// Returns the number of mappings added, 0 when there is no file, or -1 when it cannot be read.
// With the error code, exists() reports trouble as false instead of throwing.
int SdlGamepads::LoadMappings(const std::filesystem::path& dataDir) {
    const auto file = dataDir / "gamecontrollerdb.txt";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return 0;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) {
        spdlog::warn("gamepad: cannot read the mappings in {}: {}", file.string(), SDL_GetError());
        return -1;
    }
    spdlog::info("gamepad: {} mappings from {}", added, file.string());
    return added;
}

void SdlGamepads::OpenAttached() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

void SdlGamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        spdlog::warn("gamepad: cannot open pad {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    // The device index shifts as pads come and go, while the instance id stays with the pad and is
    // what later events carry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // A pad can arrive twice, from OpenAttached and from its device-added event. SDL counts opens,
    // so this close only gives back the extra one.
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    spdlog::info("gamepad: {} connected", name ? name : "a pad");
}

void SdlGamepads::CloseAll() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    player_ = -1;
}

bool SdlGamepads::Plays(SDL_JoystickID id) {
    if (!pads_.count(id)) return false;
    // Any button claims the player's place, even one without a key, because HandleEvent asks here
    // before it maps the button.
    if (player_ < 0) player_ = id;
    return player_ == id;
}

bool SdlGamepads::MapButton(Uint8 button, engine::Key& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = engine::Key::Left;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = engine::Key::Right;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = engine::Key::Up;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = engine::Key::Down;
            return true;
        case SDL_CONTROLLER_BUTTON_A:
            out = engine::Key::Space;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            out = engine::Key::Escape;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = engine::Key::P;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = engine::Key::BackTab;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = engine::Key::Tab;
            return true;
        default:
            return false;
    }
}

// Each axis remembers its last direction as -1, 0 or 1. Readings of 17000, 20000, 12000, 9000 and
// 17000 on the x axis queue Right twice: at the first, and at the last after 9000 has centred the
// stick. A swing straight from one side to the other queues the new direction without a stop at
// the centre.
void SdlGamepads::Stick(Uint8 axis, Sint16 value, engine::Input& input) {
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& held = horizontal ? stickX_ : stickY_;
    const int v = value;
    int now = held;
    if (v >= kPushed) {
        now = 1;
    } else if (v <= -kPushed) {
        now = -1;
    } else if (v > -kReleased && v < kReleased) {
        now = 0;
    }
    if (now == held) return;
    held = now;
    if (now == 0) return;
    // SDL's stick y grows downward.
    if (horizontal) {
        input.QueueKey(now < 0 ? engine::Key::Left : engine::Key::Right);
    } else {
        input.QueueKey(now < 0 ? engine::Key::Up : engine::Key::Down);
    }
}

bool SdlGamepads::HandleEvent(const SDL_Event& ev, engine::Input& input) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the other controller events it is the instance
            // id.
            Open(ev.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = pads_.find(ev.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                spdlog::info("gamepad: a pad was unplugged");
            }
            if (player_ == ev.cdevice.which) {
                player_ = -1;
                // The next player's stick starts as centred, so its first push is not taken for
                // one already held.
                stickX_ = stickY_ = 0;
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            if (!Plays(ev.cbutton.which)) return true;
            // Set only when MapButton returns true, so it must not be read otherwise.
            engine::Key k;
            if (MapButton(ev.cbutton.button, k)) input.QueueKey(k);
            return true;
        }
        case SDL_CONTROLLERBUTTONUP:
            // Nothing to queue, since a key is sent on the press alone, but the event still counts
            // as handled.
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Only the pad that plays steers; a stick alone does not pick it.
            if (ev.caxis.which != player_) return true;
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                Stick(ev.caxis.axis, ev.caxis.value, input);
            return true;
        default:
            return false;
    }
}

}  // namespace glumhop::app
