// Where recorded gesture templates go: "<data folder>/<name>-<file time>.xml", the name cut
// down to a safe file name first. Shared by the template store's Save and the test screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The name as a file name part: ordinary names come back unchanged; path separators, runs of
// dots, control characters and characters some file systems refuse become '_', and a name too
// long for a file name is cut. The file can never land outside its folder.
std::string SafeTemplateName(std::string_view name);

// Now as a file time: 100 ns intervals since 1601-01-01 00:00 UTC.
std::int64_t FileTimeNow();

// "{0}/{1}-{2}.xml" with the folder, the safe name and the file time in decimal.
std::string TemplateFilePath(std::string_view folder, std::string_view name, std::int64_t fileTime);

}  // namespace game
