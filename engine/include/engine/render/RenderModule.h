// Registration of the render module with a runtime: its components and the "render" settings
// section of scene files.
#pragma once

namespace engine {

class Runtime;

/// Registers "MeshRenderer", "SpriteRenderer", "LineRenderer", "Light", "Camera" and the
/// "render" section (see RenderSettings.h).
void RegisterRenderModule(Runtime& runtime);

}  // namespace engine
