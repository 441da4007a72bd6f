/*
 * Turns the program's arguments into an Options value or a single error message. ParseCommandLine
 * walks the arguments once from left to right, starting from the defaults in Options, and the
 * helpers above it convert and range-check numbers and sizes. Nothing here prints or exits:
 * ReadCommandLine looks at the error first, then at the help and version flags. When an option is
 * repeated, the later value replaces the earlier one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/net/Url.h"

namespace app {
namespace {

// Succeeds only when the whole text is the number: "12px" stops at the p, so ptr is not end. Empty
// text, leading spaces, a plus sign and values too large for T fail as well.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A plain function is preferred over the template on an equal match, so --seconds is read here.
bool ParseNumber(const std::string& text, double& out) { return engine::ReadDouble(text, out); }

// "WIDTH x HEIGHT" in pixels, each from 64 to 16384.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3" is not
  // a whole number.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  // Parsed into locals so that a refused size leaves the caller's width and height unchanged.
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  constexpr int kMin = 64, kMax = 16384;
  if (w < kMin || h < kMin || w > kMax || h > kMax) return false;
  width = w;
  height = h;
  return true;
}

// Longer runs are never meant; a huge value would be a run without end that looks bounded.
constexpr int kMaxSeconds = 7 * 24 * 3600;

}  // namespace

// The default window size and the one-week limit are written out by hand, so they must be changed
// together with Options and kMaxSeconds.
std::string UsageText() {
  return "Usage: jetski [options]\n"
         "  --help              show this text\n"
         "  --version           show the version\n"
         "  --headless          no window; fixed 1/60 s frames, deterministic\n"
         "  --fullscreen        start in full screen\n"
         "  --window WxH        window size in pixels (default 1024x576)\n"
         "  --fps               show the frame-rate counter (also a switch in the settings)\n"
         "  --data-dir DIR      keep saved progress and analytics in DIR\n"
         "  --fresh-data        start with an empty data folder (removes saved progress)\n"
         "  --scene N           start in scene N (0 menu, 1 race)\n"
         "  --seconds S         stop after S seconds (at most a week)\n"
         "  --scenario FILE     run a scenario script\n"
         "  --replay FILE       play a recorded race (.jsr) back\n"
         "  --screenshot FILE   write the last frame as PNG at exit\n"
         "  --frame-log FILE    write the first swap's wall clock, then each frame's ms\n"
         "  --assets DIR        read scenes and assets from DIR\n"
         "  --seed N            seed of the random numbers\n"
         "  --promo-server URL  take the promotion server's scheme, host and port from URL\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  Options& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i onto the value so the loop does not read it as an option. Whatever follows is taken,
    // even another option: "--seed --fps" tries to read "--fps" as the seed.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--fps") {
      o.fps = true;
    } else if (arg == "--fresh-data") {
      o.freshData = true;
    } else if (arg == "--window") {
      const std::string* v = value();
      // The error is already set, and this break leaves the argument loop.
      if (v == nullptr) break;
      if (!ParseWindowSize(*v, o.windowWidth, o.windowHeight)) {
        result.error = "--window needs a size such as 1280x720";
      }
    } else if (arg == "--scene") {
      const std::string* v = value();
      if (v == nullptr) break;
      if (!ParseNumber(*v, o.scene) || o.scene < 0) result.error = "--scene needs a build index";
    } else if (arg == "--seconds") {
      const std::string* v = value();
      if (v == nullptr) break;
      double seconds = 0.0;
      // NaN is false in both range comparisons, so it needs the isfinite test.
      if (!ParseNumber(*v, seconds) || !std::isfinite(seconds) || seconds < 0.0) {
        result.error = "--seconds needs a number of seconds";
      } else if (seconds > kMaxSeconds) {
        result.error = "--seconds allows at most " + std::to_string(kMaxSeconds) + " (a week)";
      } else {
        o.seconds = seconds;
      }
    } else if (arg == "--seed") {
      const std::string* v = value();
      if (v == nullptr) break;
      // The seed is unsigned, and from_chars accepts a minus sign only for signed types, so "-1"
      // is refused.
      if (!ParseNumber(*v, o.seed)) result.error = "--seed needs a whole number";
    } else if (arg == "--data-dir" || arg == "--scenario" || arg == "--assets" ||
               arg == "--screenshot" || arg == "--frame-log" || arg == "--replay") {
      const std::string* v = value();
      if (v == nullptr) break;
      if (arg == "--data-dir") o.dataDir = *v;
      if (arg == "--scenario") o.scenario = *v;
      if (arg == "--assets") o.assetDir = *v;
      if (arg == "--screenshot") o.screenshot = *v;
      if (arg == "--frame-log") o.frameLog = *v;
      if (arg == "--replay") o.replay = *v;
    } else if (arg == "--promo-server") {
      const std::string* v = value();
      if (v == nullptr) break;
      if (!v->starts_with("http://") && !v->starts_with("https://")) {
        result.error = "--promo-server needs an http or https address";
      } else if (!engine::ReplaceOrigin("http://promo/", *v)) {
        result.error =
            "--promo-server needs a host name or address and at most a port from 1 to 65535, "
            "such as http://127.0.0.1:8090 or http://[::1]:8090";
      } else {
        o.promoServer = *v;
      }
    } else {
      result.error = "unknown option " + arg;
    }
    // Stops at the first error, so a later one cannot overwrite its message.
    if (!result.error.empty()) break;
  }
  // Tested after the loop so that the order of the two options does not matter.
  if (result.error.empty() && o.replay && o.scenario) {
    result.error = "--replay and --scenario cannot be combined";
  }
  return result;
}

}  // namespace app
