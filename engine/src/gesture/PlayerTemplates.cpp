// The player's own templates: one small file per kept stroke, "<name>-<number>.xml", the number
// growing with each stroke kept, so the oldest of a name is the one with the smallest number.
// Leans on the template reader and writer, and POSIX files for the write-then-rename.
#include "engine/gesture/PlayerTemplates.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>
#include <system_error>

#include "engine/gesture/TemplateReader.h"
#include "engine/gesture/TemplateWriter.h"

namespace engine::gesture {

namespace {

constexpr std::size_t kMaxNameBytes = 32;

// "<name>-<number>.xml" -> name and number; false for anything else.
bool SplitFileName(const std::string& file, std::string& name, long long& number) {
  constexpr std::string_view ext = ".xml";
  if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) return false;
  const std::string stem = file.substr(0, file.size() - ext.size());
  const std::size_t dash = stem.rfind('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 == stem.size()) return false;
  const char* first = stem.data() + dash + 1;
  const char* last = stem.data() + stem.size();
  const auto [end, ec] = std::from_chars(first, last, number);
  if (ec != std::errc() || end != last || number <= 0) return false;
  name = stem.substr(0, dash);
  return PlayerTemplates::IsSafeName(name);
}

// Writes `text` to `file` whole or not at all: a temporary file beside it, flushed to disk, renamed
// over it. O_NOFOLLOW: a link planted where the temporary file goes is refused, never written through.
bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& error) {
  const std::filesystem::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = temp.string() + ": cannot create (" + std::strerror(errno) + ")";
    return false;
  }
  std::size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  const int writeErrno = errno;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    error = temp.string() + ": writing failed (" + std::strerror(writeErrno) + ")";
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = file.string() + ": cannot put in place (" + std::strerror(errno) + ")";
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lasts only once the folder is on disk.
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

bool PlayerTemplates::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

void PlayerTemplates::Load(std::vector<std::string>& problems) {
  mKept.clear();
  mNextNumber = 1;
  std::error_code ec;
  if (!std::filesystem::is_directory(mFolder, ec)) {
    Rebuild();
    return;
  }
  std::vector<Kept> found;
  for (const auto& entry : std::filesystem::directory_iterator(mFolder, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.empty() || file[0] == '.') continue;  // a temporary file a crash left behind
    std::string name;
    long long number = 0;
    if (!SplitFileName(file, name, number)) {
      problems.push_back(entry.path().string() + ": not a kept stroke's file name, skipped");
      continue;
    }
    std::error_code kind;
    if (!entry.is_regular_file(kind) || entry.is_symlink(kind)) {
      problems.push_back(entry.path().string() + ": not a plain file, skipped");
      continue;
    }
    std::string error;
    std::optional<Template> t = ReadTemplateFile(entry.path(), error);
    if (!t) {
      problems.push_back(error + ", skipped");
      continue;
    }
    if (t->GetName() != name) {
      problems.push_back(entry.path().string() + ": holds \"" + t->GetName() + "\", not \"" + name + "\", skipped");
      continue;
    }
    found.push_back({name, number, entry.path(), std::move(*t)});
  }
  if (ec) problems.push_back(mFolder.string() + ": cannot list (" + ec.message() + ")");
  std::sort(found.begin(), found.end(),
            [](const Kept& a, const Kept& b) { return a.Name != b.Name ? a.Name < b.Name : a.Number < b.Number; });
  // Only the newest MaxPerName of each name count; older ones stay on disk until the next Add.
  std::map<std::string, std::size_t> perName;
  for (const Kept& k : found) ++perName[k.Name];
  for (Kept& k : found) {
    mNextNumber = std::max(mNextNumber, k.Number + 1);
    if (perName[k.Name]-- > MaxPerName) {
      problems.push_back(k.File.string() + ": more than " + std::to_string(MaxPerName) + " kept for \"" + k.Name +
                         "\", the oldest skipped");
      continue;
    }
    mKept.push_back(std::move(k));
  }
  Rebuild();
}

bool PlayerTemplates::Add(std::string_view name, std::span<const Point> points, std::string& error) {
  if (!IsSafeName(name)) {
    error = "\"" + std::string(name) + "\": not a name a kept stroke can have";
    return false;
  }
  Template shape(points, std::string(name));
  if (shape.IsDegenerate()) {
    error = "a stroke that is a single spot has no shape to keep";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(mFolder, ec);
  const long long number = mNextNumber;
  const std::filesystem::path file = mFolder / (std::string(name) + "-" + std::to_string(number) + ".xml");
  if (!WriteWhole(file, WriteTemplate(points, name), error)) return false;
  ++mNextNumber;
  Kept added{std::string(name), number, file, std::move(shape)};
  const auto at = std::find_if(mKept.begin(), mKept.end(), [&](const Kept& k) { return k.Name > added.Name; });
  mKept.insert(at, std::move(added));
  // Over the bound: the oldest of this name goes, from memory and disk.
  while (CountFor(name) > MaxPerName) {
    const auto oldest = std::find_if(mKept.begin(), mKept.end(), [&](const Kept& k) { return k.Name == name; });
    std::filesystem::remove(oldest->File, ec);
    mKept.erase(oldest);
  }
  // Files over the bound left from before (see Load) go too; listed first, removed after.
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(mFolder, ec)) {
    std::string n;
    long long num = 0;
    if (!SplitFileName(entry.path().filename().string(), n, num) || n != name) continue;
    if (std::none_of(mKept.begin(), mKept.end(), [&](const Kept& k) { return k.File == entry.path(); }))
      stale.push_back(entry.path());
  }
  for (const auto& file : stale) std::filesystem::remove(file, ec);
  Rebuild();
  return true;
}

bool PlayerTemplates::Forget(std::string& error) {
  bool ok = true;
  std::error_code ec;
  if (std::filesystem::is_directory(mFolder, ec)) {
    std::vector<std::filesystem::path> ours;  // only what this store writes
    for (const auto& entry : std::filesystem::directory_iterator(mFolder, ec)) {
      std::string name;
      long long number = 0;
      const std::string file = entry.path().filename().string();
      if (SplitFileName(file, name, number) ||
          (file.size() > 5 && file[0] == '.' && file.compare(file.size() - 4, 4, ".tmp") == 0))
        ours.push_back(entry.path());
    }
    for (const auto& file : ours) {
      std::error_code removeError;
      if (!std::filesystem::remove(file, removeError) && removeError) {
        error = file.string() + ": cannot remove (" + removeError.message() + ")";
        ok = false;
      }
    }
  }
  mKept.clear();
  Rebuild();
  return ok;
}

std::size_t PlayerTemplates::CountFor(std::string_view name) const {
  return static_cast<std::size_t>(
      std::count_if(mKept.begin(), mKept.end(), [&](const Kept& k) { return k.Name == name; }));
}

void PlayerTemplates::Rebuild() {
  mTemplates.clear();
  mTemplates.reserve(mKept.size());
  for (const Kept& k : mKept) mTemplates.push_back(k.Shape);
}

}  // namespace engine::gesture
