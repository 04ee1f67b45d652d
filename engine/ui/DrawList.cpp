/*
 * Collects the widgets of both scenes that the camera shows, notes each one's panel, clip and
 * place in the tree, then sorts them into drawing order. The sort keys live in a local Entry, and
 * only the items are returned.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <map>

#include "engine/Camera.h"
#include "engine/Host.h"
#include "engine/ui/Panel.h"

namespace engine {

std::vector<DrawList::Item> DrawList::Build(const Host& host, const Camera* camera) {
    struct Entry {
        Item item;
        int panelDepth;
        std::size_t panelOrder;
        std::size_t treeOrder;
    };
    std::vector<Entry> entries;
    std::map<const Panel*, std::size_t> panelOrder;  // first appearance in the tree
    for (Scene* scene : {host.ActiveScene(), host.PersistentScene()}) {
        std::vector<Widget*> widgets;
        scene->Root()->GetComponentsInChildren<Widget>(widgets, false);
        for (Widget* w : widgets) {
            if (!w->IsActiveAndEnabled()) continue;
            if (camera && !camera->Shows(w->GetNode()->Layer())) continue;
            Entry e{};
            e.item.widget = w;
            e.item.panel = w->FindPanel();
            if (e.item.panel) e.item.clipped = e.item.panel->VisibleRect(e.item.clip);
            e.panelDepth = e.item.panel ? e.item.panel->depth : 0;
            // try_emplace keeps the number a panel got at its first widget. Widgets without a
            // panel share the null key and so form one group.
            e.panelOrder = panelOrder.try_emplace(e.item.panel, panelOrder.size()).first->second;
            e.treeOrder = entries.size();
            entries.push_back(e);
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        // Keeps panels of equal depth apart: otherwise a widget of depth 3 in one would draw
        // between depths 1 and 5 of another.
        if (a.panelOrder != b.panelOrder) return a.panelOrder < b.panelOrder;
        if (a.item.widget->depth != b.item.widget->depth)
            return a.item.widget->depth < b.item.widget->depth;
        // std::sort is not stable, so ties need this explicit key.
        return a.treeOrder < b.treeOrder;
    });
    std::vector<Item> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.item);
    return out;
}

}  // namespace engine
