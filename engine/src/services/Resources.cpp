// Text assets from a folder on disk or from memory, always in name order.
#include "engine/services/Resources.h"
#include "engine/services/FileText.h"

#include <algorithm>
#include <fstream>

namespace engine {

namespace {
std::string TrimSlashes(std::string_view folder) {
  std::string f(folder);
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f;
}
}  // namespace

std::vector<TextAsset> FolderResources::LoadAll(std::string_view folder) const {
  std::vector<TextAsset> out;
  std::filesystem::path dir = mRoot / TrimSlashes(folder);
  std::error_code ec;
  // A missing folder is an empty result, not an error.
  if (!std::filesystem::is_directory(dir, ec)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  // Directory order is unspecified, so sorting is what keeps the result the same on every machine.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    // The path is relative to the root: "levels/" holding a.txt gives the name "a" and the path
    // "levels/a.txt". A file that cannot be read still gets an entry, with empty text.
    out.push_back({f.stem().string(), (std::filesystem::path(TrimSlashes(folder)) / f.filename()).string(),
                   ReadAllText(in).value_or(std::string())});
  }
  return out;
}

std::vector<TextAsset> MemoryResources::LoadAll(std::string_view folder) const {
  std::vector<TextAsset> out;
  // The closing slash keeps "levels" from also matching "levels2/a.txt".
  std::string prefix = TrimSlashes(folder) + "/";
  for (const auto& [path, text] : mFiles) {  // std::map: already in name order
    if (path.rfind(prefix, 0) != 0) continue;
    std::string rest = path.substr(prefix.size());
    // Only direct children count, as in the folder on disk.
    if (rest.find('/') != std::string::npos) continue;
    out.push_back({std::filesystem::path(rest).stem().string(), path, text});
  }
  return out;
}

}  // namespace engine
