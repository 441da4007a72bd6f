#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace promo {

class GuardedServer;

struct PackageCounts {
  long long impressions = 0;
  long long clicks = 0;
  bool operator==(const PackageCounts&) const = default;
};

// Impressions and clicks per package, kept in SQLite. Every statement binds its values.
class StatsStore {
 public:
  // ":memory:" keeps the counts for the life of the store only. Throws when the file cannot be
  // opened.
  explicit StatsStore(const std::string& file);
  ~StatsStore();
  StatsStore(const StatsStore&) = delete;
  StatsStore& operator=(const StatsStore&) = delete;

  void Add(const std::string& package, long long impressions, long long clicks);
  std::map<std::string, PackageCounts> All() const;

 private:
  struct Db;
  std::unique_ptr<Db> db_;
};

// The cross-promotion server: the promotion folder as static files (settings files and icons,
// laid out as their addresses name them) and the stats address that counts what was shown and
// tapped.
class PromoServer {
 public:
  PromoServer(const std::filesystem::path& folder, const std::string& database);
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  // Binds to the address; port 0 takes a free one. Returns the port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop.
  void Run();
  void Stop();
  bool IsRunning() const;

  // Every request target as it arrived, still encoded.
  std::vector<std::string> Requests() const;
  std::map<std::string, PackageCounts> Counts() const;

 private:
  std::unique_ptr<GuardedServer> server_;
  mutable std::mutex mutex_;  // the server answers on its own threads
  StatsStore stats_;
  std::vector<std::string> requests_;
};

}  // namespace promo
