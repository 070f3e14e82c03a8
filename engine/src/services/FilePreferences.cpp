// FilePreferences: load once, then rewrite the whole JSON file atomically on every change.
// Leans on nlohmann_json and POSIX open/write/fsync/rename; no exceptions escape to the game.
#include "engine/services/FilePreferences.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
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
  // By hand, not strftime: the browser build's strftime is several KB of script.
  char text[80];  // room for any int in every field, so the compiler can see nothing is cut
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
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
    if (keepOriginal) {
      // Copied by hand: the library's copy goes through C++ file streams, which the browser
      // build otherwise does without.
      std::string text;
      bool missing = false;
      FileResult copied = ReadRegularFile(file, kMaxFileBytes, text, missing);
      if (copied.ok() && missing) copied.error = Errno(ENOENT);
      if (copied.ok()) copied = WriteFileAtomically(aside, text);
      if (copied.ok()) return aside;
      error = "could not move it aside: " + copied.error;
      return {};
    }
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

FilePreferences::FilePreferences(std::filesystem::path file, LogFn log) : mFile(std::move(file)), mLog(std::move(log)) {
  Load();
}

FilePreferences::FilePreferences(FilePreferences&& other) noexcept
    : mFile(std::move(other.mFile)),
      mLog(std::move(other.mLog)),
      mValues(std::move(other.mValues)),
      mDirty(other.mDirty),
      mOnDisk(std::move(other.mOnDisk)),
      mLoaded(std::move(other.mLoaded)),
      mRetyped(std::move(other.mRetyped)),
      mRetypedFrom(std::move(other.mRetypedFrom)),
      mKeptAside(other.mKeptAside),
      mSavingOff(other.mSavingOff),
      mLocked(other.mLocked),
      mLockFd(std::exchange(other.mLockFd, -1)) {}

FilePreferences::~FilePreferences() {
  if (mLockFd >= 0) ::close(mLockFd);  // closing drops the lock
}

void FilePreferences::Log(const std::string& line) const {
  if (mLog) mLog(OneLine("preferences: " + mFile.string() + ": " + line));
}

void FilePreferences::Load() {
  std::string text;
  bool missing = false;
  FileResult read = ReadRegularFile(mFile, kMaxFileBytes, text, missing);
  if (missing) return;  // first run
  mOnDisk = text;
  std::string problem;
  if (!read.ok()) {
    // A file that is there but cannot be read may hold real progress: leave it exactly as it is.
    if (read.error.rfind("file is too large", 0) != 0) {
      mSavingOff = true;
      Log(read.error + "; using defaults and not saving, so the file stays as it is");
      return;
    }
    problem = read.error;
  } else {
    problem = ParseStore(text, mValues);
  }
  if (problem.empty()) {
    mLoaded = mValues;
    return;
  }

  // Keep the bad file for whoever wants to recover it by hand, before any write can replace it.
  mValues.clear();
  std::string moveError;
  fs::path aside = MoveAside(mFile, moveError, false);
  if (aside.empty()) {
    mSavingOff = true;
    Log(problem + "; using defaults; " + moveError + "; not saving, so the file stays as it is");
  } else {
    mOnDisk.reset();
    Log(problem + "; using defaults; bad file kept as " + aside.filename().string());
  }
}

bool FilePreferences::TakeLock() {
  if (mLocked) return true;
  fs::path folder = mFile.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return true;  // the save itself says why the folder is missing
  // One writer per data folder: the lock lives as long as this store and dies with the process.
  mLockFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (mLockFd >= 0 && ::flock(mLockFd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(mLockFd);
    mLockFd = -1;
    if (error == EWOULDBLOCK) {
      mSavingOff = true;
      Log("another game is saving in " + folder.string() + "; this one plays on without saving");
      return false;
    }
  }
  // A folder that cannot be opened cannot be locked; the unique temp names still keep the file whole.
  mLocked = true;

  // Another game may have saved after this one read the file and since quit: writing now would
  // take its progress back.
  std::string text;
  bool missing = false;
  FileResult read = ReadRegularFile(mFile, kMaxFileBytes, text, missing);
  const bool same = missing ? !mOnDisk.has_value() : (read.ok() && mOnDisk && *mOnDisk == text);
  if (!same) {
    mSavingOff = true;
    Log("changed by another game since this one read it; this one plays on without saving");
    return false;
  }
  // Holding the lock, no other writer is at work: temp files here are what killed writers left.
  const std::string prefix = TempPrefix(mFile);
  const std::string oldTemp = mFile.filename().string() + ".tmp";
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 || name == oldTemp) ::unlink(entry.path().c_str());
  }
  return true;
}

void FilePreferences::Save() {
  if (mSavingOff || !TakeLock()) return;
  Json json = Json::object();
  for (const auto& [key, value] : mValues) {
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
  if (!mRetyped.empty() && mOnDisk) {
    // A value of another type is about to replace what the file held: keep the file as it was.
    std::string error;
    fs::path aside = MoveAside(mFile, error, true);
    Log("key " + Quoted(mRetyped) + " held " + mRetypedFrom + "; " +
        (aside.empty() ? error : "the file as it was is kept as " + aside.filename().string()));
    if (aside.empty()) {
      mDirty = true;
      return;
    }
    mRetyped.clear();
    mKeptAside = true;
  }
  FileResult result = WriteFileAtomically(mFile, text);
  if (result.ok()) {
    mDirty = false;
    mOnDisk = std::move(text);
  } else {
    mDirty = true;
    Log("save failed, keeping values in memory: " + result.error);
  }
}

void FilePreferences::Put(std::string_view key, Value value) {
  auto it = mValues.find(key);
  if (it == mValues.end()) {
    mValues.emplace(std::string(key), std::move(value));
  } else if (it->second != value) {
    auto loaded = mLoaded.find(key);
    if (!mKeptAside && mRetyped.empty() && loaded != mLoaded.end() && loaded->second.index() != value.index()) {
      mRetyped = std::string(key);
      mRetypedFrom = TypeName(loaded->second);
    }
    it->second = std::move(value);
  } else if (!mDirty) {
    return;  // same value already on disk: spare the fsync
  }
  Save();
}
const Preferences::Value* FilePreferences::Find(std::string_view key) const {
  auto it = mValues.find(key);
  return it == mValues.end() ? nullptr : &it->second;
}

void FilePreferences::Set(std::string_view key, Value value) {
  if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
    Log("refusing non-finite float for key " + Quoted(key));
    return;
  }
  Put(key, std::move(value));
}

void FilePreferences::DeleteKey(std::string_view key) {
  auto it = mValues.find(key);
  if (it != mValues.end()) {
    mValues.erase(it);
  } else if (!mDirty) {
    return;
  }
  Save();
}

void FilePreferences::DeleteAll() {
  mValues.clear();
  Save();
}

}  // namespace engine
