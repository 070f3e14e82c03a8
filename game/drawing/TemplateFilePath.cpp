// File names for recorded templates, kept inside the data folder whatever name was typed.
// Leans on the standard clock only.
#include "game/drawing/TemplateFilePath.h"

#include <chrono>

namespace game {

namespace {
// File systems stop at 255 bytes per name; "-<19 digits>.xml" takes the rest.
constexpr std::size_t kMaxNameBytes = 200;
// Between the Windows epoch (1601) and the Unix one (1970), in 100 ns intervals.
constexpr std::int64_t kFileTimeAt1970 = 116444736000000000LL;

// Path separators, and what Windows and some Unix file systems refuse in a name.
bool Refused(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}
}  // namespace

std::string SafeTemplateName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const bool inDotRun = c == '.' && ((i + 1 < name.size() && name[i + 1] == '.') || (i > 0 && name[i - 1] == '.'));
    out += (Refused(c) || inDotRun) ? '_' : name[i];
  }
  if (out.size() > kMaxNameBytes) {
    std::size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    out.resize(cut);
  }
  return out;
}

std::int64_t FileTimeNow() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceUnix = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return sinceUnix.count() + kFileTimeAt1970;
}

std::string TemplateFilePath(std::string_view folder, std::string_view name, std::int64_t fileTime) {
  std::string path(folder);
  path += '/';
  path += SafeTemplateName(name);
  path += '-';
  path += std::to_string(fileTime);
  path += ".xml";
  return path;
}

}  // namespace game
