/*
 * Runs a promotion server on a background thread for a test and sends it requests. The constructor
 * binds before it starts the thread, so the port is known by the time a request needs it.
 */
#pragma once

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/ServerThread.h"
#include "tools/promo_server/PromoServer.h"

namespace promo {

// The server on a free port of 127.0.0.1 for the life of the object.
class Running {
 public:
  Running(const std::filesystem::path& folder, const std::string& database)
      : server_(folder, database) {
    port_ = server_.Bind("127.0.0.1", 0);
    thread_.emplace([this] { server_.Run(); }, [this] { server_.Stop(); },
                    [this] { return server_.IsRunning(); });
  }
  PromoServer& server() { return server_; }
  int port() const { return port_; }
  int Get(const std::string& target, const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", port_);
    const auto result = client.Get(target, headers);
    // -1 stands for no HTTP answer at all, so it cannot be mistaken for a status.
    return result ? result->status : -1;
  }

 private:
  PromoServer server_;
  int port_ = -1;
  // Filled in after Bind, hence optional. Declared last, it is destroyed first, while the server
  // its callables use still exists.
  std::optional<::test::ServerThread> thread_;
};

}  // namespace promo
