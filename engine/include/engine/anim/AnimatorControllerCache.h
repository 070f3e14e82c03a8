// The animator controllers of one runtime, by file name under its assets folder, each file
// parsed once however many animators play it. Leans on AnimatorController's loader.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

class Runtime;

class AnimatorControllerCache {
 public:
  explicit AnimatorControllerCache(std::filesystem::path assetsDir) : mAssetsDir(std::move(assetsDir)) {}

  /// The controller in <assets>/<file>, e.g. "controllers/enemy.controller.json". A failure
  /// is kept too, so a bad file is read and reported the same way every time it is asked for.
  /// Names that leave the assets folder (absolute, or with "..") fail without touching disk.
  const AnimatorControllerLoad& Get(std::string_view file);

  /// Parsed files so far, good or bad.
  std::size_t Size() const { return mLoaded.size(); }

 private:
  std::filesystem::path mAssetsDir;
  std::map<std::string, AnimatorControllerLoad, std::less<>> mLoaded;
};

/// The cache RegisterAnimModule gave this runtime, or null when the module is not registered.
AnimatorControllerCache* FindControllerCache(Runtime& runtime);

}  // namespace engine
