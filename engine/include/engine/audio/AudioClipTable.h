// How long each sound lasts, by clip name, so the engine can tell game code whether a source
// is still playing without decoding any audio. The front end may fill it from its sound bank.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Assets.h"

namespace engine {

class Runtime;

class AudioClipTable {
 public:
  /// Seconds; the default length for a name the table does not know.
  float Length(std::string_view clip) const;
  float Length(const AudioClip& clip) const { return Length(clip.name); }
  /// `seconds` must be above 0; others are ignored.
  void SetLength(std::string clip, float seconds);
  float GetDefaultLength() const { return mDefault; }
  void SetDefaultLength(float seconds);

 private:
  std::map<std::string, float, std::less<>> mLengths;
  float mDefault = 1.0f;
};

/// The table RegisterAudioModule gave this runtime, or null when the module is not registered.
AudioClipTable* FindClipTable(Runtime& runtime);

}  // namespace engine
