// Controller files by name, parsed on first use and shared afterwards.
// The cache itself lives in the anim module's settings handler (see AnimModule.cpp).
#include "engine/anim/AnimatorControllerCache.h"

namespace engine {

namespace {
bool LeavesFolder(const std::filesystem::path& relative) {
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return true;
  for (const auto& part : relative)
    if (part == "..") return true;
  return false;
}
}  // namespace

const AnimatorControllerLoad& AnimatorControllerCache::Get(std::string_view file) {
  if (auto it = mLoaded.find(file); it != mLoaded.end()) return it->second;
  const std::filesystem::path relative{std::string(file)};
  AnimatorControllerLoad load;
  if (file.empty()) {
    load.error = "no controller file named";
  } else if (LeavesFolder(relative)) {
    load.error = std::string(file) + ": not a file under the assets folder";
  } else {
    load = AnimatorController::FromFile(mAssetsDir / relative);
  }
  return mLoaded.emplace(std::string(file), std::move(load)).first->second;
}

}  // namespace engine
