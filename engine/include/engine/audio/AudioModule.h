// Registration of the audio module with a runtime: the AudioSource component and the
// "audio" settings section, which also holds the runtime's clip table.
#pragma once

namespace engine {

class Runtime;

/// Registers "AudioSource" and the scene settings section
///   "audio": { "clips": { "cast_fire": 0.8, "win": 2.5 }, "defaultClipLength": 1 }
/// whose lengths (seconds, above 0) go into the runtime's clip table and stay for later scenes.
void RegisterAudioModule(Runtime& runtime);

}  // namespace engine
