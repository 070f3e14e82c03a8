// TemplateWriter: writes raw points and a name as a gesture template file the reader takes back.
// Plain text out, UTF-8 without byte-order mark, '\n' line ends, the same bytes whatever the locale.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/gesture/Point.h"

namespace engine::gesture {

/// The whole file: the XML declaration, `<Gesture Name = "...">`, one `<Stroke>` block per run of equal
/// StrokeID holding `<Point X = "x" Y = "y" T = "0" Pressure = "0" />` lines, then `</Gesture>`.
/// Coordinates use up to 7 significant digits ("%.7g"). The name is XML-escaped so it reads back unchanged
/// (the reader's '~' and '_' rules still apply). Leading points with StrokeID -1 are written outside any
/// stroke, which is how they read back.
std::string WriteTemplate(std::span<const Point> points, std::string_view name);

/// Creates or replaces `file` whole (temp file, fsync, rename; never through a link). On failure returns
/// false with `error` as "template file <file>: not saved: <why>", leaving nothing behind; never throws.
bool WriteTemplateFile(const std::filesystem::path& file, std::span<const Point> points, std::string_view name,
                       std::string& error);

}  // namespace engine::gesture
