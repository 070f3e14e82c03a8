// The scene's sources, the frame's advance in real time, and the hand-over of new sounds to
// the draw, so a sound started after one draw is reported at the next and never lost.
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioSystem::AudioSystem(Scene& scene) : mRuntime(scene.GetRuntime()), mRuntimeClips(FindClipTable(mRuntime)) {}

void AudioSystem::OnPhase(FramePhase phase, float) {
  if (phase == FramePhase::Input) {
    const float dt = mRuntime.GetClock().UnscaledDeltaTime();
    for (AudioSource* source : mSources) source->Advance(dt);
  } else if (phase == FramePhase::BeforeDraw) {
    mStarted.swap(mPending);
    mPending.clear();
  }
}

void AudioSystem::Add(AudioSource& source) {
  if (std::find(mSources.begin(), mSources.end(), &source) == mSources.end()) mSources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(mSources, &source); }

}  // namespace engine
