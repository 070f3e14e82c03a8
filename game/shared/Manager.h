// Manager: the base of a class the rest of the game reaches through its class's single
// `instance`. Leans on the engine's component hooks: set on Awake, cleared on OnDestroy.
#pragma once

#include "engine/core/Component.h"

namespace game {

// `class CameraManager : public Manager<CameraManager>`; a class with its own base names it
// second (`Manager<FactoryMisc, BaseFactory>`). Overrides of Awake and OnDestroy call these
// first, so `instance` is set before the rest of the class wakes.
template <class T, class Base = engine::Component>
class Manager : public Base {
 public:
  static inline T* instance = nullptr;

  void Awake() override {
    Base::Awake();
    instance = static_cast<T*>(this);
  }
  // A second copy destroyed later leaves the live one registered.
  void OnDestroy() override {
    Base::OnDestroy();
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
