// The reference cross-promotion server: serves a promotion folder and counts impressions and
// clicks per package.
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/promo_server/PromoServer.h"

namespace {
// The signal handler takes no user argument, so it finds the server through this pointer. It is
// set only while main has a bound server to stop.
promo::PromoServer* running = nullptr;

void StopOnSignal(int /*signal*/) {
  if (running != nullptr) running->Stop();
}

// These defaults are repeated as text in kUsage, so a change here needs the same change there.
struct Settings {
  std::string folder = "tools/promo_server/sample";
  std::string host = "127.0.0.1";
  int port = 8090;
  std::string database = "promo_stats.db";
  bool stats = false;
};

constexpr const char* kUsage =
    "Usage: promo_server [--folder DIR] [--port N] [--host ADDRESS] [--database FILE] [--stats]\n"
    "  --folder DIR     promotion files to serve (default tools/promo_server/sample)\n"
    "  --port N         port to listen on (default 8090; 0 takes a free one)\n"
    "  --host ADDRESS   address to bind (default 127.0.0.1)\n"
    "  --database FILE  SQLite file with the counts (default promo_stats.db)\n"
    "  --stats          print the impressions and clicks per package and exit\n";

// Reads options from left to right, and a repeated option keeps its last value. Returns false on
// the first problem, by which time settings may already be partly changed.
bool Parse(const std::vector<std::string>& args, Settings& settings) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--stats") {
      settings.stats = true;
      continue;
    }
    // Every option other than --stats takes a value, so a trailing name without one is an error,
    // known or not.
    if (i + 1 >= args.size()) return false;
    const std::string& value = args[++i];
    if (arg == "--folder") {
      settings.folder = value;
    } else if (arg == "--host") {
      settings.host = value;
    } else if (arg == "--database") {
      settings.database = value;
    } else if (arg == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      // Text left after the digits is refused, so "80x" fails. A number too large for long is
      // clamped by strtol and then fails the upper bound.
      if (*end != '\0' || port < 0 || port > 65535) return false;
      settings.port = static_cast<int>(port);
    } else {
      return false;
    }
  }
  return true;
}

// Opening the store creates the table if it isn't there, so a new database prints just the header.
// The rows come out sorted by package because All returns a map.
int PrintStats(const std::string& database) {
  const promo::StatsStore store(database);
  std::cout << "package\timpressions\tclicks\n";
  for (const auto& [package, counts] : store.All()) {
    std::cout << package << '\t' << counts.impressions << '\t' << counts.clicks << '\n';
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!Parse(std::vector<std::string>(argv + 1, argv + argc), settings)) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    // Inside the try block because opening the database can throw. No port is bound on this path,
    // so it works beside a running server.
    if (settings.stats) return PrintStats(settings.database);
    promo::PromoServer server(settings.folder, settings.database);
    // Holds the port actually bound, which differs from the setting when 0 was asked for. The line
    // printed below therefore uses this value.
    const int port = server.Bind(settings.host, settings.port);
    if (port < 0) {
      std::cerr << "promo_server: cannot listen on " << settings.host << ":" << settings.port
                << "\n";
      return 1;
    }
    // Set before the handlers are installed, so a signal that arrives right after them already
    // finds the server.
    running = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    // std::endl flushes the line before Run blocks, so a script reading the output through a pipe
    // learns the port straight away.
    std::cout << "Serving " << settings.folder << " on http://" << settings.host << ":" << port
              << "/ (counts in " << settings.database << ")" << std::endl;
    server.Run();
    // Cleared while the server still exists, so a late signal doesn't reach a destroyed object.
    running = nullptr;
  } catch (const std::exception& e) {
    std::cerr << "promo_server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
