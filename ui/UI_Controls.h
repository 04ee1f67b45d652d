#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/KeyBindings.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The controls page, opened from the settings: each action (the three
// lanes, pause, back) with its keys and the pad buttons that send them. A
// key cap is chosen (click, or the focus and Return), then the next key
// pressed takes its place; a key another action holds is refused and the
// caption says which. Backspace empties the cap, Tab leaves it as it was.
// "Reset to defaults" puts every binding back.
class UI_Controls : public UIMaster {
public:
    UI_Controls() : UIMaster("UI_Controls") {}

    static constexpr int kActions = KeyBindings::kActions;
    static constexpr int kSlots = KeyBindings::kSlots;

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> messageLabel;
    std::array<std::array<engine::Ref<engine::Label>, kSlots>, kActions> keyLabels;
    std::array<std::array<engine::Ref<engine::Sprite>, kSlots>, kActions> keySprites;
    std::array<engine::Ref<engine::Label>, kActions> padLabels;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool CapturesKeys() const override;

    void OnClickButton_Key(int action, int slot);
    void OnClickButton_Reset();
    void OnClickButton_Close();

    // The cap waiting for a key, if any: action index and slot.
    bool Listening() const { return listening_.has_value(); }

private:
    struct Cap {
        int action;
        int slot;
    };
    std::optional<Cap> listening_;
    std::uint64_t listenFrame_ = 0;
    std::uint64_t lastCapturedFrame_ = 0;

    std::uint64_t Frame() const;
    void Show();
    void Say(const std::string& text);
    void TakeKey(engine::Key key);
};

// The caption of an action's name and a key's name as the page shows them.
const char* ActionCaptionKey(InputAction action);
std::string KeyCaption(engine::Key key);

}  // namespace glumhop
