// A whole file read into a string, through C's stdio in large blocks: a character at a time shows
// at start-up on a slow phone (every scene, template and controller is read so), and the browser
// build carries no C++ streams at all, whose code and locale tables cost the page's download.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The bytes of `file`, or nothing when it cannot be opened (`opened` is then false) or a read
// fails part way (a folder opens but does not read).
std::optional<std::string> ReadFileText(const std::filesystem::path& file, bool& opened);

// Why ReadFileText gave nothing, for the message. Asked only after a read failed: in the browser
// every look at the file system is a walk through its folders in script, and a start reads dozens
// of files.
enum class UnreadFile { Missing, Folder, Unreadable };
UnreadFile WhyUnread(const std::filesystem::path& file, bool opened);

}  // namespace engine
