// SafeFile: how the game writes into its data folder without tearing a file, following a link or
// blocking on a special file. Leans on POSIX open flags (O_EXCL, O_NOFOLLOW, O_NONBLOCK), fsync and rename.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What a failed write or read says, and whether the data reached the disk anyway.
struct FileResult {
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Replaces `file` with `data` so that a reader sees the old content or the new, never a mix: a temp
// file with a name no other writer uses (created with O_EXCL|O_NOFOLLOW), fsync, rename over the
// file, fsync of the folder. Folders up to the file are made. A failed write removes its temp file.
// A symbolic link, folder, FIFO or device where the file goes is refused, never written through.
// The folder's own fsync is best effort: the data is safe once the rename is done.
FileResult WriteFileAtomically(const std::filesystem::path& file, std::string_view data);

// Appends `line` (a '\n' is added) to `file`, made if missing, never through a link, never to
// anything but a regular file. `sync` also flushes it to disk (fsync) before returning.
FileResult AppendLine(const std::filesystem::path& file, std::string_view line, bool sync);

// Reads the whole of a regular file of at most `maxBytes`, refusing links and special files without
// blocking on them. A missing file sets `missing` and returns an empty error; other errors do not
// name the file (the caller does).
FileResult ReadRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& text,
                           bool& missing);

// The prefix of the temp files WriteFileAtomically makes for `file`: whatever a killed writer left
// starts with it, and the one writer of the file may remove them.
std::string TempPrefix(const std::filesystem::path& file);

}  // namespace engine
