// FilePreferences: load once, then rewrite the whole JSON file atomically on every change.
// Leans on nlohmann_json and POSIX open/write/fsync/rename; no exceptions escape to the game.
#include <engine/services/FilePreferences.h>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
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
#include "engine/services/SafeFile.h"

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

// Moves the unreadable file to <name>.bad-<timestamp>[-n], never over an earlier bad copy; with
// `keepOriginal` the file stays where it is and the copy is a second name for the same bytes.
// Returns the new path, or an empty one with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error, bool keepOriginal) {
  const std::string base = file.filename().string() + ".bad-" + Timestamp();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    fs::path aside = file.parent_path() / (attempt == 0 ? base : base + "-" + std::to_string(attempt));
    // link() refuses to replace an existing name, so two bad copies can never collide. The rename
    // that saves next replaces the name, not the bytes, so a linked copy keeps the old content.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      if (!keepOriginal && ::unlink(file.c_str()) != 0) {
        error = "could not remove it after copying to " + aside.string() + ": " + Errno(errno);
        return {};
      }
      return aside;
    }
    if (errno == EEXIST) continue;
    // Some filesystems have no hard links; fall back to a checked rename or copy.
    std::error_code ec;
    if (fs::exists(aside, ec) || ec) continue;
    if (keepOriginal)
      fs::copy_file(file, aside, ec);
    else
      fs::rename(file, aside, ec);
    if (!ec) return aside;
    error = "could not move it aside: " + ec.message();
    return {};
  }
  error = "could not move it aside: too many earlier bad copies";
  return {};
}

const char* TypeName(const StoredValue& value) {
  if (std::holds_alternative<int>(value)) return "an integer";
  if (std::holds_alternative<float>(value)) return "a number with a fraction or an exponent";
  return "a text";
}

}  // namespace

FilePreferences::FilePreferences(std::filesystem::path file, LogFn log) : file_(std::move(file)), log_(std::move(log)) {
  Load();
}

FilePreferences::FilePreferences(FilePreferences&& other) noexcept
    : file_(std::move(other.file_)),
      log_(std::move(other.log_)),
      values_(std::move(other.values_)),
      dirty_(other.dirty_),
      onDisk_(std::move(other.onDisk_)),
      loaded_(std::move(other.loaded_)),
      retyped_(std::move(other.retyped_)),
      retypedFrom_(std::move(other.retypedFrom_)),
      keptAside_(other.keptAside_),
      savingOff_(other.savingOff_),
      locked_(other.locked_),
      lockFd_(std::exchange(other.lockFd_, -1)) {}

FilePreferences::~FilePreferences() {
  if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the lock
}

void FilePreferences::Log(const std::string& line) const {
  if (log_) log_(OneLine("preferences: " + file_.string() + ": " + line));
}

void FilePreferences::Load() {
  std::string text;
  bool missing = false;
  FileResult read = ReadRegularFile(file_, kMaxFileBytes, text, missing);
  if (missing) return;  // first run
  onDisk_ = text;
  std::string problem;
  if (!read.ok()) {
    // A file that is there but cannot be read may hold real progress: leave it exactly as it is.
    if (read.error.rfind("file is too large", 0) != 0) {
      savingOff_ = true;
      Log(read.error + "; using defaults and not saving, so the file stays as it is");
      return;
    }
    problem = read.error;
  } else {
    problem = ParseStore(text, values_);
  }
  if (problem.empty()) {
    loaded_ = values_;
    return;
  }

  // Keep the bad file for whoever wants to recover it by hand, before any write can replace it.
  values_.clear();
  std::string moveError;
  fs::path aside = MoveAside(file_, moveError, false);
  if (aside.empty()) {
    savingOff_ = true;
    Log(problem + "; using defaults; " + moveError + "; not saving, so the file stays as it is");
  } else {
    onDisk_.reset();
    Log(problem + "; using defaults; bad file kept as " + aside.filename().string());
  }
}

bool FilePreferences::TakeLock() {
  if (locked_) return true;
  fs::path folder = file_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return true;  // the save itself says why the folder is missing
  // One writer per data folder: the lock lives as long as this store and dies with the process.
  lockFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(lockFd_);
    lockFd_ = -1;
    if (error == EWOULDBLOCK) {
      savingOff_ = true;
      Log("another game is saving in " + folder.string() + "; this one plays on without saving");
      return false;
    }
  }
  // A folder that cannot be opened cannot be locked; the unique temp names still keep the file whole.
  locked_ = true;

  // Another game may have saved after this one read the file and since quit: writing now would
  // take its progress back.
  std::string text;
  bool missing = false;
  FileResult read = ReadRegularFile(file_, kMaxFileBytes, text, missing);
  const bool same = missing ? !onDisk_.has_value() : (read.ok() && onDisk_ && *onDisk_ == text);
  if (!same) {
    savingOff_ = true;
    Log("changed by another game since this one read it; this one plays on without saving");
    return false;
  }
  // Holding the lock, no other writer is at work: temp files here are what killed writers left.
  const std::string prefix = TempPrefix(file_);
  const std::string oldTemp = file_.filename().string() + ".tmp";
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 || name == oldTemp) ::unlink(entry.path().c_str());
  }
  return true;
}

void FilePreferences::Save() {
  if (savingOff_ || !TakeLock()) return;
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
  if (!retyped_.empty() && onDisk_) {
    // A value of another type is about to replace what the file held: keep the file as it was.
    std::string error;
    fs::path aside = MoveAside(file_, error, true);
    Log("key " + Quoted(retyped_) + " held " + retypedFrom_ + "; " +
        (aside.empty() ? error : "the file as it was is kept as " + aside.filename().string()));
    if (aside.empty()) {
      dirty_ = true;
      return;
    }
    retyped_.clear();
    keptAside_ = true;
  }
  FileResult result = WriteFileAtomically(file_, text);
  if (result.ok()) {
    dirty_ = false;
    onDisk_ = std::move(text);
  } else {
    dirty_ = true;
    Log("save failed, keeping values in memory: " + result.error);
  }
}

void FilePreferences::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    auto loaded = loaded_.find(key);
    if (!keptAside_ && retyped_.empty() && loaded != loaded_.end() && loaded->second.index() != value.index()) {
      retyped_ = std::string(key);
      retypedFrom_ = TypeName(loaded->second);
    }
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
