// A saving process killed at any moment must leave a file that reads cleanly and keeps its progress.
// Leans on fork/SIGKILL: a child saves as fast as it can and reports each saved counter through a pipe.
#include <engine/services/FilePreferences.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "support/TempFolder.h"

namespace engine {
namespace {

using sigiltest::Entries;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs in the child until killed. The label is saved one step ahead of the counter, so on disk it is
// always "step-<counter>" or "step-<counter + 1>".
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  FilePreferences prefs(file, [](const std::string& line) { std::fprintf(stderr, "child: %s\n", line.c_str()); });
  int counter = prefs.GetInt("counter", 0);
  for (int i = 0; i < 1'000'000; ++i) {
    prefs.SetString("label", "step-" + std::to_string(counter + 1));
    prefs.SetInt("counter", ++counter);
    if (::write(reportFd, &counter, sizeof counter) != sizeof counter) break;
    prefs.SetFloat("ratio", static_cast<float>(counter) * 0.25f);
    if (counter % 3 == 0) {
      prefs.DeleteKey("every-third");
    } else {
      prefs.SetInt("every-third", counter);
    }
  }
  ::_exit(0);
}

// Highest counter the child reported, or `floor` if it reported none.
int DrainReports(int fd, int floor) {
  int value = 0;
  int highest = floor;
  while (::read(fd, &value, sizeof value) == sizeof value) highest = std::max(highest, value);
  return highest;
}

TEST(FilePreferencesKill, KilledWriterLeavesOldOrNewFileNeverATornOne) {
  sigiltest::TempFolder dir;
  const std::filesystem::path file = dir.Path() / "saves" / "prefs.json";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 3000);

  int onDisk = 0;
  int roundsWithProgress = 0;
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(file, fds[1]);
    }
    ::close(fds[1]);
    // Every other round waits for the child's first save before the random delay, so a slow
    // machine (sanitizers, a busy CI) still kills many writers in the middle of saving.
    int firstReport = 0;
    if (round % 2 == 1 && ::read(fds[0], &firstReport, sizeof firstReport) != sizeof firstReport) firstReport = 0;
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own in round " << round;
    const int reported = DrainReports(fds[0], std::max(onDisk, firstReport));
    ::close(fds[0]);

    std::vector<std::string> logs;
    FilePreferences prefs(file, [&logs](const std::string& line) { logs.push_back(line); });
    ASSERT_THAT(logs, IsEmpty()) << "round " << round;
    const int counter = prefs.GetInt("counter", 0);
    // Everything reported was saved; at most one more save finished before the report went out.
    ASSERT_GE(counter, reported) << "round " << round;
    ASSERT_LE(counter, reported + 1) << "round " << round;
    if (counter > 0) {
      const std::string label = prefs.GetString("label");
      ASSERT_TRUE(label == "step-" + std::to_string(counter) || label == "step-" + std::to_string(counter + 1))
          << "round " << round << ": counter " << counter << ", label " << label;
    }
    if (counter > onDisk) ++roundsWithProgress;
    onDisk = counter;
  }
  EXPECT_GT(roundsWithProgress, 20) << "the child hardly ever got to save; the test proves little";

  // Whatever temp file the last kill left is reused and gone after the next save.
  {
    FilePreferences prefs(file, nullptr);
    prefs.SetInt("counter", onDisk + 1);
  }
  EXPECT_THAT(Entries(file.parent_path()), ElementsAre("prefs.json"));
  RecordProperty("final_counter", onDisk);
}

}  // namespace
}  // namespace engine
