#include "engine/Animation.h"

#include "engine/Host.h"

namespace engine {

void Animation::Advance(float) {}
void Animation::OnEnable() { GetHost()->RegisterAnimation(this); }
void Animation::OnDisable() { GetHost()->UnregisterAnimation(this); }

}  // namespace engine
