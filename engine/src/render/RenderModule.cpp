// Registers the render components and reads the "render" settings section of scene files
// into the scene's RenderSettings, through the same field tables the records declare.
#include "engine/render/RenderModule.h"

#include <nlohmann/json.hpp>

#include "JsonRecordReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

void ReadRenderSection(Scene& scene, const nlohmann::json& section, const std::string& where) {
  RenderSettings& settings = scene.GetSystem<RenderSettings>();
  JsonRecordReader reader(section, where);
  settings.Fields(reader);
  reader.CheckAllUsed();
  const std::size_t n = settings.GetSkybox().colors.size();
  if (n < 2 || n > 4) throw LoadError(where + ".skybox.colors: expected 2 to 4 colours, found " + std::to_string(n));
}

}  // namespace

void RegisterRenderModule(Runtime& runtime) {
  ComponentRegistry& r = runtime.Registry();
  r.Add<MeshRenderer>("MeshRenderer");
  r.Add<SpriteRenderer>("SpriteRenderer");
  r.Add<LineRenderer>("LineRenderer");
  r.Add<Light>("Light");
  r.Add<Camera>("Camera");
  runtime.AddSettingsHandler("render", ReadRenderSection);
}

}  // namespace engine
