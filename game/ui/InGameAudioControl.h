// One-shot sounds on a pool of three audio sources, silent while the sound switch is off.
// Leans on the engine's audio sources and CommonSaves.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "game/shared/Manager.h"

namespace game {

class InGameAudioControl : public Manager<InGameAudioControl> {
 public:
  // Three slots the scene fills.
  std::vector<engine::Ref<engine::AudioSource>> source = std::vector<engine::Ref<engine::AudioSource>>(3);
  engine::AudioClip Win;  // scene data; nothing plays it

  void Fields(engine::FieldVisitor& v) override {
    Component::Fields(v);
    v("source", source);
    v("Win", Win);
  }

  // Plays `clip` once at half volume on the first idle source; dropped when all are busy, the
  // sound switch is off or the first source is disabled.
  void PlayAudio(const engine::AudioClip& clip);

  // The sound of a moment of play ("cast_fire", "hit", "death", "win", "lose", "button", "fizzle",
  // "struck") on the scene's pool; nothing in a scene without one.
  static void Cue(std::string clip) {
    if (instance) instance->PlayAudio(engine::AudioClip{std::move(clip)});
  }
};

}  // namespace game
