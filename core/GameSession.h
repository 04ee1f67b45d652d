#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace engine {
class Host;
}

namespace glumhop {

// The game-wide state of one running game: what the game's classes share
// beyond one object (the footholds in reach, the hooks start-up wires, the
// preference store in use, ...). It belongs to the host the game runs on and
// goes with it, so a new host starts fresh and two hosts never see each
// other's. Each class keeps its share in a part of its own type, made fresh on
// first use (`Get<Part>()`); core knows none of the layers above.
// Main thread only.
class GameSession {
public:
    // The session of the host running on this thread; outside any host (the
    // tools), one detached session.
    static GameSession& Current();
    // The session of `host`, made on first use.
    static GameSession& Of(engine::Host& host);

    template <class Part>
    Part& Get() {
        std::shared_ptr<void>& part = parts_[std::type_index(typeid(Part))];
        if (!part) part = std::make_shared<Part>();
        return *static_cast<Part*>(part.get());
    }

    // Every part back to its fresh state.
    void Reset() { parts_.clear(); }

private:
    std::map<std::type_index, std::shared_ptr<void>> parts_;
};

}  // namespace glumhop
