#pragma once

#include <functional>

namespace glumhop {

// The play-games service. Until it exists the sign-in fails at once: the
// callback is called exactly once, before Login returns, with false.
class GameServiceManager {
public:
    static void Login(const std::function<void(bool success)>& callback);
};

}  // namespace glumhop
