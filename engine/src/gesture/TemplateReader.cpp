// TemplateReader: pugixml parse, then one walk over element starts in document order.
// Coordinates are read without the C library's locale, so a file reads the same whatever the process locale.
#include "engine/gesture/TemplateReader.h"
#include "engine/services/FileText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include "engine/core/NumberText.h"

namespace engine::gesture {
namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Recorded coordinates and times are short decimals ("-10.02", "0"). Their digits as a whole number
// and the power of ten are both exact in T when small enough, and one IEEE division of exact values
// rounds correctly: the very number the library's parser gives, without its cost (the browser
// build's strtof works in software long doubles). False, `value` untouched, for any other text,
// which the library then reads.
template <typename T>
bool ParseShortDecimal(std::string_view text, T& value) {
  // Whole numbers below 2^24 (float) or 2^53 (double), and the powers of ten these types hold exactly.
  constexpr std::uint64_t kDigitsBelow = std::is_same_v<T, float> ? (1ull << 24) : (1ull << 53);
  constexpr int kMaxPower = std::is_same_v<T, float> ? 10 : 22;
  constexpr T kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  std::uint64_t digits = 0;
  int whole = 0, fraction = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++whole)
    if ((digits = digits * 10 + static_cast<unsigned>(text[i] - '0')) >= kDigitsBelow) return false;
  if (whole == 0) return false;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++fraction)
      if ((digits = digits * 10 + static_cast<unsigned>(text[i] - '0')) >= kDigitsBelow) return false;
    if (fraction == 0) return false;
  }
  if (i != text.size() || fraction > kMaxPower) return false;
  const T magnitude = static_cast<T>(digits) / kPowers[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

template <typename T>
bool ReadNumber(std::string_view text, T& value) {
  return ParseShortDecimal(text, value) || engine::ParseNumber(text, value);
}

std::optional<float> ParseCoordinate(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  float value = 0.0f;
  if (!ReadNumber(text, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string TemplateName(std::string name) {
  if (const auto tilde = name.rfind('~'); tilde != std::string::npos) name.resize(tilde);
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

class TemplateWalker : public pugi::xml_tree_walker {
 public:
  TemplateWalker(std::string_view source, std::string& error) : mSource(source), mError(error) {}

  TemplateData Data;

  bool for_each(pugi::xml_node& node) override {
    if (node.type() != pugi::node_element) return true;
    const char* element = node.name();
    if (std::strcmp(element, "Gesture") == 0) return OnGesture(node);
    if (std::strcmp(element, "Stroke") == 0)
      ++mStrokeID;
    else if (std::strcmp(element, "Point") == 0)
      return OnPoint(node);
    return true;
  }

 private:
  bool OnGesture(const pugi::xml_node& node) {
    const pugi::xml_attribute name = node.attribute("Name");
    if (!name) return Fail("<Gesture> has no \"Name\" attribute");
    Data.Name = TemplateName(name.value());
    return true;
  }

  bool OnPoint(const pugi::xml_node& node) {
    Point p{0.0f, 0.0f, mStrokeID};
    if (!ReadCoordinate(node, "X", p.X) || !ReadCoordinate(node, "Y", p.Y)) return false;
    Data.Points.push_back(p);
    // Times are only for replaying a recording at its own pace: one missing or unreadable drops them all.
    double t = 0.0;
    if (mTimed && ReadNumber(std::string_view(node.attribute("T").value()), t) && std::isfinite(t))
      Data.Times.push_back(t);
    else
      mTimed = false, Data.Times.clear();
    return true;
  }

  bool ReadCoordinate(const pugi::xml_node& node, const char* field, float& out) {
    // Named only when something is wrong: thousands of points are read at start-up.
    const auto where = [&] {
      return "<Point> " + std::to_string(Data.Points.size() + 1) + " (byte " + std::to_string(node.offset_debug()) +
             ")";
    };
    const pugi::xml_attribute attr = node.attribute(field);
    if (!attr) return Fail(where() + " has no \"" + field + "\" attribute");
    const std::optional<float> value = ParseCoordinate(attr.value());
    if (!value) return Fail(where() + " has " + field + " = \"" + attr.value() + "\", which is not a number");
    out = *value;
    return true;
  }

  bool Fail(const std::string& what) {
    mError = std::string(mSource) + ": " + what;
    return false;
  }

  std::string_view mSource;
  std::string& mError;
  int mStrokeID = -1;
  bool mTimed = true;
};

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error) {
  bool opened = false;
  auto text = ReadFileText(file, opened);
  if (!text) {
    switch (WhyUnread(file, opened)) {
      case UnreadFile::Folder:
        error = file.string() + ": a folder, not a template file";
        break;
      case UnreadFile::Missing:
        error = file.string() + ": cannot open the template file";
        break;
      case UnreadFile::Unreadable:
        error = file.string() + ": cannot read the template file";
        break;
    }
  }
  return text;
}

// A template with a shape, or a refusal naming the source.
std::optional<Template> Shaped(std::optional<TemplateData> data, std::string& error, std::string_view source) {
  if (!data) return std::nullopt;
  if (data->Points.empty()) {
    error = std::string(source) + ": no <Point> in it, so no shape";
    return std::nullopt;
  }
  Template t(data->Points, std::move(data->Name));
  if (t.IsDegenerate()) {
    error = std::string(source) + ": every <Point> is at one place, so no shape";
    return std::nullopt;
  }
  return t;
}

}  // namespace

std::optional<TemplateData> ParseTemplate(std::string_view xmlText, std::string& error, std::string_view source) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xmlText.data(), xmlText.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string(source) + ": not well-formed XML (" + parsed.description() + " at byte " +
            std::to_string(parsed.offset) + ")";
    return std::nullopt;
  }
  // pugixml lets several top-level elements through; XML allows exactly one.
  const auto roots =
      std::count_if(doc.begin(), doc.end(), [](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
  if (roots != 1) {
    error = std::string(source) + ": not well-formed XML (" + std::to_string(roots) + " top-level elements)";
    return std::nullopt;
  }
  TemplateWalker walker(source, error);
  if (!doc.traverse(walker)) return std::nullopt;
  return std::move(walker.Data);
}

std::optional<TemplateData> ParseTemplateFile(const std::filesystem::path& file, std::string& error) {
  const std::optional<std::string> text = ReadWholeFile(file, error);
  if (!text) return std::nullopt;
  return ParseTemplate(*text, error, file.string());
}

std::optional<Template> ReadTemplate(std::string_view xmlText, std::string& error, std::string_view source) {
  return Shaped(ParseTemplate(xmlText, error, source), error, source);
}

std::optional<Template> ReadTemplateFile(const std::filesystem::path& file, std::string& error) {
  return Shaped(ParseTemplateFile(file, error), error, file.string());
}

}  // namespace engine::gesture
