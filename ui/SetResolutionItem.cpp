#include "ui/SetResolutionItem.h"

#include "engine/Node.h"

namespace glumhop {

void SetResolutionItem::SetPosition(ResolutionType shape) {
    if (!containerTransform || !enablePosition) return;
    switch (shape) {
        case ResolutionType::resolution_9v16:
            containerTransform->SetLocalPosition(v3Pos_9v16);
            break;
        case ResolutionType::resolution_3v4:
            containerTransform->SetLocalPosition(v3Pos_3v4);
            break;
        case ResolutionType::resolution_10v16:
            containerTransform->SetLocalPosition(v3Pos_10v16);
            break;
        case ResolutionType::resolution_9v18:
            containerTransform->SetLocalPosition(v3Pos_9v18);
            break;
        case ResolutionType::resolution_9v18_5:
            containerTransform->SetLocalPosition(v3Pos_9v18_5);
            break;
        case ResolutionType::resolution_9v19_5:
            containerTransform->SetLocalPosition(v3Pos_9v19_5);
            break;
    }
}

engine::Vec3 SetResolutionItem::ScaleFor(ResolutionType shape) const {
    switch (shape) {
        case ResolutionType::resolution_3v4:
            return v3Scale_3v4;
        case ResolutionType::resolution_10v16:
            return v3Scale_10v16;
        case ResolutionType::resolution_9v18:
            return v3Scale_9v18;
        case ResolutionType::resolution_9v18_5:
            return v3Scale_9v18_5;
        case ResolutionType::resolution_9v19_5:
            return v3Scale_9v19_5;
        case ResolutionType::resolution_9v16:
            break;
    }
    return engine::Vec3::One();
}

}  // namespace glumhop
