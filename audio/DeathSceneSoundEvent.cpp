/*
 * Turns each animation hook of the death scenes into one PlaySound event carrying a fixed sound
 * key; the audio channels are left to the event's listeners.
 */
#include "audio/DeathSceneSoundEvent.h"

#include "core/SoundKeys.h"
#include "core/QXUtil.h"

namespace glumhop {

namespace {
void Play(std::string_view key) {
    QXUtil::Send<GameEventType::PlaySound>(std::string(key));
}
}  // namespace

void DeathSceneSoundEvent::CrusherSound() {
    Play(sound_key::kCrusher);
}
void DeathSceneSoundEvent::FurnaceSound() {
    Play(sound_key::kFurnace);
}
void DeathSceneSoundEvent::CookSound() {
    Play(sound_key::kCook);
}
void DeathSceneSoundEvent::AlienSound() {
    Play(sound_key::kAlien);
}

}  // namespace glumhop
