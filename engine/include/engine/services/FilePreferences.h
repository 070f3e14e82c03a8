// FilePreferences: the preference store kept in one human-readable JSON file.
// Leans on nlohmann_json for the format and POSIX fsync/rename so a kill mid-write never tears the file.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/Preferences.h"

namespace engine {

// Reads the file once at construction; every change rewrites the whole file through a temp file
// in the same folder, so a crash leaves either the old content or the new one. A file we cannot
// make sense of is moved aside (never overwritten) and the store starts from defaults; one that is
// there but cannot be read (no permission, a link, a FIFO) is left as it is and nothing is saved.
// A value stored as one type and replaced by another keeps a copy of the file as it was.
// One game saves per data folder: the first save takes an advisory lock on the folder for the
// store's life; a store that cannot have it, or finds the file changed by another game since it
// was read, says so once and keeps its values in memory only, so progress never goes back.
// Nothing here throws on bad input or a failed write: problems go to `log`, one line each.
// Used from one thread.
class FilePreferences final : public Preferences {
 public:
  using LogFn = std::function<void(const std::string&)>;

  FilePreferences(std::filesystem::path file, LogFn log);
  ~FilePreferences() override;
  FilePreferences(FilePreferences&& other) noexcept;
  FilePreferences& operator=(FilePreferences&&) = delete;

  const Value* Find(std::string_view key) const override;
  // A non-finite float cannot be kept in JSON: it is refused with a log line and the key is left as it was.
  void Set(std::string_view key, Value value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& File() const { return mFile; }
  // False once the store has stopped writing for the rest of its life (see above).
  bool Saving() const { return !mSavingOff; }

 private:
  void Load();
  void Put(std::string_view key, Value value);
  void Log(const std::string& line) const;
  // Writes the whole store; on failure logs one line and leaves `mDirty` set so the next change retries.
  void Save();
  // The folder's lock, taken at the first save; false (and saving off) when another game has it.
  bool TakeLock();

  std::filesystem::path mFile;
  LogFn mLog;
  std::map<std::string, Value, std::less<>> mValues;
  bool mDirty = false;                                // memory differs from what is on disk
  std::optional<std::string> mOnDisk;                 // the file's bytes as last read or written; none if absent
  std::map<std::string, Value, std::less<>> mLoaded;  // the values as read at start
  std::string mRetyped, mRetypedFrom;  // a loaded key about to be saved as another type, and its old type
  bool mKeptAside = false;             // the loaded file already has its copy
  bool mSavingOff = false;
  bool mLocked = false;
  int mLockFd = -1;
};

}  // namespace engine
