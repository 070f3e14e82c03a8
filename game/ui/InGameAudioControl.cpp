// One-shot audio pool.
#include "game/ui/InGameAudioControl.h"

#include "game/flow/CommonSaves.h"

namespace game {

void InGameAudioControl::PlayAudio(const engine::AudioClip& clip) {
  if (!CommonSaves::instance->GetSoundState()) return;
  // The first source doubles as the pool's mute switch.
  if (source.empty() || !source[0] || !source[0]->IsEnabled()) return;
  for (auto& s : source) {
    if (!s || s->IsPlaying()) continue;
    s->SetClip(clip);
    s->SetVolume(0.5f);
    s->PlayOneShot(clip);
    return;
  }
}

}  // namespace game
