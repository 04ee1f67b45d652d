/*
 * Passes centring requests to the ScrollView on the same node, looked up on each call, and relays
 * that view's onCenter reports to the listeners. Without a view, requests do nothing or return
 * null.
 */
#include "engine/ui/CenterOnChild.h"

#include "engine/ui/ScrollView.h"

namespace engine {

ScrollView* CenterOnChild::View() const {
    return GetComponent<ScrollView>();
}

void CenterOnChild::Awake() {
    ScrollView* view = View();
    if (!view) return;
    view->snapOnRelease = true;
    // Takes the view's one onCenter slot; a handler assigned there later would cut the listeners
    // off.
    view->onCenter = [this](Node* child) {
        // Copy: a listener may add or clear listeners.
        auto calls = listeners_;
        for (auto& f : calls)
            if (f) f(child);
    };
}

void CenterOnChild::CenterOn(Node* child) {
    if (ScrollView* view = View()) view->CenterOn(child, seconds);
}

Node* CenterOnChild::Recenter() {
    ScrollView* view = View();
    return view ? view->CenterOnNearest() : nullptr;
}

Node* CenterOnChild::CenteredObject() const {
    const ScrollView* view = View();
    return view ? view->centeredChild : nullptr;
}

}  // namespace engine
