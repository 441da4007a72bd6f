/*
 * Serves a folder over HTTP and counts impressions and clicks per package in SQLite. A request
 * first meets the pre-routing handler, which logs its target and may refuse it; otherwise it goes
 * on to the static files or the stats route, which checks the parameters before adding to the
 * store. Handlers run on the server's worker threads, so one mutex guards both the store and the
 * request list. Callers bind first, then call Run, which blocks until Stop is called from another
 * thread.
 */
#include "tools/promo_server/PromoServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "tools/promo_server/GuardedServer.h"
#include "tools/promo_server/RequestChecks.h"

namespace promo {
namespace {
// Counted in bytes, not characters, so accented letters use up more than one.
constexpr std::size_t kMaxPackageLength = 256;
constexpr const char* kStatsPath = "/ads_mgmt/controllers/set_ads_stats.php";

// 0 or 1, the only counts a single request may add.
int Flag(const std::string& text) { return text == "1" ? 1 : text == "0" ? 0 : -1; }

void Refuse(httplib::Response& response, int status, const char* why) {
  response.status = status;
  response.set_content(why, "text/plain");
}

// The size of the served file that a request path names, when it names one.
std::size_t ServedSize(const std::filesystem::path& folder, const std::string& path) {
  // Dropping the leading slash matters: joining a folder with an absolute path would discard the
  // folder.
  const std::filesystem::path relative = std::filesystem::path(path).relative_path();
  std::error_code ec;
  // Whole path components are compared, so a name such as "a..b" is still allowed. The error_code
  // overloads report failure through ec instead of throwing.
  if (std::find(relative.begin(), relative.end(), "..") == relative.end() &&
      std::filesystem::is_regular_file(folder / relative, ec)) {
    const auto size = std::filesystem::file_size(folder / relative, ec);
    if (!ec) return static_cast<std::size_t>(size);
  }
  // A path that names no file, such as the stats address, still needs a size for its ranges to be
  // checked against. Half the maximum leaves room to add two such sizes without wrapping.
  return std::numeric_limits<std::size_t>::max() / 2;
}
}  // namespace

struct StatsStore::Db {
  sqlite3* handle = nullptr;
  // Runs even when the StatsStore constructor throws, because db_ is complete by then; closing a
  // null handle does nothing.
  ~Db() { sqlite3_close(handle); }

  void Exec(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      // The text belongs to SQLite, so it is copied before being freed and then thrown.
      const std::string why = message != nullptr ? message : "unknown error";
      sqlite3_free(message);
      throw std::runtime_error(why);
    }
  }
};

StatsStore::StatsStore(const std::string& file) : db_(std::make_unique<Db>()) {
  if (sqlite3_open(file.c_str(), &db_->handle) != SQLITE_OK) {
    throw std::runtime_error("cannot open " + file + ": " + sqlite3_errmsg(db_->handle));
  }
  // Waits up to two seconds for a lock held by another connection to the same file before failing.
  sqlite3_busy_timeout(db_->handle, 2000);
  // An existing table is left alone, which is how counts carry over from an earlier run.
  db_->Exec(
      "CREATE TABLE IF NOT EXISTS stats (package TEXT PRIMARY KEY, impressions INTEGER NOT NULL, "
      "clicks INTEGER NOT NULL) WITHOUT ROWID");
}

// Defined here because Db is incomplete in the header, and unique_ptr needs the full type to
// delete it.
StatsStore::~StatsStore() = default;

void StatsStore::Add(const std::string& package, long long impressions, long long clicks) {
  sqlite3_stmt* statement = nullptr;
  // The first request for a package inserts its row; later ones add to it. A row holding 1 and 1
  // that receives 0 impressions and 1 click becomes 1 and 2.
  sqlite3_prepare_v2(db_->handle,
                     "INSERT INTO stats (package, impressions, clicks) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(package) DO UPDATE SET impressions = impressions + ?2, "
                     "clicks = clicks + ?3",
                     -1, &statement, nullptr);
  // The length is passed explicitly, and SQLITE_TRANSIENT makes SQLite take its own copy of the
  // text.
  sqlite3_bind_text(statement, 1, package.data(), static_cast<int>(package.size()),
                    SQLITE_TRANSIENT);
  sqlite3_bind_int64(statement, 2, impressions);
  sqlite3_bind_int64(statement, 3, clicks);
  const int result = sqlite3_step(statement);
  // Finalized before the result is checked, so the statement is released on the throwing path as
  // well.
  sqlite3_finalize(statement);
  if (result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_->handle));
}

std::map<std::string, PackageCounts> StatsStore::All() const {
  std::map<std::string, PackageCounts> counts;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db_->handle, "SELECT package, impressions, clicks FROM stats", -1, &statement,
                     nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    // The text is fetched before its byte count, so that the count refers to this UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const int bytes = sqlite3_column_bytes(statement, 0);
    counts[std::string(text, static_cast<std::size_t>(bytes))] =
        PackageCounts{sqlite3_column_int64(statement, 1), sqlite3_column_int64(statement, 2)};
  }
  sqlite3_finalize(statement);
  return counts;
}

PromoServer::PromoServer(const std::filesystem::path& folder, const std::string& database)
    : server_(std::make_unique<GuardedServer>()), stats_(database) {
  server_->set_mount_point("/", folder.string());
  server_->Get(kStatsPath, [this](const httplib::Request& request, httplib::Response& response) {
    // A missing parameter reads as an empty string, which fails the checks below just like a bad
    // value. Click and impression may both be 0; the package then gets a row without its counts
    // rising.
    const std::string package = request.get_param_value("package_id");
    const int click = Flag(request.get_param_value("click"));
    const int impression = Flag(request.get_param_value("impression"));
    if (package.empty() || package.size() > kMaxPackageLength || !IsPrintableUtf8(package) ||
        click < 0 || impression < 0) {
      Refuse(response, 400, "bad request\n");
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      // Add takes impressions before clicks. If it throws, the OK below is not sent.
      stats_.Add(package, impression, click);
    }
    response.set_content("OK\n", "text/plain");
  });
  // Recorded on arrival: a logger runs only after the answer is written, which a client that
  // hangs up early (an icon over its size limit) has long stopped waiting for.
  server_->set_pre_routing_handler(
      [this, folder](const httplib::Request& request, httplib::Response& response) {
        {
          // Held just for the append, and ahead of the checks, so refused requests are listed too.
          const std::lock_guard lock(mutex_);
          requests_.push_back(request.target);
        }
        // A NUL would cut the file name short of the extension that chose the content type.
        if (request.path.find('\0') != std::string::npos) {
          Refuse(response, 400, "bad request\n");
          return httplib::Server::HandlerResponse::Handled;
        }
        // The handler keeps its own copy of folder, since the constructor's reference may be gone
        // when requests arrive. Requests without a Range header skip the file lookup.
        if (!request.ranges.empty() &&
            !RangesAcceptable(request.ranges, ServedSize(folder, request.path))) {
          Refuse(response, 416, "");
          return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
      });
}

// Stop does not join the thread that called Run. Whoever started that thread must see it finish
// before the members are destroyed.
PromoServer::~PromoServer() { Stop(); }

int PromoServer::Bind(const std::string& host, int port) { return server_->Bind(host, port); }

void PromoServer::Run() { server_->listen_after_bind(); }

void PromoServer::Stop() { server_->stop(); }

bool PromoServer::IsRunning() const { return server_->is_running(); }

std::vector<std::string> PromoServer::Requests() const {
  const std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the caller can read it while new requests come in.
  return requests_;
}

std::map<std::string, PackageCounts> PromoServer::Counts() const {
  // Uses the same lock as the stats route, so no Add runs during the read.
  const std::lock_guard lock(mutex_);
  return stats_.All();
}

}  // namespace promo
