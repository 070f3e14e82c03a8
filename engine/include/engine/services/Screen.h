// The screen as game code sees it: its size in pixels and the sleep timeout. The front end
// keeps the size current and applies the timeout to the platform.
#pragma once

namespace engine {

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  void SetSize(int width, int height) { mWidth = width, mHeight = height; }
  int SleepTimeout() const { return mSleepTimeout; }
  void SetSleepTimeout(int t) { mSleepTimeout = t; }

 private:
  int mWidth = 1080, mHeight = 1920;
  int mSleepTimeout = SystemSetting;
};

}  // namespace engine
