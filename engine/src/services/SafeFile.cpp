// SafeFile: exclusive temp files, fsync, rename; appends and reads that refuse links and special files.
// Leans on POSIX only; every failure comes back as a sentence naming the file and the reason.
#include "engine/services/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Errno(int error) { return std::error_code(error, std::generic_category()).message(); }

// What sits at a name where a plain file belongs, for the refusal.
std::string KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// What is at the name when an open failed because of it (a link, a FIFO, a folder), or nothing.
std::string KindAt(const fs::path& file, int error) {
  struct stat st {};
  if ((error == ELOOP || error == ENXIO || error == EISDIR || error == EWOULDBLOCK || error == EMLINK) &&
      ::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return KindOf(st.st_mode);
  return {};
}

std::string Refusal(const fs::path& file, const std::string& kind) {
  return file.string() + " is " + kind + ", not a file the game writes; left alone";
}

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A name no other process or thread picks: the process id, a counter and a random part.
std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937 random(std::random_device{}() ^
                                   static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(random() & 0xffffff);
}

// An existing entry at `file` that a rename would replace but must not: only a regular file goes.
std::string CheckTarget(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return {};
  if (S_ISREG(st.st_mode)) return {};
  return Refusal(file, KindOf(st.st_mode));
}

}  // namespace

std::string TempPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

FileResult WriteFileAtomically(const fs::path& file, std::string_view data) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return {"cannot create folder " + folder.string() + ": " + ec.message()};
  if (std::string refusal = CheckTarget(file); !refusal.empty()) return {refusal};

  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    temp = folder / (TempPrefix(file) + UniqueSuffix());
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return {"cannot create " + temp.string() + ": " + Errno(errno)};
  bool ok = WriteAll(fd, data);
  int error = errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return {"cannot write " + temp.string() + ": " + Errno(error)};
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return {"cannot replace " + file.string() + ": " + Errno(error)};
  }
  // The rename is durable once the folder entry is on disk too. A folder we may write but not
  // read cannot be opened for that; the file is saved all the same, so that is no failure.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

FileResult AppendLine(const fs::path& file, std::string_view line, bool sync) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return {"cannot create folder " + file.parent_path().string() + ": " + ec.message()};
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    const std::string kind = KindAt(file, error);
    return {kind.empty() ? "cannot open " + file.string() + ": " + Errno(error) : Refusal(file, kind)};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {Refusal(file, KindOf(st.st_mode))};
  }
  std::string text(line);
  text += '\n';
  // One write of the whole line: with O_APPEND, two games' lines never interleave.
  bool ok = WriteAll(fd, text);
  int error = errno;
  if (ok && sync && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  ::close(fd);
  if (!ok) return {"cannot write " + file.string() + ": " + Errno(error)};
  return {};
}

FileResult ReadRegularFile(const fs::path& file, std::uintmax_t maxBytes, std::string& text, bool& missing) {
  missing = false;
  text.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {  // a file where a folder goes: nothing can be here
      missing = true;
      return {};
    }
    const std::string kind = KindAt(file, error);
    if (!kind.empty()) return {kind + ", not a regular file"};
    return {"cannot open: " + Errno(error)};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {KindOf(st.st_mode) + ", not a regular file"};
  }
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    ::close(fd);
    return {"file is too large (" + std::to_string(st.st_size) + " bytes)"};
  }
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return {"cannot read: " + Errno(error)};
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > maxBytes) {
      ::close(fd);
      return {"file is too large (over " + std::to_string(maxBytes) + " bytes)"};
    }
  }
  ::close(fd);
  return {};
}

}  // namespace engine
