/*
 * Turns a host's loaded scenes into one JSON value. DumpScene goes through the scenes, DumpNode
 * appends a node and then its descendants to one flat array per scene, and DumpComponent writes
 * the fields that fit a component's dynamic type. Nesting is not mirrored in the JSON; it shows
 * only in each node's path and in the order, parents before their children.
 */
#include "engine/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/WrapContent.h"

namespace engine {
namespace {

using nlohmann::json;

json Vec(const Vec3& v) {
    return json::array({v.x, v.y, v.z});
}

// typeid on a reference to a polymorphic object yields the dynamic type, so a derived component
// reports its own name and not Component.
std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter and not delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // When demangling fails the mangled name is used, so the type field is never left out.
    std::string out = status == 0 && name ? name.get() : mangled;
    // Engine types go by their bare name; game types keep their namespace.
    constexpr std::string_view kEngine = "engine::";
    // Only a leading prefix is cut: "engine::Label" becomes "Label".
    if (out.starts_with(kEngine)) out.erase(0, kEngine.size());
    return out;
}

const char* Name(Label::Alignment a) {
    switch (a) {
        case Label::Alignment::Left:
            return "Left";
        case Label::Alignment::Center:
            return "Center";
        case Label::Alignment::Right:
            return "Right";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the dump
    // then shows "?" and goes on.
    return "?";
}

const char* Name(Label::Overflow o) {
    switch (o) {
        case Label::Overflow::ShrinkToFit:
            return "ShrinkToFit";
        case Label::Overflow::Clamp:
            return "Clamp";
    }
    return "?";
}

const char* Name(Sprite::Type t) {
    switch (t) {
        case Sprite::Type::Simple:
            return "Simple";
        case Sprite::Type::Sliced:
            return "Sliced";
        case Sprite::Type::Filled:
            return "Filled";
        case Sprite::Type::Tiled:
            return "Tiled";
    }
    return "?";
}

const char* Name(Anchor::Side s) {
    switch (s) {
        case Anchor::Side::TopLeft:
            return "TopLeft";
        case Anchor::Side::Top:
            return "Top";
        case Anchor::Side::TopRight:
            return "TopRight";
        case Anchor::Side::Left:
            return "Left";
        case Anchor::Side::Center:
            return "Center";
        case Anchor::Side::Right:
            return "Right";
        case Anchor::Side::BottomLeft:
            return "BottomLeft";
        case Anchor::Side::Bottom:
            return "Bottom";
        case Anchor::Side::BottomRight:
            return "BottomRight";
    }
    return "?";
}

json DumpComponent(const Component& c) {
    json j;
    j["type"] = TypeName(c);
    j["enabled"] = c.Enabled();
    // Stands apart from the chain below, so a component that is a Widget and also matches a branch
    // there gets both sets of fields. A key written in both places keeps the later value.
    if (const auto* w = dynamic_cast<const Widget*>(&c)) {
        j["width"] = w->width;
        j["height"] = w->height;
        j["color"] = json::array({w->color.r, w->color.g, w->color.b, w->color.a});
        j["alpha"] = w->alpha;
        j["finalAlpha"] = w->FinalAlpha();
        j["depth"] = w->depth;
        j["pivot"] = json::array({w->pivotX, w->pivotY});
    }
    // The first matching cast wins, so a type derived from another one tested here must come
    // before its base, or it is dumped with the base's fields only. A component that matches
    // nothing keeps just the fields written above.
    if (const auto* l = dynamic_cast<const Label*>(&c)) {
        j["text"] = l->text;
        j["fontSize"] = l->fontSize;
        j["alignment"] = Name(l->alignment);
        j["overflow"] = Name(l->overflow);
    } else if (const auto* s = dynamic_cast<const Sprite*>(&c)) {
        j["atlas"] = s->atlasName;
        j["sprite"] = s->spriteName;
        j["spriteType"] = Name(s->type);
        j["fillAmount"] = s->fillAmount;
    } else if (const auto* t = dynamic_cast<const TextureWidget*>(&c)) {
        j["texture"] = t->textureName;
        j["uvRect"] = json::array({t->uvRect.x, t->uvRect.y, t->uvRect.w, t->uvRect.h});
    } else if (const auto* p = dynamic_cast<const Panel*>(&c)) {
        j["depth"] = p->depth;
        j["alpha"] = p->alpha;
        j["clipping"] = p->clipping;
        j["clipSize"] = json::array({p->clipWidth, p->clipHeight});
        j["clipOffset"] = json::array({p->clipOffset.x, p->clipOffset.y});
    } else if (const auto* a = dynamic_cast<const Anchor*>(&c)) {
        j["side"] = Name(a->side);
        j["offset"] = json::array({a->offsetX, a->offsetY});
    } else if (const auto* bar = dynamic_cast<const ProgressBar*>(&c)) {
        j["value"] = bar->Value();
    } else if (const auto* sv = dynamic_cast<const ScrollView*>(&c)) {
        j["direction"] =
            sv->direction == ScrollView::Direction::Horizontal ? "Horizontal" : "Vertical";
        j["isDragging"] = sv->isDragging;
        // Both arms are wrapped in json because the conditional needs one common type. With no
        // centred child the key is still present, as null.
        j["centeredChild"] = sv->centeredChild ? json(sv->centeredChild->Path()) : json(nullptr);
    } else if (const auto* wrap = dynamic_cast<const WrapContent*>(&c)) {
        j["itemSpacing"] = wrap->itemSpacing;
    } else if (const auto* b = dynamic_cast<const Button*>(&c)) {
        j["isEnabled"] = b->isEnabled;
    } else if (const auto* cam = dynamic_cast<const Camera*>(&c)) {
        j["orthographicSize"] = cam->orthographicSize;
        j["depth"] = cam->depth;
        j["cullingMask"] = cam->cullingMask;
        j["blur"] = cam->blur;
    } else if (const auto* col = dynamic_cast<const Collider*>(&c)) {
        j["size"] = Vec(col->size);
        j["center"] = Vec(col->center);
        j["isTrigger"] = col->isTrigger;
    }
    return j;
}

// Inactive nodes are dumped as well, and their two active flags tell a node switched off itself
// from one that is off through its ancestors.
void DumpNode(const Node& n, json& out) {
    json j;
    j["path"] = n.Path();
    j["name"] = n.Name();
    j["active"] = n.ActiveSelf();
    j["activeInHierarchy"] = n.ActiveInHierarchy();
    j["localPosition"] = Vec(n.LocalPosition());
    j["worldPosition"] = Vec(n.WorldPosition());
    j["localScale"] = Vec(n.LocalScale());
    j["worldScale"] = Vec(n.WorldScale());
    j["tag"] = n.Tag();
    j["layer"] = n.Layer();
    // Made an array explicitly, so a node without components gives [] and not null.
    json comps = json::array();
    for (const auto& c : n.Components())
        if (!c->IsDestroyed()) comps.push_back(DumpComponent(*c));
    j["components"] = std::move(comps);
    // Appended before the recursion, which puts a parent ahead of its subtree: A with children B
    // and C, where B has child D, comes out as A, B, D, C. j is moved from here and must not be
    // read afterwards.
    out.push_back(std::move(j));
    for (const auto& child : n.Children()) DumpNode(*child, out);
}

}  // namespace

// With no scene loaded the result still holds "scenes", as an empty array.
json DumpScene(const Host& host) {
    json scenes = json::array();
    for (const Scene* scene : host.LoadedScenes()) {
        json nodes = json::array();
        // Starts at the root's children, so the hidden root gets no entry of its own.
        for (const auto& top : scene->Root()->Children()) DumpNode(*top, nodes);
        // Each inner pair begins with a string, which makes nlohmann build an object from the
        // braces and not an array of arrays.
        scenes.push_back({{"name", scene->Name()}, {"nodes", std::move(nodes)}});
    }
    return {{"scenes", std::move(scenes)}};
}

}  // namespace engine
