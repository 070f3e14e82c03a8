// TemplateWriter: the template file, line by line, with locale-free numbers.
// The name is escaped so that whatever the player typed reads back as the same text.
#include "engine/gesture/TemplateWriter.h"

#include <charconv>

#include "engine/core/NumberText.h"
#include "engine/services/SafeFile.h"

namespace engine::gesture {
namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      // A parser folds raw line breaks and tabs in attributes into spaces; references survive.
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
}

void AppendNumber(std::string& out, float value) { out += GeneralText(value, 7); }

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
  // Written like the saved game: a torn or empty template never takes the place of a good one,
  // and a full disk or a read-only folder says why. A fresh install's folder is made here.
  const FileResult result = WriteFileAtomically(file, WriteTemplate(points, name));
  if (result.ok()) return true;
  error = "template file " + file.string() + ": not saved: " + result.error;
  return false;
}

}  // namespace engine::gesture
