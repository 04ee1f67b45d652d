#pragma once

#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/UIMaster.h"

namespace glumhop {

// The settings: the music and sound switches, the community and privacy
// pages, and the ways into the chest odds, the credits and the cloud save.
// The lobby saves the record before it opens this screen.
class UI_Config : public UIMaster {
public:
    UI_Config() : UIMaster("UI_Config") {}

    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> termsButtonLabel;
    engine::Ref<engine::Label> gachaButtonLabel;
    engine::Ref<engine::Label> creditButtonLabel;
    engine::Ref<engine::Sprite> bgmSprite;
    engine::Ref<engine::Sprite> sfxSprite;
    engine::Ref<engine::Label> volumeLabel;
    engine::Ref<engine::Sprite> motionSprite;
    engine::Ref<engine::Label> textSizeLabel;
    engine::Ref<engine::Sprite> colourBlindSprite;

    // The master volume's steps, in percent; a press goes one step down,
    // from the quietest back to full.
    static constexpr int kVolumeSteps[] = {100, 75, 50, 25, 0};

    void Awake() override;
    void OnEnable() override;

    void OnClickButton_BGM();
    void OnClickButton_SFX();
    void OnClickButton_Community();
    void OnClickButton_Terms();
    void OnClickButton_GachaOdds();
    void OnClickButton_Credits();
    void OnClickButton_CloudSave();
    void OnClickButton_CloudLoad();
    void OnClickButton_Close();
    void OnClickButton_Controls();
    void OnClickButton_Volume();
    void OnClickButton_Motion();
    // The hazards' colour-blind-safe look, shown at once on every plank and
    // on the dead zone.
    void OnClickButton_ColourBlind();
    // The next text size; the open screen's captions are set again at it.
    void OnClickButton_TextSize();

private:
    void ShowSwitches();
    void ShowVolume();
};

}  // namespace glumhop
