// The game's shipped assets folder, and the recording fakes with the shipped text assets (the
// gesture templates) read from it: what the game and drawing tests, the benches and the stroke
// tests run on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/services/Resources.h"
#include "engine/services/Services.h"

namespace sigiltest {

inline std::filesystem::path ShippedAssets() { return std::filesystem::path(SIGIL_SOURCE_DIR) / "assets"; }

// Scenes and templates from the shipped assets, with the seed the runners start from.
inline engine::RuntimeOptions ShippedOptions(std::uint64_t seed = 1) { return {ShippedAssets(), seed}; }

// Recording fakes whose resources are the shipped ones; `dataDir` as Services::Fakes takes it.
inline engine::Services FakesWithShippedResources(const std::filesystem::path& dataDir = {}) {
  engine::Services s = engine::Services::Fakes(dataDir);
  s.resources = std::make_unique<engine::FolderResources>(ShippedAssets() / "Resources");
  return s;
}

}  // namespace sigiltest
