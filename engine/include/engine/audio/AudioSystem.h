// The per-scene audio system: every audio source, what started playing since the last draw
// (for the front end to mix), clip lengths, and the once-a-frame advance of every source.
#pragma once

#include <span>
#include <vector>

#include "engine/audio/AudioClipTable.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource;
class Runtime;

/// A sound that started: what to mix, how loud, from where.
struct AudioStart {
  AudioClip clip;
  float volume = 1.0f;  // the source's volume × the one-shot's scale, at the start
  Ref<AudioSource> source;
  bool loop = false;
  bool oneShot = false;
};

class AudioSystem final : public SceneSystem {
 public:
  explicit AudioSystem(Scene& scene);

  /// Input phase: every source advances by the frame's unscaled time. Before the draw: the
  /// sounds started since the previous draw become Started().
  void OnPhase(FramePhase phase, float deltaTime) override;

  /// Every source that has woken and not been destroyed, enabled or not, in waking order.
  std::span<AudioSource* const> Sources() const { return mSources; }
  /// Sounds started between the previous frame's draw and this one's; read during the draw.
  std::span<const AudioStart> Started() const { return mStarted; }

  /// The runtime's clip table (RegisterAudioModule), or this scene's own defaults without it.
  const AudioClipTable& Clips() const { return mRuntimeClips ? *mRuntimeClips : mOwnClips; }

  // Called by AudioSource.
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void RecordStart(AudioStart start) { mPending.push_back(std::move(start)); }

 private:
  Runtime& mRuntime;
  AudioClipTable* mRuntimeClips;
  AudioClipTable mOwnClips;
  std::vector<AudioSource*> mSources;
  std::vector<AudioStart> mPending;
  std::vector<AudioStart> mStarted;
};

}  // namespace engine
