// Names typed for a recorded template (--record NAME, the gesture lab's field), turned into a file
// name. Whatever the bytes, the file stays directly in the data folder, under 256 bytes, with no
// separator, control character or run of dots, and a whole character is never cut in two.
#include <string>

#include "FuzzSupport.h"
#include "game/drawing/TemplateFilePath.h"

namespace {

// Bytes of a well-formed UTF-8 text, so a cut that splits a character shows.
bool WellFormed(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name = fuzz::Text(data, size);
  const std::string safe = game::SafeTemplateName(name);
  if (safe.size() > 200) fuzz::Broken("a name of " + std::to_string(safe.size()) + " bytes");
  for (const char c : safe) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
      fuzz::Broken("a refused byte kept in \"" + safe + "\"");
  }
  if (safe.find("..") != std::string::npos) fuzz::Broken("a run of dots kept in \"" + safe + "\"");
  if (WellFormed(name) && !WellFormed(safe)) fuzz::Broken("a character cut in two in \"" + safe + "\"");

  const std::string path = game::TemplateFilePath("/data", name, 133);
  const std::filesystem::path file(path);
  if (file.parent_path() != "/data" || file.lexically_normal().parent_path() != "/data")
    fuzz::Broken("the file " + path + " is not directly in the data folder");
  if (file.filename().string().size() > 255) fuzz::Broken("a file name past 255 bytes: " + path);
  return 0;
}
