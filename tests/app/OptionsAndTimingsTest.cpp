// The command-line options (good and bad, the mode each line runs, the README and fuzz words
// kept to the table) and the bench's percentiles.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "Options.h"
#include "desktop/FrameTimings.h"
#include "desktop/StrokeDrawer.h"

namespace {

// Feeds argument lists to app::ParseOptions, which returns either an options value or nothing plus
// an error text, and checks both sides of that contract. The option table is the reference for the
// listings: the usage text, the README table and the fuzz dictionary are each compared with it, so
// a new option has to reach all of them. Those two files are read at run time from
// SIGIL_SOURCE_DIR, so the source tree must still be there. The last two tests use fixed numbers
// to check the frame statistics and the scaling of a stroke into the draw area. No state passes
// from one test to another.
TEST(Options, WindowOptionsParseAndBadOnesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // nullptr: accepted
  };
  // A refused row holds only a fragment of its message, enough to tell which rule spoke. "10x10"
  // has the right shape but sides below 64, and shares its message with the malformed "720".
  // Several rows are made of options that are valid alone and refused only as a pair, so they
  // exercise the checks between options rather than the parsing of one value.
  const Case cases[] = {
      {{"--size", "720x1280", "--fullscreen"}, nullptr},
      {{"--screenshot", "a.png", "--frames", "5"}, nullptr},
      {{"--bench-frames", "600"}, nullptr},
      {{"--size", "720"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "x960"}, "--size takes WIDTHxHEIGHT"},
      {{"--size"}, "--size needs"},
      {{"--bench-frames", "0"}, "--bench-frames takes a whole number above 0"},
      {{"--screenshot", "a.png", "--headless"}, "--screenshot needs the window"},
      {{"--bench-frames", "3", "--headless"}, "--bench-frames needs the window"},
      {{"--screenshot", "a.png", "--bench-frames", "3"}, "do not go together"},
      {{"--gesture-lab", "--data-dir", "d"}, nullptr},
      {{"--record", "fire", "--level", "3"}, nullptr},
      {{"--gesture-lab", "--headless"}, "--gesture-lab needs the window"},
      {{"--record", "fire", "--autoplay"}, "--record needs the window"},
      {{"--gesture-lab", "--scene", "Main"}, "opens its own scene"},
      {{"--gesture-lab", "--record", "fire"}, "do not go together"},
      {{"--record"}, "--record needs"},
      {{"--record", "../fire"}, "--record takes a template name"},
      {{"--record", ""}, "--record takes a template name"},
      {{"--screenshot", "a.png", "--lose", "--stroke", "at@home/fire.xml@300", "--stroke-flip-y"}, nullptr},
      {{"--stroke", "fire.xml@300"}, "give --screenshot"},
      {{"--stroke", "fire.xml@300", "--bench-frames", "3"}, "give --screenshot"},
      {{"--screenshot", "a.png", "--stroke", "fire.xml"}, "--stroke takes a stroke file and the frame"},
      {{"--screenshot", "a.png", "--stroke", "@300"}, "--stroke takes a stroke file and the frame"},
      {{"--screenshot", "a.png", "--stroke", "fire.xml@soon"}, "--stroke takes a stroke file and the frame"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto o = app::ParseOptions(c.args, error);
    // The error text is compared only for refused rows; for an accepted row it is just printed if
    // the parse fails unexpectedly.
    if (!c.error) {
      EXPECT_TRUE(o.has_value()) << c.args[0] << ": " << error;
    } else {
      EXPECT_FALSE(o.has_value()) << c.args[0];
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::string error;
  const auto o = app::ParseOptions({"--size", "720x1280", "--fullscreen", "--screenshot", "p.png"}, error);
  // ASSERT rather than EXPECT, because the lines below dereference the result and must not run
  // without one.
  ASSERT_TRUE(o);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_EQ(o->screenshot, "p.png");
  // A path may hold '@': the frame is after the last one; strokes keep their order.
  const auto drawn =
      app::ParseOptions({"--screenshot", "p.png", "--stroke", "a@b/x.xml@40", "--stroke", "y.xml@7"}, error);
  ASSERT_TRUE(drawn) << error;
  ASSERT_EQ(drawn->strokes.size(), 2u);
  EXPECT_EQ(drawn->strokes[0].file, "a@b/x.xml");
  EXPECT_EQ(drawn->strokes[0].frame, 40u);
  EXPECT_EQ(drawn->strokes[1].frame, 7u);
  // An empty argument list is valid and gives the default 540 x 960 window.
  const auto defaults = app::ParseOptions({}, error);
  EXPECT_EQ(defaults->width, 540);
  EXPECT_EQ(defaults->height, 960);
  for (const char* option : {"--fullscreen", "--size", "--screenshot", "--bench-frames", "--frames", "--headless",
                             "--gesture-lab", "--record", "--stroke"})
    EXPECT_NE(app::UsageText().find(option), std::string::npos) << option;
}

TEST(Options, MissingAndMalformedValuesSayWhichOptionAndWhatItTakes) {
  // Most rows quote the rejected value back, so the user sees what was read. "-1" and "-x" show
  // that a word starting with a dash is still taken as the option's value, not reported as a
  // missing one. "1e3" and "2.5" must fail as a whole, although they begin with a valid digit. The
  // twenty nines exceed the largest 64-bit number, 18446744073709551615, and must be refused
  // rather than wrapped or cut down.
  const std::pair<std::vector<std::string>, const char*> rows[] = {
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--frames", "-1"}, "--frames takes a whole number, not \"-1\""},
      {{"--frames", "abc"}, "--frames takes a whole number, not \"abc\""},
      {{"--frames", "1e3"}, "--frames takes a whole number, not \"1e3\""},
      {{"--frames", "99999999999999999999"}, "--frames takes a whole number, not \"99999999999999999999\""},
      {{"--frames", ""}, "--frames takes a whole number, not \"\""},
      {{"--seed", "x"}, "--seed takes a whole number, not \"x\""},
      {{"--seed"}, "--seed needs a number"},
      {{"--runs", "abc"}, "--runs takes a whole number from 1 to 1000000, not \"abc\""},
      {{"--runs", "1000001"}, "--runs takes a whole number from 1 to 1000000"},
      {{"--level", "1000001"}, "--level takes a whole number from 0 to 1000000, not \"1000001\""},
      {{"--level", "2.5"}, "--level takes a whole number from 0 to 1000000, not \"2.5\""},
      {{"--level"}, "--level needs a level number"},
      {{"--size", "0x0"}, "--size takes WIDTHxHEIGHT with sides from 64 to 16384, not \"0x0\""},
      {{"--size", "540x-960"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "99999x960"}, "--size takes WIDTHxHEIGHT"},
      {{"--size", "540X960"}, "--size takes WIDTHxHEIGHT"},
      {{"--bench-frames", "-3"}, "--bench-frames takes a whole number above 0, not \"-3\""},
      {{"--scene"}, "--scene needs a scene name"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--assets"}, "--assets needs a folder"},
      {{"--screenshot"}, "--screenshot needs a file name"},
      {{"--record", "-x"}, "--record takes a template name (no slashes, not starting with -), not \"-x\""},
      {{"--frame", "10"}, "unknown option \"--frame\""},
      {{"frames"}, "unknown option \"frames\""},
      {{"-x"}, "unknown option \"-x\""},
      {{"--data-dir", SIGIL_SOURCE_DIR "/README.md"},
       "--data-dir takes a folder; \"" SIGIL_SOURCE_DIR "/README.md\" is a file"},
  };
  // Each row needs at least one argument, since the failure message calls args.front().
  for (const auto& [args, message] : rows) {
    std::string error;
    EXPECT_FALSE(app::ParseOptions(args, error)) << args.front();
    EXPECT_NE(error.find(message), std::string::npos) << "got: " << error << "\nwanted: " << message;
  }
  std::string error;
  // A data folder that does not exist yet is accepted; the path is refused when it names an
  // existing file, as the README row above shows.
  EXPECT_TRUE(app::ParseOptions({"--data-dir", SIGIL_SOURCE_DIR "/no/such/folder"}, error)) << "made on the first save";
  EXPECT_TRUE(app::ParseOptions({"--data-dir", SIGIL_SOURCE_DIR "/docs"}, error)) << error;
}

TEST(Options, EachCommandLineRunsOneMode) {
  using app::Mode;
  struct Row {
    std::vector<std::string> args;
    Mode mode;
    std::vector<std::string> classify;  // what the replay gets
  };
  // Rows that mix options pin down which one decides the mode. Help wins over --autoplay, --record
  // and --gesture-lab win over --screenshot, and --bench-frames wins over --autoplay. In the last
  // row --frames has no number and --bogus is no option, yet the line is accepted because
  // --classify is on it.
  const Row rows[] = {
      {{}, Mode::Window, {}},
      {{"--size", "720x1280", "--fullscreen", "--level", "2"}, Mode::Window, {}},
      {{"--headless", "--frames", "5"}, Mode::Headless, {}},
      {{"--autoplay", "--runs", "3"}, Mode::BotGame, {}},
      {{"--lose", "--headless"}, Mode::BotGame, {}},
      {{"--soak", "--runs", "60"}, Mode::Soak, {}},
      {{"--screenshot", "a.png"}, Mode::Pictures, {}},
      {{"--bench-frames", "3", "--autoplay"}, Mode::Pictures, {}},
      {{"--screenshot", "a.png", "--stroke", "f.xml@9"}, Mode::Pictures, {}},
      {{"--gesture-lab", "--screenshot", "a.png"}, Mode::GestureLab, {}},
      {{"--record", "fire"}, Mode::Record, {}},
      {{"--record", "fire", "--screenshot", "a.png"}, Mode::Record, {}},
      {{"--autoplay", "--help"}, Mode::Help, {}},
      {{"-h"}, Mode::Help, {}},
      // The replay takes the rest of the line wherever --classify stands, even what would not parse here.
      {{"x.xml", "--classify", "--scale", "2"}, Mode::Classify, {"x.xml", "--scale", "2"}},
      {{"--frames", "--classify", "--bogus"}, Mode::Classify, {"--frames", "--bogus"}},
  };
  for (const Row& row : rows) {
    std::string error;
    const auto o = app::ParseOptions(row.args, error);
    ASSERT_TRUE(o) << (row.args.empty() ? "" : row.args[0]) << ": " << error;
    EXPECT_EQ(o->mode, row.mode) << (row.args.empty() ? "no options" : row.args[0]);
    // Compared for every row, so the rows of other modes also prove that no arguments are
    // collected for the replay.
    EXPECT_EQ(o->classifyArgs, row.classify);
  }
  std::string error;
  EXPECT_FALSE(app::ParseOptions({"--help", "--frame"}, error)) << "--help does not excuse a wrong option";
  // Starts from the options of an empty line, which would open the window, and changes them to the
  // bot's mode.
  const auto fallBack = app::AsBotGame(*app::ParseOptions({}, error));
  EXPECT_EQ(fallBack.mode, Mode::BotGame) << "no window: the bot plays instead";
}

TEST(Options, ValuesAtTheEdgesOfTheirRangesAreTaken) {
  std::string error;
  // Both limits of a range are inclusive: 1000000 passes here while 1000001 is refused in the
  // malformed-value test. The seed is the largest unsigned 64-bit number, so parsing it through a
  // signed or narrower type would break this row. --frames accepts 0, while --bench-frames starts
  // at 1.
  const auto high = app::ParseOptions({"--level", "1000000", "--runs", "1000000", "--seed", "18446744073709551615",
                                       "--bench-frames", "1", "--size", "64x16384", "--frames", "0"},
                                      error);
  ASSERT_TRUE(high) << error;
  EXPECT_EQ(high->level, 1000000);
  EXPECT_EQ(high->runs, 1000000u);
  EXPECT_EQ(high->seed, 18446744073709551615u);
  EXPECT_EQ(high->benchFrames, 1u);
  EXPECT_EQ(high->frames, 0u);
  EXPECT_EQ(high->width, 64);
  EXPECT_EQ(high->height, 16384);
  const auto low = app::ParseOptions({"--level", "0", "--runs", "1", "--skill", "casual", "--size", "16384x64"}, error);
  ASSERT_TRUE(low) << error;
  EXPECT_EQ(low->level, 0);
  EXPECT_EQ(low->runs, 1u);
  EXPECT_TRUE(low->casual);
  EXPECT_EQ(low->width, 16384);
}

// Sorted `a` less `b`, joined for a message.
std::string Less(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::string out;
  // An empty result means only that b holds everything in a, not that the two are equal. Callers
  // therefore compare in both directions, once for missing entries and once for extra ones.
  for (const std::string& s : a)
    if (!b.contains(s)) out += " \"" + s + "\"";
  return out;
}

TEST(Options, TheReadmeAndTheFuzzDictionaryListExactlyTheTablesOptions) {
  std::set<std::string> heads, names;  // "--size WxH" as the README shows it; "--size" as the fuzzer types it
  for (const app::OptionSpec& spec : app::OptionTable()) {
    const std::string name(spec.name);
    // The README is matched with the argument included, so a changed argument name in the table
    // fails until the README follows. An alias is entered on its own, without the argument.
    heads.insert(spec.argument.empty() ? name : name + " " + std::string(spec.argument));
    names.insert(name);
    if (!spec.alias.empty()) {
      heads.insert(std::string(spec.alias));
      names.insert(std::string(spec.alias));
    }
  }

  // The first column of the README's runner table: each `code span` an option with its argument.
  std::ifstream readme(SIGIL_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme) << "README.md";
  std::set<std::string> listed;
  bool inTable = false;
  for (std::string line; std::getline(readme, line);) {
    if (line == "| option | meaning |") {
      inTable = true;
      continue;
    }
    // Skips everything before the header and the separator row under it; the first later line
    // without a leading bar ends the table, so tables further down are not read.
    if (!inTable || line.starts_with("|---")) continue;
    if (!line.starts_with("|")) break;
    // Starts after the opening bar, which also keeps line[end - 1] in range, and stops at the
    // first bar not escaped by a backslash. In "| --x a\|b | text |" the bar at index 8 is passed
    // over and the one at 11 ends the cell.
    std::size_t end = 1;
    while (end < line.size() && !(line[end] == '|' && line[end - 1] != '\\')) ++end;
    const std::string cell = line.substr(1, end - 1);
    for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open + 1)) {
      const std::size_t close = cell.find('`', open + 1);
      ASSERT_NE(close, std::string::npos) << line;
      std::string span = cell.substr(open + 1, close - open - 1);
      // Drops just the backslash of each escaped bar, so "a\|b" becomes "a|b", the form the option
      // table is compared in.
      for (std::size_t bar; (bar = span.find("\\|")) != std::string::npos;) span.erase(bar, 1);
      listed.insert(span);
      // Moves on to the closing backtick, so the loop's next search finds the following span's
      // opening one instead of taking this close as an opening.
      open = close;
    }
  }
  EXPECT_FALSE(listed.empty()) << "README.md has no \"| option | meaning |\" table";
  EXPECT_EQ(Less(heads, listed), "") << "options missing from the README's table";
  EXPECT_EQ(Less(listed, heads), "") << "README rows that are no option (or show another argument)";

  // The fuzz dictionary's words that end an argument and start with '-': "--frames\x00".
  std::ifstream dict(SIGIL_SOURCE_DIR "/tests/fuzz/FuzzOptions.dict");
  ASSERT_TRUE(dict) << "tests/fuzz/FuzzOptions.dict";
  std::set<std::string> words;
  // These are the five characters as typed in the dictionary, a backslash, x, 0, 0 and the closing
  // quote, not a real zero byte. A 14-character line for --frames loses its opening quote and
  // these five, which leaves the 8 of the name.
  const std::string nul = "\\x00\"";
  for (std::string line; std::getline(dict, line);)
    if (line.starts_with("\"-") && line.ends_with(nul)) words.insert(line.substr(1, line.size() - 1 - nul.size()));
  // Uses the bare names, since a dictionary word holds the option without its argument.
  EXPECT_EQ(Less(names, words), "") << "options missing from the fuzz dictionary";
  EXPECT_EQ(Less(words, names), "") << "fuzz dictionary words that are no option";
}

TEST(Options, UsageTextStartsALineWithEachOptionWithinEightyColumns) {
  const std::string usage = app::UsageText();
  // The newline and two spaces in the search make sure the option heads its own line and is not
  // merely mentioned in another option's description.
  for (const app::OptionSpec& spec : app::OptionTable())
    EXPECT_NE(usage.find("\n  " + std::string(spec.name)), std::string::npos) << spec.name;
  std::size_t start = 0;
  // The length leaves out the newline itself, so a line of exactly 80 passes. Text after the last
  // newline is not measured.
  for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
}

TEST(FrameTimings, NearestRankPercentilesAndTheSimulationShare) {
  std::vector<double> ms;
  // Filled from 100 down to 1, so the percentile cannot rely on sorted input. Nearest rank returns
  // a real sample: the median of these 100 values is the 50th, 50, where interpolation would give
  // 50.5. No samples give 0, and a single one is every percentile.
  for (int i = 100; i >= 1; --i) ms.push_back(i);
  EXPECT_EQ(app::desktop::Percentile(ms, 0.5), 50);
  EXPECT_EQ(app::desktop::Percentile(ms, 0.99), 99);
  EXPECT_EQ(app::desktop::Percentile(ms, 1.0), 100);
  EXPECT_EQ(app::desktop::Percentile({}, 0.5), 0);
  EXPECT_EQ(app::desktop::Percentile({7}, 0.99), 7);

  app::desktop::FrameTimings t(3);
  // The arguments are the whole frame, its drawing part and the CPU time. Simulation is the
  // remainder, 10 - 7 = 3; the next frame's 4 - 5 is raised to 0.
  t.Add(10, 7, 30);
  t.Add(4, 5, -1);  // a clock step can make the draw look longer than the frame: never below 0
  EXPECT_EQ(t.Simulation(), (std::vector<double>{3, 0}));
  EXPECT_EQ(app::desktop::Summarise(t.Drawing()).p99, 7);
  EXPECT_EQ(t.Cpu(), (std::vector<double>{30, 0})) << "CPU time is kept apart from wall time, never below 0";
}

TEST(StrokeDrawer, FitsAStrokeIntoTheDrawAreaAtAFingersPace) {
  // A tall thin stroke far off screen, its points 300 units apart: it lands centred in the area,
  // its longer side 60% of the area's shorter one, a point every 18 px along it (160 px: the
  // first, eight more and the end).
  const std::vector<engine::Vector2> stroke{{1000, 1000}, {1000, 1300}, {1100, 1300}};
  const engine::Vector2 areaMin(40, 100), areaSize(400, 200);
  // The stroke is 100 x 300 and 60% of the area's shorter side is 120, so the scale is 0.4 and the
  // result 40 x 120. Centred on (240, 200), it starts at (240 - 20, 200 - 60) = (220, 140).
  const auto path = app::StrokeDrawer::FitToArea(stroke, areaMin, areaSize);
  // The bounds start inside out, so the first point replaces both.
  engine::Vector2 lo(1e9f), hi(-1e9f);
  for (std::size_t i = 0; i < path.size(); ++i) {
    lo = glm::min(lo, path[i]);
    hi = glm::max(hi, path[i]);
    if (i > 0) {
      // An upper limit, not an equality: spacing is measured along the stroke, so the step that
      // cuts the corner is shorter in a straight line, and the last one covers only the 16 px left
      // after eight steps of 18. The extra 0.01 absorbs float rounding.
      EXPECT_LE(glm::length(path[i] - path[i - 1]), 18.01f) << i;
    }
  }
  EXPECT_EQ(path.size(), 10u);
  EXPECT_NEAR(hi.y - lo.y, 120, 0.01);
  EXPECT_NEAR(hi.x - lo.x, 40, 0.01);
  EXPECT_NEAR((lo.x + hi.x) / 2, 240, 0.01);
  EXPECT_NEAR((lo.y + hi.y) / 2, 200, 0.01);
  EXPECT_EQ(path.front(), engine::Vector2(220, 140)) << "the first point is where the finger goes down";
  // A single point has no longer side to scale by, so it must come through as one point.
  EXPECT_EQ(app::StrokeDrawer::FitToArea({{5, 5}}, areaMin, areaSize).size(), 1u) << "a dot stays a dot";
}

}  // namespace
