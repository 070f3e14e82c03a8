/*
 * Reads a whole file as bytes and, when that fails, sorts out why: the opened flag from the read
 * is handed on to the second function.
 */
#include "engine/services/FileText.h"

#include <array>
#include <cstdio>
#include <memory>

namespace engine {

std::optional<std::string> ReadFileText(const std::filesystem::path& file, bool& opened) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  opened = in != nullptr;
  if (!in) return std::nullopt;
  std::string text;
  std::array<char, 64 * 1024> block;
  while (const std::size_t n = std::fread(block.data(), 1, block.size(), in.get())) text.append(block.data(), n);
  // fread returns 0 at the end and on an error alike; a partial text is not returned.
  if (std::ferror(in.get())) return std::nullopt;
  return text;
}

UnreadFile WhyUnread(const std::filesystem::path& file, bool opened) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return UnreadFile::Folder;
  return opened ? UnreadFile::Unreadable : UnreadFile::Missing;
}

}  // namespace engine
