#include "ui/PwSetResolution.h"

#include <cmath>

#include "core/CommonInfo.h"
#include "core/GameManager.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "ui/SetResolutionItem.h"

namespace glumhop {

namespace {
// Nearest integer, ties to the even one.
float RoundEven(float v) {
    return std::nearbyint(v);
}
}  // namespace

engine::Vec3 PwSetResolution::GetScaleValue(ResolutionType shape) {
    float f = 1.0f;
    switch (shape) {
        case ResolutionType::resolution_3v4:
            f = 0.75f;
            break;
        case ResolutionType::resolution_10v16:
            f = 0.9f;
            break;
        case ResolutionType::resolution_9v18_5:
            f = 1.15625f;
            break;
        case ResolutionType::resolution_9v18:
            f = 1.125f;
            break;
        case ResolutionType::resolution_9v19_5:
            f = 1.218f;
            break;
        case ResolutionType::resolution_9v16:
            break;
    }
    return {f, f, f};
}

float PwSetResolution::BackgroundFactor(ResolutionType shape) {
    // The tallest shape's background factor differs from its scale.
    if (shape == ResolutionType::resolution_9v19_5) return 1.21875f;
    return GetScaleValue(shape).x;
}

engine::Vec3& PwSetResolution::OwnScale(ResolutionType shape) {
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
        default:
            return v3Scale_9v19_5;
    }
}

void PwSetResolution::SetResolution(bool /*onlyEditor*/) {
    if (targetObject.empty()) return;
    const engine::Host* host = GetHost();
    const bool phone = host && host->Device().platform != engine::RuntimePlatform::LinuxPlayer;
    if (phone && isAlreadyResize) return;
    auto* game = host ? host->FindObjectOfType<GameManager>() : nullptr;
    if (!game) return;
    isAlreadyResize = true;
    const ResolutionType shape = game->currentResolution;

    for (engine::Node* target : targetObject) {
        if (!target) continue;
        auto* item = target->GetComponent<SetResolutionItem>();
        if (item) item->SetPosition(shape);
        engine::Vec3 scale = engine::Vec3::One();
        if (shape != ResolutionType::resolution_9v16) {
            if (item && item->enableScale) {
                scale = item->ScaleFor(shape);
            } else {
                engine::Vec3& own = OwnScale(shape);
                if (autoResize) own = GetScaleValue(shape);
                scale = own;
            }
        }
        target->SetLocalScale(scale);
        target->SetName("Rescale_Parent");
    }

    if (backGroundImage) {
        const float correction = static_cast<float>(correctionValue);
        const float w = backGroundImageOriginSize[0], h = backGroundImageOriginSize[1];
        if (w == 0.0f || h == 0.0f) {
            backGroundImage->width = 720.0f + correction;
            backGroundImage->height = QXUtil::GetScreenHeight(shape) + correction;
        } else {
            backGroundImage->width = RoundEven(w) + correction;
            backGroundImage->height =
                RoundEven(RoundEven(h) * BackgroundFactor(shape)) + correction;
        }
    }
}

}  // namespace glumhop
