// A runtime with fake services and an empty scene, for engine core tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "support/RuntimeTest.h"

namespace coretest {

using sigiltest::kFrame;

class CoreTest : public sigiltest::RuntimeTest {
 public:
  CoreTest() { scene = &rt.NewScene("Test"); }
  engine::Scene* scene;
};

// Records its hooks into a shared journal as "<name>.<Hook>".
class Probe : public engine::Component {
 public:
  // Where new probes write until told otherwise; set before AddComponent so Awake is seen.
  static inline std::vector<std::string>* nextJournal = nullptr;
  std::vector<std::string>* journal = nextJournal;
  std::string tag;
  void Note(const char* hook) {
    if (journal) journal->push_back(tag + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace coretest
