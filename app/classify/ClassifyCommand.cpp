// Replays stroke files as touches on a real MenuGame in a one-screen scene, one point per
// 60 Hz frame, and classifies each finished trail with the templates the game loads.
#include "ClassifyCommand.h"

#include "StrokeReplay.h"
#include "scenes/DrawSurfaceScene.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/gesture/TemplateReader.h"
#include "game/drawing/GestureResult.h"

namespace app {

namespace {

// Hand-drawn strokes hold a few hundred points and run a few thousand pixels. A replay costs a
// frame per point and a dot per few pixels of path, so both are bounded: a file far past either
// is refused before it runs for long or fills the memory with dots (at the caps, about a second).
constexpr std::size_t kMaxStrokePoints = 10000;
constexpr double kMaxPathPixels = 1e6;

struct Settings {
  bool flipY = false;
  bool timed = false;  // feed points by their recorded times, not one a frame
  float scale = 1.0f;
  std::filesystem::path resources;   // holds Data/Old/; empty: the game's own
  std::filesystem::path playerData;  // a data folder whose strokes/ the store uses too; empty: none
  std::vector<std::string> files;
};

std::optional<Settings> Parse(const std::vector<std::string>& args) {
  Settings s;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--flip-y") {
      s.flipY = true;
    } else if (args[i] == "--timing") {
      s.timed = true;
    } else if (args[i] == "--resources" || args[i] == "--player-data") {
      std::error_code ec;
      if (i + 1 >= args.size() || !std::filesystem::is_directory(args[i + 1], ec)) {
        std::cerr << "sigilcast --classify: " << args[i] << " needs a folder"
                  << (i + 1 < args.size() ? ", not \"" + args[i + 1] + "\"" : std::string()) << '\n';
        return std::nullopt;
      }
      (args[i] == "--resources" ? s.resources : s.playerData) = args[i + 1];
      ++i;
    } else if (args[i] == "--scale") {
      float k = 0;
      std::size_t used = 0;
      try {
        if (i + 1 < args.size()) k = std::stof(args[i + 1], &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (i + 1 >= args.size() || used != args[i + 1].size() || !std::isfinite(k) || k <= 0) {
        std::cerr << "sigilcast --classify: --scale needs a positive number"
                  << (i + 1 < args.size() ? ", not \"" + args[i + 1] + "\"" : std::string()) << '\n';
        return std::nullopt;
      }
      s.scale = k;
      ++i;
    } else if (args[i].rfind("--", 0) == 0) {
      std::cerr << "sigilcast --classify: unknown option \"" << args[i]
                << "\" (--flip-y, --scale K, --timing, --resources DIR, --player-data DIR)\n";
      return std::nullopt;
    } else {
      s.files.push_back(args[i]);
    }
  }
  if (s.files.empty()) {
    std::cerr << "sigilcast --classify: no stroke files given\n";
    return std::nullopt;
  }
  return s;
}

// Screen pixels: flipped and scaled about the stroke's box centre, which goes to the screen's.
std::vector<engine::Vector2> ToScreen(const std::vector<engine::gesture::Point>& points, const Settings& s,
                                      engine::Vector2 screenCentre) {
  engine::Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const auto& p : points) {
    const engine::Vector2 v(p.X, s.flipY ? -p.Y : p.Y);
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  const engine::Vector2 centre = (lo + hi) * 0.5f;
  std::vector<engine::Vector2> out;
  out.reserve(points.size());
  for (const auto& p : points)
    out.push_back(screenCentre + (engine::Vector2(p.X, s.flipY ? -p.Y : p.Y) - centre) * s.scale);
  return out;
}

// "1234 px", "3e+32 px", or "endless length" past the double range.
std::string Pixels(double length) {
  if (!std::isfinite(length)) return "endless length";
  std::ostringstream out;
  if (length < 1e12)
    out << std::llround(length);
  else
    out << length;
  out << " px";
  return out.str();
}

// Screen pixels from the first point to the last, in doubles so a path past the float range
// reads as endless rather than wrapping.
double PathLength(const std::vector<engine::Vector2>& screen) {
  double length = 0;
  for (std::size_t i = 1; i < screen.size(); ++i)
    length += std::hypot(static_cast<double>(screen[i].x) - screen[i - 1].x,
                         static_cast<double>(screen[i].y) - screen[i - 1].y);
  return length;
}

}  // namespace

int RunClassify(const std::vector<std::string>& args) {
  const std::optional<Settings> settings = Parse(args);
  if (!settings) return 2;
  StrokeReplay replay(settings->resources, settings->playerData);
  if (!replay.Error().empty()) {
    std::cerr << "sigilcast --classify: " << replay.Error() << '\n';
    return 1;
  }
  for (const std::string& line : replay.SkippedTemplates()) std::cerr << line << '\n';
  return ClassifyFiles(replay, args);
}

int ClassifyFiles(StrokeReplay& replay, const std::vector<std::string>& args) {
  const std::optional<Settings> settings = Parse(args);
  if (!settings) return 2;
  const engine::Vector2 centre = replay.ScreenCentre();
  std::array<int, 6> counts{};
  bool unreadable = false;
  for (const std::string& file : settings->files) {
    std::string error;
    const std::optional<engine::gesture::TemplateData> data = engine::gesture::ParseTemplateFile(file, error);
    if (!data || data->Points.empty()) {
      std::cerr << (data ? file + ": no points" : error) << '\n';
      unreadable = true;
      continue;
    }
    if (data->Points.size() > kMaxStrokePoints) {
      std::cerr << file << ": " << data->Points.size() << " points; a stroke file holds at most " << kMaxStrokePoints
                << '\n';
      unreadable = true;
      continue;
    }
    const std::vector<engine::Vector2> screen = ToScreen(data->Points, *settings, centre);
    if (const double length = PathLength(screen); !(length <= kMaxPathPixels)) {
      std::cerr << file << ": a path of " << Pixels(length) << " on screen; a stroke runs at most "
                << Pixels(kMaxPathPixels) << '\n';
      unreadable = true;
      continue;
    }
    // One raw point per frame, as a 60 Hz touch screen delivers them, or at their recorded times.
    const bool timed = settings->timed && data->Times.size() == data->Points.size();
    const game::GestureResult result = replay.Replay(screen, timed ? &data->Times : nullptr);
    const game::eElementType element = game::ElementFor(result);
    ++counts[static_cast<int>(element)];
    std::printf("%s\t%s\t%.4f\t%s\n", file.c_str(), result.ClassName.c_str(), result.Score,
                std::string(engine::EnumNames<game::eElementType>::names[static_cast<int>(element)]).c_str());
  }
  for (std::size_t e = 0; e < counts.size(); ++e)
    std::printf("%s\t%d\n", std::string(engine::EnumNames<game::eElementType>::names[e]).c_str(), counts[e]);
  std::fflush(stdout);
  return unreadable ? 1 : 0;
}

}  // namespace app
