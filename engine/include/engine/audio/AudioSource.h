// AudioSource: a component that plays clips — one clip of its own (Play, loop) and any number of
// one-shots on top. Playback is simulated with clip lengths; the front end mixes what it reports.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {

/// One sound under way on a source.
struct AudioVoice {
  AudioClip clip;
  float volumeScale = 1.0f;  // the voice is heard at volumeScale × the source's volume
  float length = 1.0f;       // seconds, from the clip table
  float time = 0.0f;         // seconds played
  bool loop = false;
  bool oneShot = false;
};

/// Fields: `clip`, `volume` (0..1), `loop`, `playOnAwake` (default true).
///
/// A source plays only while active and enabled: Play and PlayOneShot do nothing otherwise,
/// and disabling or deactivating it stops everything it plays. Time runs in real (unscaled)
/// frame time, so a paused game does not stretch its sounds. With playOnAwake, the clip starts
/// each time the source becomes active and enabled.
class AudioSource final : public Component {
 public:
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const AudioClip& GetClip() const { return mClip; }
  void SetClip(AudioClip clip) { mClip = std::move(clip); }
  float GetVolume() const { return mVolume; }
  void SetVolume(float volume);  // clamped to [0, 1]
  bool GetLoop() const { return mLoop; }
  void SetLoop(bool loop);
  bool GetPlayOnAwake() const { return mPlayOnAwake; }
  void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }

  /// Starts the source's clip from its beginning (again, if it was playing); one-shots go on.
  void Play();
  /// Plays `clip` once on top of whatever plays, at volumeScale × the source's volume.
  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  /// Silences the clip and every one-shot.
  void Stop();
  /// The clip or any one-shot is still sounding.
  bool IsPlaying() const { return !mVoices.empty(); }
  /// Seconds into the source's own clip; 0 when it is not playing.
  float GetTime() const;

  /// What sounds now, for the front end's mixer.
  std::span<const AudioVoice> Voices() const { return mVoices; }
  /// Called by the audio system once per frame with the frame's unscaled time.
  void Advance(float seconds);

 private:
  void StartVoice(const AudioClip& clip, float volumeScale, bool oneShot);

  AudioClip mClip;
  float mVolume = 1.0f;
  bool mLoop = false;
  bool mPlayOnAwake = true;
  std::vector<AudioVoice> mVoices;
};

}  // namespace engine
