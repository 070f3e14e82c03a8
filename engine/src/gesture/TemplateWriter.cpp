// TemplateWriter: the template file, line by line, with locale-free numbers.
// The name is escaped so that whatever the player typed reads back as the same text.
#include "engine/gesture/TemplateWriter.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include "engine/core/NumberText.h"

namespace engine::gesture {
namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      // A parser folds raw line breaks and tabs in attributes into spaces; references survive.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
}

void AppendNumber(std::string& out, float value) {
  out += GeneralText(value, 7);
}

}  // namespace

std::string WriteTemplate(std::span<const Point> points, std::string_view name) {
  std::string out;
  out.reserve(96 + name.size() + points.size() * 64);
  out += "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";
  out += "<Gesture Name = \"";
  AppendEscaped(out, name);
  out += "\">\n";
  int strokeID = -1;  // what a point read outside any <Stroke> gets
  bool strokeOpen = false;
  for (const Point& p : points) {
    if (p.StrokeID != strokeID) {
      if (strokeOpen) out += "\t</Stroke>\n";
      out += "\t<Stroke>\n";
      strokeOpen = true;
      strokeID = p.StrokeID;
    }
    out += "\t\t<Point X = \"";
    AppendNumber(out, p.X);
    out += "\" Y = \"";
    AppendNumber(out, p.Y);
    out += "\" T = \"0\" Pressure = \"0\" />\n";
  }
  if (strokeOpen) out += "\t</Stroke>\n";
  out += "</Gesture>\n";
  return out;
}

bool WriteTemplateFile(const std::filesystem::path& file, std::span<const Point> points, std::string_view name,
                       std::string& error) {
  const std::string text = WriteTemplate(points, name);
  // A fresh install has no data folder yet; the first saved template makes it.
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = file.string() + ": cannot create the template file (" + std::strerror(errno) + ")";
    return false;
  }
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) {
    error = file.string() + ": writing the template file failed";
    return false;
  }
  return true;
}

}  // namespace engine::gesture
