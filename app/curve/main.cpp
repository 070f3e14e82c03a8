// sigil_curve: plays every level with the casual bot over several seeds, prints the curve and
// draws it. Leans on the headless runner's curve and the plot.
#include <cstdio>
#include <iostream>
#include <string>

#include "CurvePlot.h"
#include "headless/CurveRunner.h"

namespace {

// Runs the bot over a range of levels and reports the result as a table on stdout and, unless the
// plot path is empty, as a PNG. main fills the run's options from the arguments, hands them to
// PlayCurve, then passes the returned levels to FormatCurve and WriteCurvePlot. Bad arguments end
// in Usage and exit code 2, a failed run or plot in 1.
int Usage() {
  std::cerr << "usage: sigil_curve [--seeds N] [--levels A-B] [--skill casual|perfect] [--plot FILE] [--assets DIR]\n"
               "  plays each level (shown numbers, default 1-30) once per seed 1..N (default 20) from a\n"
               "  fresh saved game, prints win rate, mean time, casts and losses by cause per level,\n"
               "  and writes the plot (default docs/pictures/curve.png)\n";
  return 2;
}

bool Number(const std::string& s, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(s, &used);
    // The whole string must be a number above zero: "12x" stops after two characters and fails,
    // while empty or overflowing text makes stoi throw. out may already be changed on failure.
    return used == s.size() && out > 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  app::Options base;
  base.scene = "Main";
  base.sceneGiven = true;
  app::CurveOptions curve;
  std::string plot = std::string(SIGIL_SOURCE_DIR) + "/docs/pictures/curve.png";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last without its value matches no branch below and ends in Usage.
    const bool hasValue = i + 1 < argc;
    if (a == "--seeds" && hasValue) {
      if (!Number(argv[++i], curve.seeds)) return Usage();
    } else if (a == "--levels" && hasValue) {
      const std::string v = argv[++i];
      // "3-7" sets both ends, "5" plays that level alone, and "-5" fails because the part before
      // the dash is empty.
      const auto dash = v.find('-');
      if (dash == std::string::npos) {
        if (!Number(v, curve.firstLevel)) return Usage();
        curve.lastLevel = curve.firstLevel;
      } else if (!Number(v.substr(0, dash), curve.firstLevel) || !Number(v.substr(dash + 1), curve.lastLevel) ||
                 curve.lastLevel < curve.firstLevel) {
        return Usage();
      }
    } else if (a == "--skill" && hasValue) {
      const std::string v = argv[++i];
      if (v != "casual" && v != "perfect") return Usage();
      curve.casual = v == "casual";
    } else if (a == "--plot" && hasValue) {
      plot = argv[++i];
    } else if (a == "--assets" && hasValue) {
      base.assetsDir = argv[++i];
    } else {
      return Usage();
    }
  }
  try {
    const auto levels = app::PlayCurve(base, curve, [&](const app::LevelCurve& l) {
      // Progress goes to stderr, rewriting one terminal line, so redirected stdout holds only the
      // results.
      std::fprintf(stderr, "\rlevel %d: %d of %d runs\033[K", l.shownLevel, l.runs, curve.seeds);
    });
    std::fprintf(stderr, "\r\033[K");
    std::printf("%s", app::FormatCurve(levels).c_str());
    std::string error;
    // The table is already printed by now, so a plot that cannot be written does not lose it.
    if (!plot.empty() && !app::WriteCurvePlot(levels, plot, error)) {
      std::cerr << "sigil_curve: " << error << '\n';
      return 1;
    }
    if (!plot.empty()) std::printf("plot: %s\n", plot.c_str());
  } catch (const std::exception& e) {
    std::cerr << "sigil_curve: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
