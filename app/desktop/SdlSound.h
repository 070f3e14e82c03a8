// Sound out of the speakers: an SDL audio device whose callback runs the voice mixer, fed once
// a frame with the sounds the scene's audio system says have started.
// Implements: device opening (silence, not an error, without one), starting voices from
// AudioSystem::Started(), stopping looping voices whose source has stopped.
#pragma once

#include <SDL2/SDL_audio.h>

#include <cstdint>
#include <vector>

#include "desktop/SoundBank.h"
#include "desktop/VoiceMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace app::desktop {

class SdlSound {
 public:
  SdlSound();
  ~SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool HasDevice() const { return mDevice != 0; }
  // Called at the draw moment of each frame.
  void Play(engine::Scene& scene);

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  SoundBank mBank;
  VoiceMixer mMixer;  // touched by the callback: lock the device around it
  SDL_AudioDeviceID mDevice = 0;
  struct Loop {
    engine::Ref<engine::AudioSource> source;
    std::uint32_t voice;
  };
  std::vector<Loop> mLoops;
};

}  // namespace app::desktop
