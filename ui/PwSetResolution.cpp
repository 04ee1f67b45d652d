/*
 * Scales a group of nodes and sizes a background picture for the current screen shape. kFit holds
 * the factors of each shape, and SetResolution takes the shape from the GameManager, chooses a
 * scale for each target and then sizes the background. On LinuxPlayer the fit can be applied again
 * and again; on other platforms it is done once per component.
 */
#include "ui/PwSetResolution.h"

#include <cmath>

#include "core/CommonInfo.h"
#include "core/GameManager.h"
#include "core/QXUtil.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Sprite.h"
#include "ui/PerShape.h"
#include "ui/SetResolutionItem.h"

namespace glumhop {

namespace {
// Nearest integer, ties to the even one.
float RoundEven(float v) {
    // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4, where
    // std::round would give 3 and 4.
    return std::nearbyint(v);
}

using Shape = ResolutionType;
using ScaleField = engine::Vec3 PwSetResolution::*;

// How one shape is fitted.
struct ShapeFit {
    float autoScale = 1.0f;
    float backgroundFactor = 1.0f;
    // The component's own scale for the shape; 9:16 has none, it is never scaled.
    ScaleField ownScale = nullptr;
};

// For the tallest shape the automatic scale and the background factor differ.
constexpr PerShape<ShapeFit> kFit = ByShape<ShapeFit>(
    {}, {
            {Shape::resolution_3v4, {0.75f, 0.75f, &PwSetResolution::v3Scale_3v4}},
            {Shape::resolution_10v16, {0.9f, 0.9f, &PwSetResolution::v3Scale_10v16}},
            {Shape::resolution_9v18_5, {1.15625f, 1.15625f, &PwSetResolution::v3Scale_9v18_5}},
            {Shape::resolution_9v18, {1.125f, 1.125f, &PwSetResolution::v3Scale_9v18}},
            {Shape::resolution_9v19_5, {1.218f, 1.21875f, &PwSetResolution::v3Scale_9v19_5}},
        });

// A value that is no shape is fitted as 9:16.
ShapeFit FitOf(ResolutionType shape) {
    return AtShape(kFit, shape, ShapeFit{});
}
}  // namespace

engine::Vec3 PwSetResolution::GetScaleValue(ResolutionType shape) {
    const float f = FitOf(shape).autoScale;
    return {f, f, f};
}

float PwSetResolution::BackgroundFactor(ResolutionType shape) {
    return FitOf(shape).backgroundFactor;
}

// Returned by reference because SetResolution also writes the automatic scale into the field.
engine::Vec3& PwSetResolution::OwnScale(ResolutionType shape) {
    // Shapes without a field of their own use the tallest shape's.
    const ScaleField field = FitOf(shape).ownScale;
    return this->*(field ? field : &PwSetResolution::v3Scale_9v19_5);
}

void PwSetResolution::SetResolution() {
    if (targetObject.empty()) return;
    const engine::Host* host = GetHost();
    const bool phone = host && host->Device().platform != engine::RuntimePlatform::LinuxPlayer;
    if (phone && isAlreadyResize) return;
    auto* game = host ? host->FindObjectOfType<GameManager>() : nullptr;
    if (!game) return;
    // Set only once targets and a GameManager are there, so a call that came too early can be
    // repeated.
    isAlreadyResize = true;
    const ResolutionType shape = game->currentResolution;

    for (engine::Node* target : targetObject) {
        if (!target) continue;
        auto* item = target->GetComponent<SetResolutionItem>();
        // The position is set for 9:16 too; only the scaling leaves that shape out.
        if (item) item->SetPosition(shape);
        engine::Vec3 scale = engine::Vec3::One();
        if (shape != ResolutionType::resolution_9v16) {
            if (item && item->enableScale) {
                scale = item->ScaleFor(shape);
            } else {
                engine::Vec3& own = OwnScale(shape);
                // The automatic scale replaces the stored one for good: on 3:4 the field becomes
                // (0.75, 0.75, 0.75). An item with enableScale never gets here.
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
            // Starts from the original size, not the current one, so repeated calls do not add up.
            // The correction comes last and is not scaled: a height of 1281 on 9:18 gives
            // 1441.125, rounded to 1441, and a correction of 10 makes it 1451.
            backGroundImage->width = RoundEven(w) + correction;
            backGroundImage->height =
                RoundEven(RoundEven(h) * BackgroundFactor(shape)) + correction;
        }
    }
}

}  // namespace glumhop
