// Writing back is asynchronous in the browser; a second change while a write is under way is
// picked up by the next poll, because the fingerprint is compared with what was last sent.
#include "web/BrowserStorage.h"

#include <emscripten.h>

#include <system_error>

namespace app::web {

std::uint64_t BrowserStorage::Fingerprint() const {
  // FNV-1a over every file's name, size and modification time.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::uint64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ (v & 0xff)) * 1099511628211ull;
  };
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(mFolder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    for (char c : it->path().string()) mix(static_cast<unsigned char>(c));
    std::error_code fileEc;
    if (it->is_regular_file(fileEc)) {
      mix(it->file_size(fileEc));
      mix(static_cast<std::uint64_t>(it->last_write_time(fileEc).time_since_epoch().count()));
    }
  }
  return h;
}

void BrowserStorage::Poll() {
  const std::uint64_t now = Fingerprint();
  if (mFirst) {  // what was loaded at start needs no writing back
    mFirst = false;
    mSaved = now;
    return;
  }
  if (now == mSaved) return;
  mSaved = now;
  EM_ASM({ Module.sigilSaveStorage(); });
}

}  // namespace app::web
