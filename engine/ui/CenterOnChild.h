#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Node;
class ScrollView;

// Keeps the scroll view on its node centred on one child of the content:
// a drag snaps to the nearest child on release, and every change of the
// centred child is reported to the listeners.
class CenterOnChild : public Component {
public:
    using Listener = std::function<void(Node*)>;
    // Seconds an asked-for move eases over; 0 moves at once.
    float seconds = 0.2f;

    void AddOnCenter(Listener f) { listeners_.push_back(std::move(f)); }
    void ClearOnCenter() { listeners_.clear(); }

    // Centres the view on a child of the content (eased).
    void CenterOn(Node* child);
    // Centres on the child nearest the view's centre at once; null when
    // there is none.
    Node* Recenter();
    // The child the view is centred on; null before the first centring.
    Node* CenteredObject() const;
    ScrollView* View() const;

    void Awake() override;

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
