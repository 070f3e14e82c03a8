// The animator component: controller by file name through the runtime's cache, log lines
// through the runtime's log, stepping by the scene's animation system.
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorControllerCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Animator::Animator() {
  // Only ever called once the component sits on an object: the machine logs from setters.
  mMachine.SetLog(
      [this](const std::string& line) { GetRuntime().GetLog().Write(GetGameObject().GetName() + ": " + line); });
}

void Animator::Fields(FieldVisitor& v) {
  std::string file = mControllerFile;
  v("controller", file);
  if (file != mControllerFile) {
    // Resolved here, while the file is being read, so a bad name fails the scene load
    // instead of leaving an enemy frozen in play.
    try {
      SetController(file);
    } catch (const LoadError& e) {
      throw LoadError(GetScene().GetName() + ": object \"" + GetGameObject().GetName() +
                      "\": Animator.controller: " + e.what());
    }
  }
  float speed = mMachine.Speed();
  v("speed", speed);
  mMachine.SetSpeed(speed);
}

void Animator::SetController(const std::string& file) {
  if (file.empty()) {
    mControllerFile.clear();
    mMachine.SetController(nullptr);
    return;
  }
  AnimatorControllerLoad uncached;
  const AnimatorControllerLoad* load = nullptr;
  if (AnimatorControllerCache* cache = FindControllerCache(GetRuntime())) {
    load = &cache->Get(file);
  } else {
    uncached = AnimatorControllerCache(GetRuntime().Options().assetsDir).Get(file);
    load = &uncached;
  }
  if (!*load) throw LoadError(load->error);
  mControllerFile = file;
  mMachine.SetController(load->controller);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  mControllerFile.clear();
  mMachine.SetController(std::move(controller));
}

void Animator::OnEnable() { GetScene().GetSystem<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
  if (auto* system = GetScene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
