// A runtime as the front ends make it, fake services aside: every engine module and every game
// component registered, so scene and template files meet the field tables of the real classes.
#pragma once

#include <filesystem>
#include <memory>

#include "Modules.h"
#include "engine/core/Runtime.h"
#include "engine/services/Services.h"

namespace fuzz {

inline std::unique_ptr<engine::Runtime> GameRuntime(const std::filesystem::path& assetsDir) {
  auto runtime = std::make_unique<engine::Runtime>(engine::Services::Fakes(), engine::RuntimeOptions{assetsDir, 1});
  app::RegisterEverything(*runtime);
  return runtime;
}

}  // namespace fuzz
