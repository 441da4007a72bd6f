/*
 * Stands in for a real window and clock, so game code can run and its requests can be read back
 * afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// No window: a fixed frame time, and requests to the screen or browser are only recorded.
class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(double frameTime = 1.0 / 60.0) : frameTime_(frameTime) {}

  bool headless() const override { return true; }
  // Leaves the input untouched and never reports a quit, so a loop over it must end by other
  // means.
  bool PollEvents(Input& /*input*/) override { return true; }
  // The same step on each call, however long the frame really took.
  double FrameTime() override { return frameTime_; }
  void OpenURL(const std::string& address) override;
  void SetResolution(int width, int height, bool fullscreen) override;
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  // Follows SetResolution, starting at 1024 by 576.
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }

  const std::vector<std::string>& openedAddresses() const { return opened_; }
  int targetFrameRate() const { return targetFrameRate_; }
  bool fullscreen() const { return fullscreen_; }

 private:
  double frameTime_;
  std::vector<std::string> opened_;
  int width_ = 1024;
  int height_ = 576;
  bool fullscreen_ = false;
  int targetFrameRate_ = 60;
};

}  // namespace engine
