// ScratchFolder: mkdtemp for a name no other run takes, remove_all at the end.
#include "ScratchFolder.h"

#include <cstdlib>
#include <system_error>

namespace app {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  if (!ec && ::mkdtemp(pattern.data())) mPath = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
}

}  // namespace app
