// Gesture template files (XML) through the reader, the normalisation and both matchers.
// A file is either refused with a message naming it, or gives a finite 32-point cloud that the
// shipped matcher ranks exactly as the plain reference does.
#include <bit>
#include <cmath>
#include <vector>

#include "FuzzSupport.h"
#include "engine/gesture/Classifier.h"
#include "engine/gesture/ReferenceClassifier.h"
#include "engine/gesture/TemplateReader.h"

namespace {

using engine::gesture::Point;
using engine::gesture::Template;

// Two shapes every fuzzed cloud is ranked against: a stroke across and a corner.
std::vector<Template> Fixed() {
  const std::vector<Point> line = {{0, 0, 0}, {10, 0, 0}};
  const std::vector<Point> corner = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}};
  return {Template(line, "line"), Template(corner, "corner")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<Template> fixed = Fixed();
  std::string error;
  std::optional<Template> read = engine::gesture::ReadTemplate(fuzz::Text(data, size), error, "Fuzzed.xml");
  if (!read) {
    fuzz::ExpectNamed(error, "Fuzzed.xml: ");
    return 0;
  }
  for (const Point& p : read->GetPoints())
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) fuzz::Broken("a template point is not finite");

  std::vector<Template> all = fixed;
  all.push_back(*read);
  const engine::gesture::Match fast = engine::gesture::FindBestMatch(*read, all);
  const engine::gesture::Match plain = engine::gesture::FindBestMatchReference(*read, all);
  if (fast.Index != plain.Index ||
      std::bit_cast<std::uint32_t>(fast.Distance) != std::bit_cast<std::uint32_t>(plain.Distance))
    fuzz::Broken("the matcher and the reference disagree");
  const engine::gesture::Result named = engine::gesture::Classify(fixed[1], all);
  if (!(named.Score >= 0.0f && named.Score <= 1.0f)) fuzz::Broken("a score outside [0, 1]");
  return 0;
}
