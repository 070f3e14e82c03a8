// HumanStrokes: the recorded unistroke set (five writers, three speeds, 16 shapes) for tests and benches.
// Leans on the template reader, since those recordings are template files; y is flipped to grow upwards.
// The set lives beside the checkout, in ../shared/gestures: tests that need it skip where it is not.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/gesture/TemplateReader.h"

namespace gesturetest {

struct HumanStroke {
  std::string Writer;  // "s01" ... "s05"
  std::string Speed;   // "fast", "medium", "slow"
  std::string Shape;   // file name without its sample number, e.g. "left_sq_bracket"
  std::vector<engine::gesture::Point> Points;
};

inline std::filesystem::path HumanStrokeDir() {
  return std::filesystem::path(SIGIL_SHARED_DIR) / "gestures" / "unistroke-dev";
}

// Why the recorded strokes cannot be read here, or "" when they can.
inline std::string NoHumanStrokes() {
  std::error_code ec;
  if (std::filesystem::is_directory(HumanStrokeDir(), ec)) return "";
  return "needs the writers' recorded strokes in " + HumanStrokeDir().lexically_normal().string() +
         " (../shared/gestures beside the checkout), which is not there";
}

// Skips the running test, saying why, where the recorded strokes are missing.
#define SKIP_WITHOUT_HUMAN_STROKES() \
  if (const std::string whyNot = ::gesturetest::NoHumanStrokes(); !whyNot.empty()) GTEST_SKIP() << whyNot

inline HumanStroke LoadHumanStroke(const std::filesystem::path& file) {
  std::string error;
  auto data = engine::gesture::ParseTemplateFile(file, error);
  if (!data) throw std::runtime_error(error);
  HumanStroke stroke;
  stroke.Speed = file.parent_path().filename().string();
  stroke.Writer = file.parent_path().parent_path().filename().string();
  stroke.Shape = file.stem().string();
  while (!stroke.Shape.empty() && std::isdigit(static_cast<unsigned char>(stroke.Shape.back()))) {
    stroke.Shape.pop_back();
  }
  stroke.Points = std::move(data->Points);
  for (auto& p : stroke.Points) p.Y = -p.Y;
  return stroke;
}

/// Every recording in a fixed order (writer, speed, file name), read once per program. Throws if a file
/// does not read, so a broken data set fails loudly instead of shrinking the test.
inline const std::vector<HumanStroke>& HumanStrokes() {
  static const std::vector<HumanStroke> strokes = [] {
    if (const std::string whyNot = NoHumanStrokes(); !whyNot.empty()) throw std::runtime_error(whyNot);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HumanStrokeDir())) {
      if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<HumanStroke> all;
    for (const auto& file : files) all.push_back(LoadHumanStroke(file));
    return all;
  }();
  return strokes;
}

}  // namespace gesturetest
