// The recorder object: a GestureLearn with Learn set claims the draw surface's strokes from
// the player and hands each one to GestureManager.Save.
#include "desktop/TemplateRecorder.h"

#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/drawing/GestureLearn.h"
#include "game/drawing/GestureManager.h"
#include "game/ui/MenuGame.h"

namespace app {

void TemplateRecorder::BeforeStep(engine::Runtime& rt) {
  engine::Scene* scene = rt.GetScene();
  if (!scene || scene == mScene) return;
  mScene = scene;
  if (!game::MenuGame::instance || !game::GestureManager::instance) {
    rt.GetLog().Write("--record: scene " + scene->GetName() +
                      " has no draw surface or gesture store; nothing is recorded");
    return;
  }
  // The recorded files go straight into the data folder, which a fresh one may not be yet.
  std::error_code ec;
  std::filesystem::create_directories(rt.GetServices().dataFolder->Path(), ec);
  if (ec) rt.GetLog().Write("the data folder cannot be made: " + ec.message());
  auto* learn = scene->CreateGameObject("Gesture Recorder").AddComponent<game::GestureLearn>();
  learn->Learn = true;
  learn->Name = mName;
  rt.GetLog().Write("recording strokes as \"" + mName + "\" into " + rt.GetServices().dataFolder->PathText());
}

}  // namespace app
