#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  int windowWidth = 1024;
  int windowHeight = 576;
  bool fps = false;
  bool freshData = false;
  int scene = 0;
  std::optional<double> seconds;
  std::optional<std::string> dataDir;
  std::optional<std::string> scenario;
  // A recorded race to play back instead of playing.
  std::optional<std::string> replay;
  std::optional<std::string> assetDir;
  std::optional<std::string> screenshot;
  // The promotion server's addresses point here for this run (scheme, host and port).
  std::optional<std::string> promoServer;
  std::optional<std::string> frameLog;
  unsigned seed = 1;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
