// The command line as one table: each option's name, value, target and help, read by the parser
// and the usage text alike. Rules between options are checked after the table's own checks.
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace app {

namespace {
// The whole string must be decimal digits: an empty string, a sign, a space or a number past 64
// bits is refused. For "12x" the parse stops at the x, so p is not the end and the result is
// false, though `out` already holds 12; read `out` only after true.
bool ParseU64(const std::string& s, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// "540x960": both sides whole numbers from 64 to 16384.
bool ReadSize(const std::string& s, Options& o) {
  // Splitting at the first x leaves "960x2" as the second half of "540x960x2", and ParseU64
  // refuses that.
  const auto x = s.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a, b;
  if (!ParseU64(s.substr(0, x), a) || !ParseU64(s.substr(x + 1), b)) return false;
  if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
  // Both sides are written together after every check, so a refused size leaves the old one whole;
  // 16384 fits an int.
  o.width = static_cast<int>(a), o.height = static_cast<int>(b);
  return true;
}

bool ReadSkill(const std::string& s, Options& o) {
  if (s != "perfect" && s != "casual") return false;
  // Assigned both ways, so a later --skill perfect undoes an earlier --skill casual.
  o.casual = s == "casual";
  return true;
}

// "fire.xml@300": the frame is after the last '@', so a path may hold one too.
bool ReadStroke(const std::string& s, Options& o) {
  const std::size_t at = s.rfind('@');
  std::uint64_t frame = 0;
  // npos has to be ruled out first: npos + 1 wraps to 0, and a plain "300" would then parse as a
  // frame with no file. An '@' at position 0 means the file name is missing.
  if (at == std::string::npos || at == 0 || !ParseU64(s.substr(at + 1), frame)) return false;
  // Appends where other options overwrite, which is what lets --stroke be repeated; the strokes
  // stay in command-line order.
  o.strokes.push_back({s.substr(0, at), frame});
  return true;
}

// Saves into a file that is in the way fail without a word on the terminal: say it now.
bool NotAFile(const std::string& s) {
  std::error_code ec;
  // A path that does not exist yet passes; only something present that is not a folder is refused.
  // The error_code forms keep a failed lookup from throwing.
  return !(std::filesystem::exists(s, ec) && !std::filesystem::is_directory(s, ec));
}

// A template name becomes part of a file name in the data folder.
bool TemplateName(const std::string& s) {
  // The empty test comes first because front() needs a character. Refusing a leading '-' also
  // catches a forgotten name: in "--record --log" the parser hands over "--log" as the value.
  return !s.empty() && s.find_first_of("/\\") == std::string::npos && s.front() != '-';
}

using namespace option;
// Upper bound of --level and --runs. It fits an int, which the cast in Apply relies on for
// --level.
constexpr std::uint64_t kMillion = 1000000;

// Some names are spelled again elsewhere: ParseOptions looks up "--scene" and "--runs" by name,
// and CheckTogether writes several into its refusals. A renamed row has to be changed there too.
constexpr OptionSpec kOptions[] = {
    {"--headless", "", "", "", Switch{&Options::headless}, "run without a window"},
    {"--scene", "", "NAME", "a scene name", Text{&Options::scene, nullptr, {}},
     "scene to load from assets/scenes (default: the game, Main)"},
    {"--frames", "", "N", "a number of frames", Number{&Options::frames},
     "run N frames, then stop (headless: of 1/60 s, default 600; in a window: until it is closed)"},
    {"--seed", "", "S", "a number", Number{&Options::seed}, "seed of the game's random numbers (default 1)"},
    {"--data-dir", "", "DIR", "a folder", Text{&Options::dataDir, NotAFile, "takes a folder; \"{}\" is a file"},
     "folder for saved progress and recorded files"},
    {"--assets", "", "DIR", "a folder", Text{&Options::assetsDir, nullptr, {}},
     "folder with scenes/, prefabs/ and Resources/"},
    {"--log", "", "", "", Switch{&Options::log}, "print the game's debug log as it is written"},
    {"--autoplay", "", "", "", Switch{&Options::autoplay},
     "headless: the bot plays the game's scene (Main) from the saved level, one line per run and a summary; "
     "with --screenshot or --bench-frames it plays in the window"},
    {"--lose", "", "", "", Switch{&Options::lose}, "the bot taps through the menus and never draws (as --autoplay)"},
    {"--skill", "", "perfect|casual", "perfect or casual", Read{ReadSkill, "takes perfect or casual, not \"{}\""},
     "bot games: the perfect bot (default), or a casual player who reacts late, slips about one stroke in ten "
     "and draws at a real hand's size and pace"},
    {"--level", "", "N", "a level number", Number{&Options::level, 0, kMillion},
     "play from level N (0-based): N is written into the saved game before the scene loads, as level select "
     "does, and stays there"},
    {"--runs", "", "K", "a number of runs", Number{&Options::runs, 1, kMillion},
     "bot games: play K runs (default 1; with --soak 1000)"},
    {"--coverage", "", "", "", Switch{&Options::coverage},
     "bot games: count the frames of play in which the enemy fought is over a quarter hidden by opaque UI or "
     "the player's own cast"},
    {"--soak", "", "", "", Switch{&Options::soak},
     "headless: the bot plays --runs runs through the catalogue with losses, restarts and level-select reloads "
     "mixed in by --seed; after each run it samples live objects, timed sequences, physics bodies and memory, "
     "and checks the run's level events; a line every 50 runs and a report; exits 4 when the heap in use ends "
     "more than 5% above its figure after run 50, when a level is set up with more live than at its first "
     "visit, or on missing events; without --data-dir it plays in a fresh temporary folder, never on the "
     "saved game"},
    {"--fullscreen", "", "", "", Switch{&Options::fullscreen}, "window: fill the screen"},
    {"--size", "", "WxH", "a size like 540x960",
     Read{ReadSize, "takes WIDTHxHEIGHT with sides from 64 to 16384, not \"{}\""},
     "window: size in screen units (default 540x960)"},
    {"--screenshot", "", "FILE", "a file name", Text{&Options::screenshot, nullptr, {}},
     "window: draw --frames frames (default 60) of 1/60 s and write the last one to FILE as a PNG"},
    {"--stroke", "", "FILE@FRAME", "FILE@FRAME",
     Read{ReadStroke, "takes a stroke file and the frame to draw it from, like fire.xml@300, not \"{}\""},
     "with --screenshot: draw the stroke in FILE (a template file) on the draw area from frame FRAME, fitted "
     "to the area, as a finger would; may be given again for more strokes"},
    {"--stroke-flip-y", "", "", "", Switch{&Options::strokesFlipY},
     "the stroke files' y grows downwards (screen coordinates)"},
    {"--bench-frames", "", "N", "a number of frames", Number{&Options::benchFrames, 1},
     "window: draw N frames of 1/60 s as fast as possible and print frame, simulation and drawing times, the "
     "process's CPU time per frame (every thread) and the time to the first frame"},
    {"--gesture-lab", "", "", "", Switch{&Options::gestureLab},
     "window: the gesture test screen; draw with the mouse, T recognises, S saves the drawing as NAME-TIME.xml "
     "in the data folder (NAME typed into the \"Add as\" field)"},
    {"--record", "", "NAME", "a template name",
     Text{&Options::record, TemplateName, "takes a template name (no slashes, not starting with -), not \"{}\""},
     "window: play the game's scene while every stroke on the draw area is saved as a template NAME-TIME.xml "
     "in the data folder (strokes then cast nothing)"},
    {"--classify", "", "FILE... [--flip-y] [--scale K] [--timing] [--resources DIR] [--player-data DIR]", "",
     Rest{&Options::classifyArgs, Mode::Classify},
     "replay stroke files through the draw surface and print what each one casts (no window); --timing feeds "
     "the points at their recorded times, --resources reads another template set, --player-data adds that "
     "data folder's kept strokes"},
    {"--help", "-h", "", "", Switch{&Options::help}, "this text"},
};

std::string Refusal(std::string_view name, std::string_view refusal, const std::string& value) {
  std::string text(refusal);
  // Only the first "{}" is replaced, and the value is not searched again, so braces typed by the
  // user come out as typed.
  if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
  return std::string(name) + " " + text;
}

std::string NumberRefusal(const Number& n, std::string_view name, const std::string& value) {
  std::string range;
  // The largest 64-bit value stands for "no upper limit". So --runs 0 is told "from 1 to 1000000",
  // --bench-frames 0 "above 0", and --seed x gets no range at all. The test on min also keeps min
  // - 1 from wrapping.
  if (n.max != std::numeric_limits<std::uint64_t>::max())
    range = " from " + std::to_string(n.min) + " to " + std::to_string(n.max);
  else if (n.min > 0)
    range = " above " + std::to_string(n.min - 1);
  return std::string(name) + " takes a whole number" + range + ", not \"" + value + "\"";
}

// Sets what the option's value goes into; false with `error` set when the value is refused.
bool Apply(const OptionSpec& spec, const std::string& value, Options& o, std::string& error) {
  // One overload for each kind of target: std::visit does not compile if a kind is left out, so a
  // new one in OptionSpec needs its case here.
  struct Visit {
    const OptionSpec& spec;
    const std::string& value;
    Options& o;
    std::string& error;
    // Switch and Rest take no single value and ParseOptions deals with them before calling Apply;
    // these two overloads only complete the set.
    bool operator()(const Switch&) const { return true; }
    bool operator()(const Rest&) const { return true; }
    bool operator()(const Number& n) const {
      std::uint64_t v;
      // The order matters: v has no value until ParseU64 succeeds.
      if (!ParseU64(value, v) || v < n.min || v > n.max) {
        error = NumberRefusal(n, spec.name, value);
        return false;
      }
      std::visit(
          [&](auto field) {
            auto& target = o.*field;
            // The lambda is compiled for each field type, and only optional<int> needs narrowing.
            // Assigning to an optional marks it as given even for 0, so --frames 0 differs from no
            // --frames.
            if constexpr (std::is_same_v<std::decay_t<decltype(target)>, std::optional<int>>)
              target = static_cast<int>(v);
            else
              target = v;
          },
          n.field);
      return true;
    }
    bool operator()(const Text& t) const {
      if (t.valid && !t.valid(value)) {
        error = Refusal(spec.name, t.refusal, value);
        return false;
      }
      std::visit([&](auto field) { o.*field = value; }, t.field);
      return true;
    }
    bool operator()(const Read& r) const {
      if (r.read(value, o)) return true;
      error = Refusal(spec.name, r.refusal, value);
      return false;
    }
  };
  return std::visit(Visit{spec, value, o, error}, spec.target);
}

const OptionSpec* Find(std::string_view arg) {
  for (const OptionSpec& spec : kOptions)
    if (arg == spec.name || (!spec.alias.empty() && arg == spec.alias)) return &spec;
  return nullptr;
}

// Rules between options; the mode is chosen after them. Returns the refusal, or empty.
std::string CheckTogether(Options& o, bool runsGiven) {
  // The first broken rule is the one reported, so the order of these checks decides which message
  // a line with several conflicts gets.
  if (o.headless && (!o.screenshot.empty() || o.benchFrames))
    return std::string(o.benchFrames ? "--bench-frames" : "--screenshot") + " needs the window, not --headless";
  if (o.autoplay && o.lose) return "--autoplay and --lose do not go together";
  if (o.soak) {
    if (o.lose || o.frames || !o.screenshot.empty() || o.benchFrames)
      return "--soak plays headless by its own schedule, without --lose, --frames, --screenshot or --bench-frames";
    // runs already holds 1 by default, so its value cannot show whether --runs was typed; hence
    // the flag from the parser.
    if (!runsGiven) o.runs = 1000;
    // ModeOf reaches Soak only through its bot branch, and the gesture tools' check below refuses
    // --soak by seeing autoplay, so this must be set before both.
    o.autoplay = true;
  }
  if ((!o.strokes.empty() || o.strokesFlipY) && o.screenshot.empty())
    return "--stroke draws at a frame of a --screenshot run; give --screenshot";
  if (!o.screenshot.empty() && o.benchFrames) return "--screenshot and --bench-frames do not go together";
  if (o.gestureLab || !o.record.empty()) {
    const char* tool = o.gestureLab ? "--gesture-lab" : "--record";
    if (o.gestureLab && !o.record.empty()) return "--gesture-lab and --record do not go together";
    if (o.headless || o.autoplay || o.lose)
      return std::string(tool) + " needs the window, not --headless, --autoplay, --lose or --soak";
    if (o.gestureLab && o.sceneGiven) return "--gesture-lab opens its own scene, without --scene";
  }
  return {};
}

// What main runs for options that passed every rule. Stroke files are drawn in a picture run even
// beside the gesture tools.
Mode ModeOf(const Options& o) {
  // Help wins over every other mode, but only once CheckTogether has passed: a conflicting line is
  // refused even with --help on it.
  if (o.help) return Mode::Help;
  const bool bot = o.autoplay || o.lose;
  const bool pictures = !o.screenshot.empty() || o.benchFrames;
  if ((bot && pictures) || !o.strokes.empty()) return Mode::Pictures;
  if (bot) return o.soak ? Mode::Soak : Mode::BotGame;
  // Tested after the bot, so --headless --autoplay is a bot game and not a plain headless run.
  if (o.headless) return Mode::Headless;
  // Tested before pictures, so --gesture-lab with --screenshot and no strokes stays GestureLab.
  if (o.gestureLab) return Mode::GestureLab;
  if (!o.record.empty()) return Mode::Record;
  if (pictures) return Mode::Pictures;
  return Mode::Window;
}

// Words of `text` onto lines of at most `width` columns: the first goes on from column `at` of
// `out`'s last line, the others start at column `indent`.
void Wrap(std::string& out, std::size_t at, std::string_view text, std::size_t indent, std::size_t width) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  bool first = true;
  for (std::size_t start = text.find_first_not_of(kSpace); start != std::string_view::npos;
       start = text.find_first_not_of(kSpace, start)) {
    // The last word has no space after it; min turns npos into the end of the text.
    const std::size_t end = std::min(text.find_first_of(kSpace, start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end;
    // The 1 is the space before the word. With width 79 and `at` 75, three letters still fit (79)
    // and four go to the next line. Words are not split, so one longer than the line runs over.
    if (!first && at + 1 + word.size() > width) {
      out += "\n" + std::string(indent, ' ');
      at = indent;
    } else if (!first) {
      out += ' ';
      ++at;
    }
    out.append(word);
    at += word.size();
    first = false;
  }
}
}  // namespace

std::span<const OptionSpec> OptionTable() { return kOptions; }

std::string UsageText() {
  constexpr std::size_t kWidth = 79, kColumn = 21, kHeadIndent = 13;
  std::string text = "usage: sigilcast [options]\n";
  for (const OptionSpec& spec : kOptions) {
    std::string head = "  " + std::string(spec.name);
    if (!spec.alias.empty()) head += ", " + std::string(spec.alias);
    if (!spec.argument.empty()) head += " " + std::string(spec.argument);
    const std::size_t start = text.size();
    text += "  ";
    Wrap(text, 2, std::string_view(head).substr(2), kHeadIndent, kWidth);
    // Searched from `start`, since the rows before this one hold line breaks of their own.
    const bool oneLine = text.find('\n', start) == std::string::npos;
    // At least two spaces must part head and help. "  --frames N" is 12 long and gets 9 spaces to
    // column 21; "  --skill perfect|casual" is 24 long, so its help begins at column 26 and wraps
    // back to 21. A head that itself wrapped, as --classify's does, has its help start on a new
    // line.
    if (oneLine && head.size() + 2 <= kColumn) {
      text += std::string(kColumn - head.size(), ' ');
      Wrap(text, kColumn, spec.help, kColumn, kWidth);
    } else if (oneLine) {
      text += "  ";
      Wrap(text, head.size() + 2, spec.help, kColumn, kWidth);
    } else {
      text += "\n" + std::string(kColumn, ' ');
      Wrap(text, kColumn, spec.help, kColumn, kWidth);
    }
    text += '\n';
  }
  return text;
}

// `args` must not hold the program's name, which would be refused as an unknown option.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // An option that takes the rest of the line (--classify) wins wherever it stands.
  for (const OptionSpec& spec : kOptions) {
    const Rest* rest = std::get_if<Rest>(&spec.target);
    if (!rest) continue;
    if (auto it = std::find(args.begin(), args.end(), spec.name); it != args.end()) {
      (o.*rest->field).assign(args.begin(), it);
      (o.*rest->field).insert((o.*rest->field).end(), it + 1, args.end());
      // Returns before any other parsing: "--log --classify a.xml" gives classifyArgs "--log" and
      // "a.xml", with log still false and no rule checked.
      o.mode = rest->mode;
      return o;
    }
  }
  std::set<std::string_view> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const OptionSpec* spec = Find(a);
    if (!spec) {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
    // Stores the table's name, not the spelling typed, so an alias counts as the same option.
    given.insert(spec->name);
    if (const Switch* s = std::get_if<Switch>(&spec->target)) {
      o.*s->field = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs " + std::string(spec->needs);
      return std::nullopt;
    }
    // The next argument is the value whatever it looks like, and ++i steps over it. A repeated
    // option overwrites its earlier value, --stroke aside.
    if (!Apply(*spec, args[++i], o, error)) return std::nullopt;
  }
  // Set before CheckTogether, which refuses --scene beside --gesture-lab.
  o.sceneGiven = given.contains("--scene");
  error = CheckTogether(o, given.contains("--runs"));
  if (!error.empty()) return std::nullopt;
  o.mode = ModeOf(o);
  // Left until the end because it depends on --assets, which may stand anywhere on the line. It
  // replaces the default scene name in Options.
  if (!o.sceneGiven) o.scene = GameSceneName(AssetsFolder(o));
  return o;
}

std::string GameSceneName(const std::filesystem::path& assetsDir) {
  std::error_code ec;
  // With the error_code form, a folder that cannot be looked into gives BotDemo instead of an
  // exception.
  return std::filesystem::exists(assetsDir / "scenes" / "Main.json", ec) ? "Main" : "BotDemo";
}

std::filesystem::path AssetsFolder(const Options& o) {
  return o.assetsDir.empty() ? std::filesystem::path(SIGIL_SOURCE_DIR) / "assets" : o.assetsDir;
}

// Works on its own copy, so the caller's options stay as they were. The mode is set directly
// because ModeOf would answer Pictures for a bot with --screenshot or --bench-frames.
Options AsBotGame(Options o) {
  o.headless = true;
  if (!o.lose) o.autoplay = true;
  o.mode = o.soak ? Mode::Soak : Mode::BotGame;
  if (!o.sceneGiven) o.scene = GameSceneName(AssetsFolder(o));
  return o;
}

}  // namespace app
