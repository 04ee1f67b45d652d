#include "audio/DeathSceneSoundEvent.h"

#include "core/QXUtil.h"

namespace glumhop {

namespace {
void Play(const char* key) {
    QXUtil::Send<GameEventType::PlaySound>(std::string(key));
}
}  // namespace

void DeathSceneSoundEvent::CrusherSound() {
    Play("SFX_23");
}
void DeathSceneSoundEvent::FurnaceSound() {
    Play("SFX_24");
}
void DeathSceneSoundEvent::CookSound() {
    Play("SFX_25");
}
void DeathSceneSoundEvent::AlienSound() {
    Play("SFX_26");
}

}  // namespace glumhop
