#include "ui/FocusNavigator.h"

#include <cmath>
#include <vector>

#include "core/MotionRule.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/ui/Widget.h"
#include "ui/UIMaster.h"

namespace glumhop {
namespace {
// How far the frame stands out around the button's box, in layout units.
constexpr float kFrameMargin = 10.0f;
// Draws above the button and anything on it.
constexpr int kFrameDepth = 60;
constexpr int kLookEveryFrames = 15;
}  // namespace

std::vector<engine::Button*> FocusNavigator::Usable(UIMaster& screen) {
    std::vector<engine::Button*> out;
    for (auto& ref : screen.focusOrder) {
        engine::Button* b = ref.Get();
        if (b && b->isEnabled && b->IsActiveAndEnabled()) out.push_back(b);
    }
    return out;
}

void FocusNavigator::Follow(UIMaster* top) {
    if (top == screen_.Get()) return;
    screen_ = top;
    index_ = 0;
}

engine::Button* FocusNavigator::Focused() {
    Follow(UIMaster::TopScreen(*GetHost()));
    return Current();
}

engine::Button* FocusNavigator::Current() {
    UIMaster* screen = screen_.Get();
    if (!screen || !screen->IsActiveAndEnabled()) return nullptr;
    // Before the focus is shown, Return means the screen's main button.
    if (!showing_) return screen->DefaultButton();
    const auto buttons = Usable(*screen);
    if (buttons.empty()) return nullptr;
    return buttons[static_cast<std::size_t>(index_) % buttons.size()];
}

void FocusNavigator::Move(int step) {
    UIMaster* screen = screen_.Get();
    if (!screen) return;
    const auto buttons = Usable(*screen);
    if (buttons.empty()) return;
    const int n = static_cast<int>(buttons.size());
    // The first key shows where the focus is before it moves it.
    if (showing_) index_ = ((index_ % n) + step + n) % n;
    showing_ = true;
}

void FocusNavigator::Update() {
    engine::Host& host = *GetHost();
    const engine::Input& input = host.GetInput();
    if (!input.Pointer().empty() && showing_) {
        showing_ = false;
        HideFrame();
    }
    if (!input.Keys().empty()) {
        bool relevant = false;
        for (engine::Key k : input.Keys()) {
            relevant = relevant || k == engine::Key::Tab || k == engine::Key::BackTab ||
                       k == engine::Key::Up || k == engine::Key::Down ||
                       k == engine::Key::Return || k == engine::Key::Space;
        }
        // Only a key of ours looks for the top screen: the search walks the
        // scene, which a plain frame need not pay for.
        if (relevant) {
            Follow(UIMaster::TopScreen(host));
            UIMaster* screen = screen_.Get();
            if (screen && !screen->focusOrder.empty() && !screen->CapturesKeys()) {
                for (engine::Key k : input.Keys()) {
                    switch (k) {
                        case engine::Key::Tab:
                            Move(+1);
                            break;
                        case engine::Key::BackTab:
                            Move(-1);
                            break;
                        case engine::Key::Down:
                            if (!screen->KeepsUpDown()) Move(+1);
                            break;
                        case engine::Key::Up:
                            if (!screen->KeepsUpDown()) Move(-1);
                            break;
                        case engine::Key::Return:
                        case engine::Key::Space:
                            if (engine::Button* b = Current()) {
                                b->Click();
                                // The press may have changed the screens.
                                Follow(UIMaster::TopScreen(host));
                            }
                            break;
                        default:
                            break;
                    }
                    if (screen_.Get() != screen) break;
                }
            }
        }
    }
    if (!showing_) return;
    // Screens also open and close by themselves (a timer, the end of a run):
    // now and then look again for the top one.
    if (++sinceLook_ >= kLookEveryFrames) {
        sinceLook_ = 0;
        Follow(UIMaster::TopScreen(host));
    }
    PlaceFrame();
}

void FocusNavigator::PlaceFrame() {
    engine::Button* b = Current();
    if (!b) {
        // A screen without buttons (the field in play) ends the keyboard's
        // turn until a key asks for the focus again.
        showing_ = false;
        HideFrame();
        return;
    }
    engine::Node* target = b->GetNode();
    engine::Node* frame = frameSprite_.Get() ? frameSprite_.Get()->GetNode() : nullptr;
    if (!frame || frame->Parent() != target || frame->IsDestroyPending()) {
        HideFrame();
        frame = target->AddChild("FocusFrame");
        auto* sprite = frame->AddComponent<engine::Sprite>();
        sprite->atlasName = "Common";
        sprite->spriteName = "focus_frame";
        sprite->type = engine::Sprite::Type::Sliced;
        frame->SetLayer(target->Layer());
        frameSprite_ = sprite;
        pulse_ = 0.0f;
    }
    engine::Sprite* sprite = frameSprite_.Get();
    if (!sprite) return;
    engine::Widget::Rect box{-50.0f, -50.0f, 50.0f, 50.0f};
    int depth = 0;
    for (const auto& c : target->Components()) {
        if (auto* w = dynamic_cast<engine::Widget*>(c.get()); w && w != sprite) {
            box = w->LocalRect();
            depth = w->depth;
            break;
        }
    }
    frame->SetLocalPosition({(box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f, 0.0f});
    sprite->width = box.Width() + 2.0f * kFrameMargin;
    sprite->height = box.Height() + 2.0f * kFrameMargin;
    sprite->depth = depth + kFrameDepth;
    // A slow breath, so the eye finds it; never a flash. Calm, it holds
    // steady at full strength.
    pulse_ += GetHost()->GetTime().unscaledDeltaTime;
    const float swing = MotionRule::PulseAmount(0.2f);
    sprite->alpha = 1.0f - swing + swing * std::cos(pulse_ * 3.0f);
}

void FocusNavigator::HideFrame() {
    if (engine::Sprite* sprite = frameSprite_.Get()) sprite->GetNode()->Destroy();
    frameSprite_.Reset();
}

void FocusNavigator::OnDisable() { HideFrame(); }

}  // namespace glumhop
