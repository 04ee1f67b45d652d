/*
 * Picks a node's position and scale by screen shape through a table of member pointers, so one
 * constant table serves each item while the vectors stay per object. SetPosition moves the
 * container itself; ScaleFor just returns a value and does not look at enableScale.
 */
#include "ui/SetResolutionItem.h"

#include "engine/Node.h"
#include "ui/PerShape.h"

namespace glumhop {

namespace {
using Shape = ResolutionType;
using Field = engine::Vec3 SetResolutionItem::*;

struct ShapeFields {
    Field scale = nullptr;  // none for 9:16: it is never scaled
    Field position = nullptr;
};

// A new shape needs a row here; for resolution_3v4 the row leads to v3Scale_3v4 and v3Pos_3v4 of
// the item asked.
constexpr PerShape<ShapeFields> kFields = ByShape<ShapeFields>(
    {},
    {
        {Shape::resolution_9v16, {nullptr, &SetResolutionItem::v3Pos_9v16}},
        {Shape::resolution_3v4, {&SetResolutionItem::v3Scale_3v4, &SetResolutionItem::v3Pos_3v4}},
        {Shape::resolution_10v16,
         {&SetResolutionItem::v3Scale_10v16, &SetResolutionItem::v3Pos_10v16}},
        {Shape::resolution_9v18_5,
         {&SetResolutionItem::v3Scale_9v18_5, &SetResolutionItem::v3Pos_9v18_5}},
        {Shape::resolution_9v18,
         {&SetResolutionItem::v3Scale_9v18, &SetResolutionItem::v3Pos_9v18}},
        {Shape::resolution_9v19_5,
         {&SetResolutionItem::v3Scale_9v19_5, &SetResolutionItem::v3Pos_9v19_5}},
    });

// A value that is no shape has neither.
ShapeFields FieldsOf(ResolutionType shape) {
    return AtShape(kFields, shape, ShapeFields{});
}
}  // namespace

void SetResolutionItem::SetPosition(ResolutionType shape) {
    if (!containerTransform || !enablePosition) return;
    // A null field leaves the node where it is instead of moving it to the origin.
    if (const Field field = FieldsOf(shape).position)
        containerTransform->SetLocalPosition(this->*field);
}

engine::Vec3 SetResolutionItem::ScaleFor(ResolutionType shape) const {
    const Field field = FieldsOf(shape).scale;
    return field ? this->*field : engine::Vec3::One();
}

}  // namespace glumhop
