#include "services/GameServiceManager.h"

namespace glumhop {

void GameServiceManager::Login(const std::function<void(bool success)>& callback) {
    if (callback) callback(false);
}

}  // namespace glumhop
