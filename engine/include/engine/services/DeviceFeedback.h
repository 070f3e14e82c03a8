// What the device can make the player feel: one plain vibration, one light haptic tap.
#pragma once

#include <cstddef>

namespace engine {

class DeviceFeedback {
 public:
  virtual ~DeviceFeedback() = default;
  virtual void Vibrate() = 0;
  virtual void LightImpact() = 0;
};

// Does nothing: a machine without a vibrating device.
class NullDeviceFeedback final : public DeviceFeedback {
 public:
  void Vibrate() override {}
  void LightImpact() override {}
};

// Counts what was asked, for tests.
class RecordingDeviceFeedback final : public DeviceFeedback {
 public:
  void Vibrate() override { ++vibrations; }
  void LightImpact() override { ++haptics; }
  std::size_t vibrations = 0;
  std::size_t haptics = 0;
};

}  // namespace engine
