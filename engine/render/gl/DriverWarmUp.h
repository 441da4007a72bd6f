#pragma once

#include <filesystem>
#include <future>
#include <string>

namespace engine::gl {

// The splash program built and drawn once on a worker thread, in an off-screen context of its
// own, while the window and its context are still being made. The software rasteriser compiles
// a program's machine code on its first draw, which made up most of a fresh install's wait for
// the first frame. Drawn here first, the window loads the program from the program cache,
// makes its renderer and lays out its first frame while the worker draws, and its first draw
// then finds the machine code in the driver's shader cache. Only a first run warms (a run
// whose program cache holds the splash program finds its machine code kept too), on more than
// one processor and for the software rasteriser alone (a GPU's first draw costs little);
// where there is no off-screen context (no EGL, or no surfaceless platform) nothing happens
// and nothing waits.
class DriverWarmUp {
 public:
  // The library the off-screen context comes from.
  static constexpr const char* kSystemLibrary = "libEGL.so.1";

  // Starts at once, keeping the program in the programs' cache folder (none: not kept).
  explicit DriverWarmUp(std::filesystem::path programCache, const char* library = kSystemLibrary);
  // Waits for the worker.
  ~DriverWarmUp();
  DriverWarmUp(const DriverWarmUp&) = delete;
  DriverWarmUp& operator=(const DriverWarmUp&) = delete;

  // Before the window's context is made: the worker's driver has started. The software
  // rasteriser's one-time set-up is not safe to run on two threads at once.
  void AwaitDriverStart();
  // With the window's context current, before its first program is built: waits for the
  // worker to have kept the program when it draws with the same renderer.
  void AwaitProgram();
  // Before the window's first draw: waits for the worker's draw to be in the driver's cache
  // when it draws with the same renderer.
  void AwaitFirstDraw();
  // The renderer the worker drew with, once it is done; empty when it drew nothing.
  std::string Finish();

 private:
  // Whether the worker draws (or drew) with the current context's renderer.
  bool DrawsForCurrentRenderer();

  std::promise<void> driverStarted_;
  std::shared_future<void> driverStartedFuture_;
  std::promise<std::string> renderer_;  // empty when the worker does not draw
  std::shared_future<std::string> rendererFuture_;
  std::promise<void> programKept_;
  std::shared_future<void> programKeptFuture_;
  std::future<std::string> worker_;  // the renderer it drew with, when done
};

}  // namespace engine::gl
