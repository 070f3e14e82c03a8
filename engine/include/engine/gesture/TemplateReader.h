// TemplateReader: reads gesture template files (XML; Gesture, Stroke and Point elements) into points.
// Leans on pugixml; refuses broken files with a message naming the file and the field, never throws.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gesture/Point.h"
#include "engine/gesture/Template.h"

namespace engine::gesture {

/// A template file's content as stored: the name after the file-name rules, and the raw points.
struct TemplateData {
  std::string Name;
  std::vector<Point> Points;
  /// The "T" attribute of each point (ms as recorded), or empty when any point lacks a readable one.
  std::vector<double> Times;
};

/// Walks the element starts in document order. "Gesture" sets the name from its "Name" attribute (cut at
/// the last '~', then every '_' becomes a space; a later Gesture overwrites; none leaves it empty).
/// "Stroke" raises the stroke id, which starts at -1. "Point" appends (X, Y, current stroke id). Everything
/// else is ignored; a UTF-8 byte-order mark is accepted.
/// Refused, with `error` set and nullopt returned: text that is not well-formed XML, a Gesture without
/// "Name", a Point whose X or Y is missing or not a finite decimal number. `source` names the text in
/// messages (a file path, an asset name).
std::optional<TemplateData> ParseTemplate(std::string_view xmlText, std::string& error,
                                          std::string_view source = "template text");
std::optional<TemplateData> ParseTemplateFile(const std::filesystem::path& file, std::string& error);

/// As above, then normalised into a Template. Also refused: a file without points, or whose points
/// all lie at one place: it has no shape, and in a template set it would only take matches.
std::optional<Template> ReadTemplate(std::string_view xmlText, std::string& error,
                                     std::string_view source = "template text");
std::optional<Template> ReadTemplateFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine::gesture
