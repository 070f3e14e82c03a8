// Text assets from a folder on disk or from memory, always in name order.
#include "engine/services/Resources.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace engine {

namespace {
std::string TrimSlashes(std::string_view folder) {
  std::string f(folder);
  while (!f.empty() && f.back() == '/') f.pop_back();
  return f;
}

// Straight into the text in large reads: a stream fills its own small buffer again and again, and in
// the browser every fill is a call out to the page's file system (a start-up reads dozens of files).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  std::string text;
  char block[16 * 1024];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, in.get())) > 0;) text.append(block, got);
  if (std::ferror(in.get())) return std::nullopt;
  return text;
}
}  // namespace

std::vector<TextAsset> FolderResources::LoadAll(std::string_view folder) const {
  std::vector<TextAsset> out;
  std::filesystem::path dir = mRoot / TrimSlashes(folder);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  for (const auto& f : files)
    out.push_back({f.stem().string(), (std::filesystem::path(TrimSlashes(folder)) / f.filename()).string(),
                   ReadWholeFile(f).value_or(std::string())});
  return out;
}

std::vector<TextAsset> MemoryResources::LoadAll(std::string_view folder) const {
  std::vector<TextAsset> out;
  std::string prefix = TrimSlashes(folder) + "/";
  for (const auto& [path, text] : mFiles) {  // std::map: already in name order
    if (path.rfind(prefix, 0) != 0) continue;
    std::string rest = path.substr(prefix.size());
    if (rest.find('/') != std::string::npos) continue;
    out.push_back({std::filesystem::path(rest).stem().string(), path, text});
  }
  return out;
}

}  // namespace engine
