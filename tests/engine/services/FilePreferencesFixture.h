// The file store's tests and its safety tests: a fresh folder per test for the preferences file,
// opened with a log sink that collects the lines, and the matchers and file helpers they read with.
#pragma once

#include <engine/services/FilePreferences.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace engine::prefstest {

using sigiltest::Entries;
using sigiltest::ReadAll;
using sigiltest::WriteAll;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

class FilePreferencesFixture : public ::testing::Test {
 protected:
  explicit FilePreferencesFixture(const char* fileName) : file_(dir_.Path() / fileName) {}

  FilePreferences Open() {
    return FilePreferences(file_, [this](const std::string& line) { logs_.push_back(line); });
  }

  sigiltest::TempFolder dir_;
  std::filesystem::path file_;
  std::vector<std::string> logs_;
};

}  // namespace engine::prefstest
