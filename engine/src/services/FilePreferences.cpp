// FilePreferences: load once, then rewrite the whole JSON file atomically on every change.
// Leans on nlohmann_json and POSIX open/write/fsync/rename; no exceptions escape to the game.
#include <engine/services/FilePreferences.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include "engine/core/NumberText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Saved progress is a handful of keys; anything this big is not ours.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

std::string Quoted(std::string_view text) {
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Errno(int error) { return std::error_code(error, std::generic_category()).message(); }

// Log lines are single lines even when a parser message or a path is not.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// The double closest to the shortest decimal that reads back as `value`, so the file says 0.1, not
// 0.10000000149011612. nlohmann writes doubles with a '.' or an exponent, so they stay floats on reload.
double FileDouble(float value) {
  double result = value;
  ParseNumber(ShortestText(value), result);
  return result;
}

using StoredValue = std::variant<int, float, std::string>;

// Turns one JSON value into a stored value, or says why it cannot be one.
std::optional<StoredValue> ToValue(const Json& json, std::string& why) {
  switch (json.type()) {
    case Json::value_t::number_integer: {
      auto n = json.get<std::int64_t>();
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        why = "integer out of range";
        return {};
      }
      return static_cast<int>(n);
    }
    case Json::value_t::number_unsigned: {
      auto n = json.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        why = "integer out of range";
        return {};
      }
      return static_cast<int>(n);
    }
    case Json::value_t::number_float: {
      double d = json.get<double>();
      // The shortest text for the largest float reads back a hair above it; it still rounds down.
      constexpr double kFloatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
      if (!std::isfinite(d) || std::fabs(d) >= kFloatLimit) {
        why = "float out of range";
        return {};
      }
      return static_cast<float>(d);
    }
    case Json::value_t::string:
      return json.get<std::string>();
    default:
      why = std::string("unsupported value type ") + json.type_name();
      return {};
  }
}

// Fills `out` from the file's text; returns what is wrong with it, or an empty string.
std::string ParseStore(const std::string& text, std::map<std::string, StoredValue, std::less<>>& out) {
  if (text.empty()) return "empty file";
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    return std::string("not valid JSON (") + e.what() + ")";
  }
  if (!json.is_object()) return std::string("expected a JSON object, found ") + json.type_name();
  for (const auto& [key, item] : json.items()) {
    std::string why;
    auto value = ToValue(item, why);
    if (!value) return "key " + Quoted(key) + ": " + why;
    out.emplace(key, std::move(*value));
  }
  return {};
}

std::string Timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Moves the unreadable file to <name>.bad-<timestamp>[-n], never over an earlier bad copy.
// Returns the new path, or an empty one with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.filename().string() + ".bad-" + Timestamp();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    fs::path aside = file.parent_path() / (attempt == 0 ? base : base + "-" + std::to_string(attempt));
    // link() refuses to replace an existing name, so two bad copies can never collide.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      if (::unlink(file.c_str()) != 0) {
        error = "could not remove it after copying to " + aside.string() + ": " + Errno(errno);
        return {};
      }
      return aside;
    }
    if (errno == EEXIST) continue;
    // Some filesystems have no hard links; fall back to a checked rename.
    std::error_code ec;
    if (fs::exists(aside, ec) || ec) continue;
    fs::rename(file, aside, ec);
    if (!ec) return aside;
    error = "could not move it aside: " + ec.message();
    return {};
  }
  error = "could not move it aside: too many earlier bad copies";
  return {};
}

// Writes all of `data` to `fd`, riding out short writes and signals.
bool WriteAll(int fd, const std::string& data) {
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

// Temp file beside the real one: a rename within one folder is atomic. The name is fixed, so
// whatever a killed writer left behind is simply truncated and reused by the next write.
fs::path TempPath(const fs::path& file) { return file.parent_path() / (file.filename().string() + ".tmp"); }

// Returns an empty string on success, otherwise what went wrong.
std::string WriteAtomically(const fs::path& file, const std::string& data) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();

  const fs::path temp = TempPath(file);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create " + temp.string() + ": " + Errno(errno);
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
    return "cannot write " + temp.string() + ": " + Errno(error);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return "cannot replace file: " + Errno(error);
  }
  // The rename is only durable once the folder entry is on disk too.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return "cannot open folder " + folder.string() + " to sync it: " + Errno(errno);
  std::string result;
  if (::fsync(dir) != 0 && errno != EINVAL) result = "cannot sync folder " + folder.string() + ": " + Errno(errno);
  ::close(dir);
  return result;
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path file, LogFn log) : file_(std::move(file)), log_(std::move(log)) {
  Load();
}

void FilePreferences::Log(const std::string& line) const {
  if (log_) log_(OneLine("preferences: " + file_.string() + ": " + line));
}

void FilePreferences::Load() {
  std::error_code ec;
  auto status = fs::status(file_, ec);
  if (status.type() == fs::file_type::not_found) return;  // first run
  if (ec) {
    Log("cannot read: " + ec.message() + "; using defaults");
    return;
  }
  if (!fs::is_regular_file(status)) {
    Log("not a regular file; using defaults");
    return;
  }

  std::string problem;
  auto size = fs::file_size(file_, ec);
  if (ec) {
    Log("cannot read: " + ec.message() + "; using defaults");
    return;
  }
  if (size > kMaxFileBytes) {
    problem = "file is too large (" + std::to_string(size) + " bytes)";
  } else {
    std::ifstream in(file_, std::ios::binary);
    if (!in.is_open()) {
      Log("cannot open: " + Errno(errno) + "; using defaults");
      return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    problem = ParseStore(std::move(content).str(), values_);
  }
  if (problem.empty()) return;

  // Keep the bad file for whoever wants to recover it by hand, before any write can replace it.
  values_.clear();
  std::string moveError;
  fs::path aside = MoveAside(file_, moveError);
  if (aside.empty()) {
    dirty_ = true;
    Log(problem + "; using defaults; " + moveError);
  } else {
    Log(problem + "; using defaults; bad file kept as " + aside.filename().string());
  }
}

void FilePreferences::Save() {
  Json json = Json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      json[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      json[key] = FileDouble(*f);
    } else {
      json[key] = std::get<std::string>(value);
    }
  }
  // Invalid UTF-8 cannot go into JSON as is; replacing it keeps the file readable.
  std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string error = WriteAtomically(file_, text);
  if (error.empty()) {
    dirty_ = false;
  } else {
    dirty_ = true;
    Log("save failed, keeping values in memory: " + error);
  }
}

void FilePreferences::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else if (!dirty_) {
    return;  // same value already on disk: spare the fsync
  }
  Save();
}

bool FilePreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int FilePreferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float FilePreferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string FilePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

void FilePreferences::SetInt(std::string_view key, int value) { Put(key, value); }

void FilePreferences::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log("refusing non-finite float for key " + Quoted(key));
    return;
  }
  Put(key, value);
}

void FilePreferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void FilePreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    values_.erase(it);
  } else if (!dirty_) {
    return;
  }
  Save();
}

void FilePreferences::DeleteAll() {
  values_.clear();
  Save();
}

}  // namespace engine
