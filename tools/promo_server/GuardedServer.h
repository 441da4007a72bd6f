#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

namespace promo {

// An httplib server that holds up under load and slow clients: a listen queue deep enough for a
// burst of connections, a worker pool larger than a handful of stalled clients, a deadline for
// reading each whole request (a client that trickles its header lines is dropped when it passes),
// and one request per connection, so no idle keep-alive holds a worker.
class GuardedServer : public httplib::Server {
 public:
  static constexpr int kListenBacklog = 1024;
  static constexpr std::size_t kWorkers = 128;
  static constexpr std::chrono::milliseconds kRequestReadDeadline{3000};
  static constexpr std::chrono::milliseconds kWriteTimeout{5000};

  GuardedServer();

  // Binds to the address; port 0 takes a free one. Returns the port, or -1.
  int Bind(const std::string& host, int port);

 private:
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace promo
