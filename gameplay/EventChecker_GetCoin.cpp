/*
 * EndAnimation switches off the component's own node, if it has one.
 */
#include "gameplay/EventChecker_GetCoin.h"

#include "engine/Node.h"

namespace glumhop {

void EventChecker_GetCoin::EndAnimation() {
    if (engine::Node* node = GetNode()) node->SetActive(false);
}

}  // namespace glumhop
