// The template recorder: every stroke drawn on the game's draw area is saved as a template
// file in the data folder, under a name given on the command line.
// Implements: --record NAME.
#pragma once

#include <string>

#include "desktop/DesktopRunner.h"

namespace app {

// Puts a recording GestureLearn into each scene the run loads (a reloaded level brings a
// fresh scene, so it is put in again).
class TemplateRecorder : public WindowExtension {
 public:
  explicit TemplateRecorder(std::string name) : mName(std::move(name)) {}
  void BeforeStep(engine::Runtime& runtime) override;

 private:
  std::string mName;
  const engine::Scene* mScene = nullptr;  // the scene the recorder was put into last
};

}  // namespace app
