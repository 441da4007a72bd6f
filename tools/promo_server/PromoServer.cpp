/*
 * Serves a folder over HTTP and adds up impressions and clicks in an SQLite table. A request first
 * passes the pre-routing handler, which records its target, and then reaches either a static file
 * or the stats handler, which checks the parameters and calls StatsStore::Add. One mutex covers
 * both the request list and the store, because handlers run on the server's threads while Requests
 * and Counts may be called from another. Bind has to succeed before Run, which blocks until Stop.
 */
#include "tools/promo_server/PromoServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <stdexcept>

namespace promo {
namespace {
// Inclusive limit in bytes, after URL decoding: 256 is accepted and 257 is refused.
constexpr std::size_t kMaxPackageLength = 256;
constexpr const char* kStatsPath = "/ads_mgmt/controllers/set_ads_stats.php";

// 0 or 1, the only counts a single request may add.
int Flag(const std::string& text) { return text == "1" ? 1 : text == "0" ? 0 : -1; }
}  // namespace

// Owns the connection. SQLite may hand back a handle even when opening fails, and as db_ is
// already built when the StatsStore constructor throws, this destructor still closes it. Closing a
// null handle does nothing.
struct StatsStore::Db {
  sqlite3* handle = nullptr;
  ~Db() { sqlite3_close(handle); }

  void Exec(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      // Copied before the free below, since the text belongs to SQLite's allocator.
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
  // Waits up to 2000 ms for a lock held by another connection, such as a second process reading
  // the counts, before reporting the database as busy.
  sqlite3_busy_timeout(db_->handle, 2000);
  db_->Exec(
      "CREATE TABLE IF NOT EXISTS stats (package TEXT PRIMARY KEY, impressions INTEGER NOT NULL, "
      "clicks INTEGER NOT NULL) WITHOUT ROWID");
}

StatsStore::~StatsStore() = default;

// Inserts a new package or adds to its existing row in a single statement. The conflict clause
// relies on package being the primary key. With {1, 0} stored, adding 0 impressions and 1 click
// leaves {1, 1}.
void StatsStore::Add(const std::string& package, long long impressions, long long clicks) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db_->handle,
                     "INSERT INTO stats (package, impressions, clicks) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT(package) DO UPDATE SET impressions = impressions + ?2, "
                     "clicks = clicks + ?3",
                     -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, package.data(), static_cast<int>(package.size()),
                    SQLITE_TRANSIENT);
  sqlite3_bind_int64(statement, 2, impressions);
  sqlite3_bind_int64(statement, 3, clicks);
  const int result = sqlite3_step(statement);
  sqlite3_finalize(statement);
  // The step result was saved first because the statement has to be finalized on failure too,
  // before the throw.
  if (result != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_->handle));
}

std::map<std::string, PackageCounts> StatsStore::All() const {
  std::map<std::string, PackageCounts> counts;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db_->handle, "SELECT package, impressions, clicks FROM stats", -1, &statement,
                     nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    // The text pointer is valid only until the next step, so the bytes are copied into the key
    // within this pass. The length is asked for after the text, so it matches the UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const int bytes = sqlite3_column_bytes(statement, 0);
    counts[std::string(text, static_cast<std::size_t>(bytes))] =
        PackageCounts{sqlite3_column_int64(statement, 1), sqlite3_column_int64(statement, 2)};
  }
  sqlite3_finalize(statement);
  return counts;
}

PromoServer::PromoServer(const std::filesystem::path& folder, const std::string& database)
    : server_(std::make_unique<httplib::Server>()), stats_(database) {
  server_->set_mount_point("/", folder.string());
  // The handler captures this, so the object must stay at one address while the server runs. A
  // missing parameter reads as empty text, which Flag turns into -1 and so into a 400.
  server_->Get(kStatsPath, [this](const httplib::Request& request, httplib::Response& response) {
    const std::string package = request.get_param_value("package_id");
    const int click = Flag(request.get_param_value("click"));
    const int impression = Flag(request.get_param_value("impression"));
    if (package.empty() || package.size() > kMaxPackageLength || click < 0 || impression < 0) {
      response.status = 400;
      response.set_content("bad request\n", "text/plain");
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      stats_.Add(package, impression, click);
    }
    response.set_content("OK\n", "text/plain");
  });
  // Recorded on arrival: a logger runs only after the answer is written, which a client that
  // hangs up early (an icon over its size limit) has long stopped waiting for.
  server_->set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response&) {
        const std::lock_guard lock(mutex_);
        requests_.push_back(request.target);
        // Unhandled lets normal routing go on, so recording a request doesn't change its answer.
        // Targets that end in 404 are recorded too.
        return httplib::Server::HandlerResponse::Unhandled;
      });
}

// Stopping doesn't wait for a thread that is inside Run. Whoever started that thread has to join
// it before the server is destroyed.
PromoServer::~PromoServer() { Stop(); }

int PromoServer::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

void PromoServer::Run() { server_->listen_after_bind(); }

void PromoServer::Stop() { server_->stop(); }

// Turns true once the accept loop is up, so a starter can wait for it before calling Stop.
bool PromoServer::IsRunning() const { return server_->is_running(); }

// Returns a copy made under the lock, so the caller can read it while new requests arrive.
std::vector<std::string> PromoServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::map<std::string, PackageCounts> PromoServer::Counts() const {
  const std::lock_guard lock(mutex_);
  return stats_.All();
}

}  // namespace promo
