// Parsing of the command line; every option is listed in UsageText.
#include "Options.h"

#include <charconv>

namespace app {

namespace {
bool ParseU64(const std::string& s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// "540x960": both sides whole numbers from 64 to 16384.
bool ParseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a, b;
  if (!ParseU64(s.substr(0, x), a) || !ParseU64(s.substr(x + 1), b)) return false;
  if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a), h = static_cast<int>(b);
  return true;
}
}  // namespace

std::string UsageText() {
  return "usage: sigilcast [options]\n"
         "  --headless         run without a window\n"
         "  --scene NAME       scene to load from assets/scenes (default: the game, Main)\n"
         "  --frames N         run N frames, then stop (headless: of 1/60 s, default 600;\n"
         "                     in a window: until it is closed)\n"
         "  --seed S           seed of the game's random numbers (default 1)\n"
         "  --data-dir DIR     folder for saved progress and recorded files\n"
         "  --assets DIR       folder with scenes/, prefabs/ and Resources/\n"
         "  --log              print the game's debug log as it is written\n"
         "  --autoplay         headless: the bot plays the game's scene (Main) from the\n"
         "                     saved level, one line per run and a summary; with\n"
         "                     --screenshot or --bench-frames it plays in the window\n"
         "  --lose             the bot taps through the menus and never draws (as --autoplay)\n"
         "  --skill perfect|casual  bot games: the perfect bot (default), or a casual player\n"
         "                     who reacts late, slips about one stroke in ten and draws at a\n"
         "                     real hand's size and pace\n"
         "  --level N          play from level N (0-based): N is written into the saved game\n"
         "                     before the scene loads, as level select does, and stays there\n"
         "  --runs K           bot games: play K runs (default 1; with --soak 1000)\n"
         "  --coverage         bot games: count the frames of play in which the enemy fought\n"
         "                     is over a quarter hidden by opaque UI or the player's own cast\n"
         "  --soak             headless: the bot plays --runs runs through the catalogue with\n"
         "                     losses, restarts and level-select reloads mixed in by --seed;\n"
         "                     after each run it samples live objects, timed sequences, physics\n"
         "                     bodies and memory, and checks the run's level events; a line\n"
         "                     every 50 runs and a report; exits 4 when the heap in use ends\n"
         "                     more than 5% above its figure after run 50, when a level is set\n"
         "                     up with more live than at its first visit, or on missing events;\n"
         "                     without --data-dir it plays in a fresh temporary folder, never\n"
         "                     on the saved game\n"
         "  --fullscreen       window: fill the screen\n"
         "  --size WxH         window: size in screen units (default 540x960)\n"
         "  --screenshot FILE  window: draw --frames frames (default 60) of 1/60 s and write\n"
         "                     the last one to FILE as a PNG\n"
         "  --stroke FILE@FRAME  with --screenshot: draw the stroke in FILE (a template\n"
         "                     file) on the draw area from frame FRAME, fitted to the area,\n"
         "                     as a finger would; may be given again for more strokes\n"
         "  --stroke-flip-y    the stroke files' y grows downwards (screen coordinates)\n"
         "  --bench-frames N   window: draw N frames of 1/60 s as fast as possible and print\n"
         "                     frame, simulation and drawing times, the process's CPU time per\n"
         "                     frame (every thread) and the time to the first frame\n"
         "  --gesture-lab      window: the gesture test screen; draw with the mouse, T\n"
         "                     recognises, S saves the drawing as NAME-TIME.xml in the\n"
         "                     data folder (NAME typed into the \"Add as\" field)\n"
         "  --record NAME      window: play the game's scene while every stroke on the\n"
         "                     draw area is saved as a template NAME-TIME.xml in the data\n"
         "                     folder (strokes then cast nothing)\n"
         "  --classify FILE... [--flip-y] [--scale K] [--timing] [--resources DIR]\n"
         "             [--player-data DIR]\n"
         "                     replay stroke files through the draw surface and print what\n"
         "                     each one casts (no window); --timing feeds the points at their\n"
         "                     recorded times, --resources reads another template set,\n"
         "                     --player-data adds that data folder's kept strokes\n"
         "  --help             this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool runsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--log") o.log = true;
    else if (a == "--scene") {
      auto v = value("a scene name");
      if (!v) return std::nullopt;
      o.scene = *v;
      o.sceneGiven = true;
    } else if (a == "--frames") {
      auto v = value("a number of frames");
      std::uint64_t n;
      if (!v) return std::nullopt;
      if (!ParseU64(*v, n)) {
        error = "--frames takes a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      if (!ParseU64(*v, o.seed)) {
        error = "--seed takes a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--data-dir") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      // Saves into a file that is in the way fail without a word on the terminal: say it now.
      std::error_code ec;
      if (std::filesystem::exists(*v, ec) && !std::filesystem::is_directory(*v, ec)) {
        error = "--data-dir takes a folder; \"" + *v + "\" is a file";
        return std::nullopt;
      }
      o.dataDir = *v;
    } else if (a == "--assets") {
      auto v = value("a folder");
      if (!v) return std::nullopt;
      o.assetsDir = *v;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--lose") {
      o.lose = true;
    } else if (a == "--skill") {
      auto v = value("perfect or casual");
      if (!v) return std::nullopt;
      if (*v != "perfect" && *v != "casual") {
        error = "--skill takes perfect or casual, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.casual = *v == "casual";
    } else if (a == "--level") {
      auto v = value("a level number");
      std::uint64_t n;
      if (!v) return std::nullopt;
      if (!ParseU64(*v, n) || n > 1000000) {
        error = "--level takes a whole number from 0 to 1000000, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.level = static_cast<int>(n);
    } else if (a == "--coverage") {
      o.coverage = true;
    } else if (a == "--runs") {
      auto v = value("a number of runs");
      if (!v) return std::nullopt;
      if (!ParseU64(*v, o.runs) || o.runs == 0 || o.runs > 1000000) {
        error = "--runs takes a whole number from 1 to 1000000, not \"" + *v + "\"";
        return std::nullopt;
      }
      runsGiven = true;
    } else if (a == "--soak") {
      o.soak = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--size") {
      auto v = value("a size like 540x960");
      if (!v) return std::nullopt;
      if (!ParseSize(*v, o.width, o.height)) {
        error = "--size takes WIDTHxHEIGHT with sides from 64 to 16384, not \"" + *v + "\"";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      auto v = value("a file name");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--stroke") {
      auto v = value("FILE@FRAME");
      if (!v) return std::nullopt;
      const std::size_t at = v->rfind('@');
      std::uint64_t frame = 0;
      if (at == std::string::npos || at == 0 || !ParseU64(v->substr(at + 1), frame)) {
        error = "--stroke takes a stroke file and the frame to draw it from, like fire.xml@300, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.strokes.push_back({v->substr(0, at), frame});
    } else if (a == "--stroke-flip-y") {
      o.strokesFlipY = true;
    } else if (a == "--bench-frames") {
      auto v = value("a number of frames");
      std::uint64_t n;
      if (!v) return std::nullopt;
      if (!ParseU64(*v, n) || n == 0) {
        error = "--bench-frames takes a whole number above 0, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.benchFrames = n;
    } else if (a == "--gesture-lab") {
      o.gestureLab = true;
    } else if (a == "--record") {
      auto v = value("a template name");
      if (!v) return std::nullopt;
      if (v->empty() || v->find_first_of("/\\") != std::string::npos || v->front() == '-') {
        error = "--record takes a template name (no slashes, not starting with -), not \"" + *v + "\"";
        return std::nullopt;
      }
      o.record = *v;
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  if (o.headless && (!o.screenshot.empty() || o.benchFrames)) {
    error = std::string(o.benchFrames ? "--bench-frames" : "--screenshot") + " needs the window, not --headless";
    return std::nullopt;
  }
  if (o.autoplay && o.lose) {
    error = "--autoplay and --lose do not go together";
    return std::nullopt;
  }
  if (o.soak) {
    if (o.lose || o.frames || !o.screenshot.empty() || o.benchFrames) {
      error = "--soak plays headless by its own schedule, without --lose, --frames, --screenshot or --bench-frames";
      return std::nullopt;
    }
    if (!runsGiven) o.runs = 1000;
    o.autoplay = true;
  }
  if ((!o.strokes.empty() || o.strokesFlipY) && o.screenshot.empty()) {
    error = "--stroke draws at a frame of a --screenshot run; give --screenshot";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && o.benchFrames) {
    error = "--screenshot and --bench-frames do not go together";
    return std::nullopt;
  }
  if (o.gestureLab || !o.record.empty()) {
    const char* tool = o.gestureLab ? "--gesture-lab" : "--record";
    if (o.gestureLab && !o.record.empty()) {
      error = "--gesture-lab and --record do not go together";
      return std::nullopt;
    }
    if (o.headless || o.autoplay || o.lose) {
      error = std::string(tool) + " needs the window, not --headless, --autoplay, --lose or --soak";
      return std::nullopt;
    }
    if (o.gestureLab && o.sceneGiven) {
      error = "--gesture-lab opens its own scene, without --scene";
      return std::nullopt;
    }
  }
  if (!o.sceneGiven) o.scene = GameSceneName(AssetsFolder(o));
  return o;
}

std::string GameSceneName(const std::filesystem::path& assetsDir) {
  std::error_code ec;
  return std::filesystem::exists(assetsDir / "scenes" / "Main.json", ec) ? "Main" : "BotDemo";
}

std::filesystem::path AssetsFolder(const Options& o) {
  return o.assetsDir.empty() ? std::filesystem::path(SIGIL_SOURCE_DIR) / "assets" : o.assetsDir;
}

Options AsBotGame(Options o) {
  o.headless = true;
  if (!o.lose) o.autoplay = true;
  if (!o.sceneGiven) o.scene = GameSceneName(AssetsFolder(o));
  return o;
}

}  // namespace app
