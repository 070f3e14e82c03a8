// Nearest-rank percentiles: with 600 frames the 99th percentile is the 594th fastest, so a
// handful of slow frames shows instead of being averaged away.
#include "desktop/FrameTimings.h"

#include <algorithm>
#include <cmath>

namespace app::desktop {

double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(samples.size()));
  const auto index = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
  return samples[std::min(index, samples.size() - 1)];
}

TimingSummary Summarise(const std::vector<double>& samples) {
  return {Percentile(samples, 0.5), Percentile(samples, 0.99)};
}

FrameTimings::FrameTimings(std::size_t frames) {
  mFrame.reserve(frames);
  mSimulation.reserve(frames);
  mDraw.reserve(frames);
  mCpu.reserve(frames);
}

void FrameTimings::Add(double frameMs, double drawMs, double cpuMs) {
  mFrame.push_back(frameMs);
  mCpu.push_back(std::max(0.0, cpuMs));
  mDraw.push_back(drawMs);
  mSimulation.push_back(std::max(0.0, frameMs - drawMs));
}

}  // namespace app::desktop
