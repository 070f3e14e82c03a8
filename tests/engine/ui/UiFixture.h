// A runtime with fake services, the UI components registered and a menu component whose
// named methods record when they were called, for the UI tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "support/RuntimeTest.h"

namespace uitest {

using sigiltest::kFrame;

// Stands for a game menu: its handlers note their name, the frame, and whether this frame's
// Update had already run.
class Menu : public engine::Component {
 public:
  struct Call {
    std::string name;
    std::uint64_t frame;
    bool beforeUpdate;
  };
  std::vector<Call> calls;

  void Update() override { mLastUpdate = GetClock().FrameCount(); }
  void OnClick_Start() { Note("OnClick_Start"); }
  void OnDown_Draw() { Note("OnDown_Draw"); }
  void OnUp_Draw() { Note("OnUp_Draw"); }
  void Activate(int panel) { Note("Activate " + std::to_string(panel)); }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
  }

 private:
  void Note(std::string name) {
    const std::uint64_t f = GetClock().FrameCount();
    calls.push_back({std::move(name), f, mLastUpdate < f});
  }
  std::uint64_t mLastUpdate = 0;
};

class UiTest : public sigiltest::RuntimeTest {
 public:
  UiTest() {
    engine::RegisterUiModule(rt);
    rt.Registry()
        .Add<Menu>("Menu")
        .Method("OnClick_Start", &Menu::OnClick_Start)
        .Method("OnDown_Draw", &Menu::OnDown_Draw)
        .Method("OnUp_Draw", &Menu::OnUp_Draw)
        .Method("Activate", &Menu::Activate);
  }

  engine::Scene& Load(std::string_view json) {
    scene = &rt.LoadSceneFromText(json, "ui");
    return *scene;
  }
  engine::GameObject& Find(std::string_view name) const {
    engine::GameObject* o = scene->Find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
  }
  template <class T>
  T& Get(std::string_view name) const {
    T* c = Find(name).GetComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + std::string(name));
    return *c;
  }
  engine::UiSystem& Ui() const { return scene->GetSystem<engine::UiSystem>(); }
  void SetScreen(int w, int h) { rt.GetServices().screen->SetSize(w, h); }

  engine::Scene* scene = nullptr;
};

}  // namespace uitest
