// The browser build writes and reads numbers without <charconv>'s floating point; its texts must
// read back to the same float and its reading must refuse what the standard one refuses, or a
// preferences or template file would mean different things on phone and desktop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/core/NumberText.h"

namespace {

TEST(NumberText, PortableTextReadsBackToTheSameFloatAndIsNoLongerThanTheStandardOne) {
  std::mt19937 random(7);
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.1f,
                               1.0f,
                               1e-7f,
                               3.4028235e38f,
                               1.17549435e-38f,
                               1e-45f,
                               100000.0f,
                               12345.678f,
                               -2.5f,
                               std::numeric_limits<float>::epsilon()};
  for (int i = 0; i < 20000; ++i) {
    std::uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
  }
  for (float v : values) {
    const std::string text = engine::portable::ShortestText(v);
    float back = 0;
    ASSERT_TRUE(engine::ParseNumber(text, back)) << text;
    ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text;
    // Digits, not layout: "1e+05" and "100000" carry the same one digit.
    auto digits = [](const std::string& s) {
      std::string mantissa = s.substr(0, s.find_first_of("eE"));
      std::string d;
      for (char c : mantissa)
        if (c >= '0' && c <= '9') d += c;
      d.erase(0, d.find_first_not_of('0'));
      if (const auto last = d.find_last_not_of('0'); last != std::string::npos) d.erase(last + 1);
      return d.size();
    };
    EXPECT_LE(digits(text), digits(engine::ShortestText(v))) << text << " vs " << engine::ShortestText(v);
    EXPECT_EQ(engine::portable::GeneralText(v, 7), engine::GeneralText(v, 7));
  }
}

TEST(NumberText, PortableReadingAcceptsAndRefusesWhatTheStandardOneDoes) {
  const char* texts[] = {"0",  "1.5", "-2.25", "1e3",  "1E-3", "inf", "-inf", "nan",   ".5",   "5.",    "+1",  " 1",
                         "1 ", "",    "-",     "0x10", "1e",   "1e+", "abc",  "1.2.3", "1e99", "-1e99", "--1", "1e-50"};
  for (const char* text : texts) {
    float a = 42, b = 42;
    const bool standard = engine::ParseNumber(std::string_view(text), a);
    const bool portable = engine::portable::ParseNumber(std::string_view(text), b);
    EXPECT_EQ(standard, portable) << '"' << text << '"';
    if (standard && portable && !std::isnan(a)) {
      EXPECT_EQ(a, b) << '"' << text << '"';
    }
  }
}

}  // namespace
