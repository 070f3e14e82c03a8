// Frame time figures for --bench-frames: every frame's total, simulation and drawing time,
// and the CPU time the whole process spent on it (a software rasterizer's threads included),
// summed up as median and 99th percentile.
// Implements: recording into storage reserved up front, and the percentiles.
#pragma once

#include <cstddef>
#include <vector>

namespace app::desktop {

struct TimingSummary {
  double median = 0, p99 = 0;  // milliseconds
};

// The value below which `fraction` of the samples lie (nearest rank); 0 for no samples.
double Percentile(std::vector<double> samples, double fraction);
TimingSummary Summarise(const std::vector<double>& samples);

class FrameTimings {
 public:
  explicit FrameTimings(std::size_t frames);
  // Simulation is the rest of the frame. `cpuMs`: process CPU time over the frame, all threads.
  void Add(double frameMs, double drawMs, double cpuMs = 0);
  const std::vector<double>& Frames() const { return mFrame; }
  const std::vector<double>& Simulation() const { return mSimulation; }
  const std::vector<double>& Drawing() const { return mDraw; }
  const std::vector<double>& Cpu() const { return mCpu; }

 private:
  std::vector<double> mFrame, mSimulation, mDraw, mCpu;
};

}  // namespace app::desktop
