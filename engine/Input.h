#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Tab and BackTab (Shift+Tab) move the keyboard's focus between buttons.
// The other letters and the digits follow, so a player may bind any of them.
enum class Key {
    Left, Right, Down, Up, A, S, D, W, Space, Escape, P, F11, Return, Tab, BackTab, Backspace,
    B, C, E, F, G, H, I, J, K, L, M, N, O, Q, R, T, U, V, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9
};

// One tap in layout coordinates: x from 0 (left) to the layout width, y from
// 0 (top) to the layout height, as a finger or a mouse gives it.
struct Tap {
    float x = 0.0f;
    float y = 0.0f;
};

// One step of a finger or the mouse's main button, in layout coordinates.
// A press starts a gesture, moves while held drag it, a release ends it.
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Press;
    float x = 0.0f;
    float y = 0.0f;
};

// Input gathered for one frame. Backends queue; the host's input step moves
// the queue into the current frame, where components poll it.
class Input {
public:
    // A whole tap: the press the field reads as a hop, then the release in
    // place, so a button under it clicks in the same frame.
    void QueueTap(Tap t) {
        QueuePress(t.x, t.y);
        QueueRelease(t.x, t.y);
    }
    // A finger or button goes down: a tap for the field, the start of a
    // gesture for buttons and scroll views.
    void QueuePress(float x, float y) {
        queuedTaps_.push_back({x, y});
        queuedPointer_.push_back({PointerEvent::Kind::Press, x, y});
    }
    void QueueDrag(float x, float y) { queuedPointer_.push_back({PointerEvent::Kind::Move, x, y}); }
    void QueueRelease(float x, float y) {
        queuedPointer_.push_back({PointerEvent::Kind::Release, x, y});
    }
    // Wheel notches (positive: away from the player, "up") at a point.
    void QueueWheel(int steps, float x, float y) {
        queuedWheel_ += steps;
        wheelX_ = x;
        wheelY_ = y;
    }
    void QueueKey(Key k) { queuedKeys_.push_back(k); }
    // Text typed (UTF-8), for the few fields that take a name.
    void QueueText(std::string_view text) { queuedText_ += text; }
    const std::string& Text() const { return text_; }
    // A click on the button at a node path, as a script or a test names it.
    void QueueClick(std::string path) { queuedClicks_.push_back(std::move(path)); }
    const std::vector<std::string>& Clicks() const { return clicks_; }

    bool GetKeyDown(Key k) const {
        for (Key q : keys_)
            if (q == k) return true;
        return false;
    }
    // This frame's presses.
    const std::vector<Tap>& Taps() const { return taps_; }
    const std::vector<Key>& Keys() const { return keys_; }
    const std::vector<PointerEvent>& Pointer() const { return pointer_; }
    int Wheel() const { return wheel_; }
    float WheelX() const { return frameWheelX_; }
    float WheelY() const { return frameWheelY_; }

    void BeginFrame() {
        taps_.swap(queuedTaps_);
        keys_.swap(queuedKeys_);
        text_.swap(queuedText_);
        queuedText_.clear();
        clicks_.swap(queuedClicks_);
        pointer_.swap(queuedPointer_);
        queuedTaps_.clear();
        queuedKeys_.clear();
        queuedClicks_.clear();
        queuedPointer_.clear();
        wheel_ = queuedWheel_;
        queuedWheel_ = 0;
        frameWheelX_ = wheelX_;
        frameWheelY_ = wheelY_;
    }

private:
    std::vector<Tap> queuedTaps_, taps_;
    std::vector<Key> queuedKeys_, keys_;
    std::string queuedText_, text_;
    std::vector<std::string> queuedClicks_, clicks_;
    std::vector<PointerEvent> queuedPointer_, pointer_;
    int queuedWheel_ = 0, wheel_ = 0;
    float wheelX_ = 0.0f, wheelY_ = 0.0f, frameWheelX_ = 0.0f, frameWheelY_ = 0.0f;
};

}  // namespace engine
