// Simulated playback on one source: voices with a length and a play head, started, looped,
// ended and stopped; every start is reported to the scene's audio system.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A play head this close to the end has finished: 30 frames of 1/60 s play a 0.5 s clip.
constexpr float kEndSlack = 1e-4f;
}  // namespace

void AudioSource::Fields(FieldVisitor& v) {
  v("clip", mClip);
  v("volume", mVolume);
  v("loop", mLoop);
  v("playOnAwake", mPlayOnAwake);
  mVolume = std::clamp(mVolume, 0.0f, 1.0f);
}

void AudioSource::Awake() { GetScene().GetSystem<AudioSystem>().Add(*this); }

void AudioSource::OnEnable() {
  if (mPlayOnAwake && mClip.IsSet()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (auto* system = GetScene().FindSystem<AudioSystem>()) system->Remove(*this);
}

void AudioSource::SetVolume(float volume) { mVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetLoop(bool loop) {
  mLoop = loop;
  for (AudioVoice& voice : mVoices)
    if (!voice.oneShot) voice.loop = loop;
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled() || !mClip.IsSet()) return;
  std::erase_if(mVoices, [](const AudioVoice& voice) { return !voice.oneShot; });
  StartVoice(mClip, 1.0f, false);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!IsActiveAndEnabled() || !clip.IsSet()) return;
  StartVoice(clip, std::max(0.0f, volumeScale), true);
}

void AudioSource::StartVoice(const AudioClip& clip, float volumeScale, bool oneShot) {
  AudioSystem& system = GetScene().GetSystem<AudioSystem>();
  AudioVoice voice;
  voice.clip = clip;
  voice.volumeScale = volumeScale;
  voice.length = system.Clips().Length(clip);
  voice.loop = !oneShot && mLoop;
  voice.oneShot = oneShot;
  mVoices.push_back(voice);
  system.RecordStart({clip, mVolume * volumeScale, Ref<AudioSource>(this), voice.loop, oneShot});
}

void AudioSource::Stop() { mVoices.clear(); }

float AudioSource::GetTime() const {
  for (const AudioVoice& voice : mVoices)
    if (!voice.oneShot) return voice.time;
  return 0.0f;
}

void AudioSource::Advance(float seconds) {
  for (AudioVoice& voice : mVoices) {
    voice.time += seconds;
    if (voice.loop && voice.time >= voice.length) voice.time = std::fmod(voice.time, voice.length);
  }
  std::erase_if(mVoices, [](const AudioVoice& voice) { return !voice.loop && voice.time >= voice.length - kEndSlack; });
}

}  // namespace engine
