#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Node.h"

namespace engine {

using Log = std::vector<std::string>;

// Writes "name.Callback" to a shared log for every callback the host makes, so
// a test reads back what was called and in which order. The hook runs after
// each entry is written and lets a test act from inside a callback.
class Probe : public Component {
public:
    Probe(Log* log, std::string name) : log_(log), name_(std::move(name)) {}

    std::function<void(std::string_view callback, Collider* other)> hook;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter(Collider& other) override { Note("Enter", &other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", &other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", &other); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(std::string_view callback, Collider* other = nullptr) {
        std::string line = name_ + "." + std::string(callback);
        if (other) line += ":" + other->GetNode()->Name();
        log_->push_back(std::move(line));
        if (hook) hook(callback, other);
    }

    Log* log_;
    std::string name_;
};

// Returns the log and empties it, for checks frame by frame.
inline Log Take(Log& log) {
    return std::exchange(log, {});
}

inline long Count(const Log& log, std::string_view line) {
    return std::count(log.begin(), log.end(), line);
}

}  // namespace engine
