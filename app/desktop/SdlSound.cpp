// The audio device and the per-frame hand-over from the scene's audio system. One-shots play
// to their own end (the engine only simulates lengths); loops follow their source.
#include "desktop/SdlSound.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace app::desktop {

SdlSound::SdlSound() {
  mLoops.reserve(VoiceMixer::kVoices);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = SoundBank::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlSound::Callback;
  want.userdata = this;
  mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if the device differs
  if (mDevice) SDL_PauseAudioDevice(mDevice, 0);
}

SdlSound::~SdlSound() {
  if (mDevice) SDL_CloseAudioDevice(mDevice);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::Callback(void* self, Uint8* stream, int bytes) {
  auto& sound = *static_cast<SdlSound*>(self);
  sound.mMixer.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

void SdlSound::Play(engine::Scene& scene) {
  if (!mDevice) return;
  auto* audio = scene.FindSystem<engine::AudioSystem>();
  SDL_LockAudioDevice(mDevice);
  // A loop ends with its source: destroyed, stopped, or no longer looping.
  std::erase_if(mLoops, [&](Loop& l) {
    const engine::AudioSource* s = l.source.Get();
    const bool on = s && s->IsActiveAndEnabled() &&
                    std::any_of(s->Voices().begin(), s->Voices().end(), [](const auto& v) { return v.loop; });
    if (!on || !mMixer.IsPlaying(l.voice)) mMixer.Stop(l.voice);
    return !on || !mMixer.IsPlaying(l.voice);
  });
  if (audio)
    for (const engine::AudioStart& start : audio->Started()) {
      const SoundClip& clip = mBank.Find(start.clip.name);
      if (start.loop) {  // a restart replaces the source's running loop
        std::erase_if(mLoops, [&](Loop& l) {
          if (l.source != start.source) return false;
          mMixer.Stop(l.voice);
          return true;
        });
      }
      const std::uint32_t id = mMixer.Start(clip, start.volume, start.loop);
      if (start.loop && id && mLoops.size() < mLoops.capacity()) mLoops.push_back({start.source, id});
    }
  SDL_UnlockAudioDevice(mDevice);
}

}  // namespace app::desktop
