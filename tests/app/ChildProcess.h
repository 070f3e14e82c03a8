// A program the window tests start and watch: Xvfb, sigilcast, xdotool. Its output is read
// line by line with a deadline, so a hung window fails the test instead of hanging it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

class ChildProcess {
 public:
  // Starts `argv` with `env` added to (or, with an empty value, removed from) this process's
  // environment; stdout and stderr both come to Lines(). `extraFd` >= 0 is passed on as fd 3.
  ChildProcess(std::vector<std::string> argv, std::vector<std::pair<std::string, std::string>> env = {},
               int extraFd = -1) {
    int out[2];
    if (pipe(out) != 0) return;
    mPid = fork();
    if (mPid == 0) {
      dup2(out[1], 1);
      dup2(out[1], 2);
      if (extraFd >= 0) dup2(extraFd, 3);
      close(out[0]);
      for (auto& [k, v] : env) v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> args;
      for (auto& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    close(out[1]);
    mOut = out[0];
    fcntl(mOut, F_SETFL, O_NONBLOCK);
  }
  ~ChildProcess() {
    if (Running()) {
      kill(mPid, SIGKILL);
      waitpid(mPid, nullptr, 0);
    }
    if (mOut >= 0) close(mOut);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return mPid > 0; }
  pid_t Pid() const { return mPid; }
  bool Running() {
    if (mPid <= 0 || mExit) return false;
    if (waitpid(mPid, &mStatus, WNOHANG) == mPid) mExit = true;
    return !mExit;
  }

  // Reads until a line containing `text` arrives; the line, or nothing by the deadline.
  std::optional<std::string> WaitForLine(const std::string& text, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      for (std::size_t i = mSeen; i < mLines.size(); ++i)
        if (mLines[i].find(text) != std::string::npos) {
          mSeen = i + 1;
          return mLines[i];
        }
      mSeen = mLines.size();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return std::nullopt;
    }
  }

  // Waits for the exit; its code, or nothing (after a kill) by the deadline.
  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
      if (std::chrono::steady_clock::now() > end) {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
        mExit = true;
        return std::nullopt;
      }
      ReadSome(20);
    }
    while (ReadSome(0)) {
    }
    return WIFEXITED(mStatus) ? std::optional<int>(WEXITSTATUS(mStatus)) : std::optional<int>(128 + WTERMSIG(mStatus));
  }

  void Signal(int sig) {
    if (Running()) kill(mPid, sig);
  }
  const std::vector<std::string>& Lines() const { return mLines; }
  std::string Output() const {
    std::string all;
    for (auto& l : mLines) all += l + "\n";
    return all;
  }

 private:
  // True when something was read.
  bool ReadSome(int timeoutMs) {
    pollfd p{mOut, POLLIN, 0};
    if (mOut < 0 || poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[4096];
    const ssize_t n = read(mOut, buf, sizeof buf);
    if (n <= 0) {
      if (n == 0) {
        close(mOut);
        mOut = -1;
      }
      return false;
    }
    mPartial.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = mPartial.find('\n')) != std::string::npos;) {
      mLines.push_back(mPartial.substr(0, nl));
      mPartial.erase(0, nl + 1);
    }
    return true;
  }

  pid_t mPid = -1;
  int mOut = -1;
  int mStatus = 0;
  bool mExit = false;
  std::string mPartial;
  std::vector<std::string> mLines;
  std::size_t mSeen = 0;
};

}  // namespace apptest
