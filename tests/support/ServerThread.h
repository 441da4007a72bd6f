#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace test {

// Runs a bound server on its own thread for the life of the object; only ever on 127.0.0.1.
class ServerThread {
 public:
  ServerThread(std::function<void()> run, std::function<void()> stop,
               const std::function<bool()>& running)
      : stop_(std::move(stop)), thread_(std::move(run)) {
    // stop() before the accept loop is up would be lost and the join would hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~ServerThread() {
    stop_();
    thread_.join();
  }
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

 private:
  std::function<void()> stop_;
  std::thread thread_;
};

// An httplib server on a free port of 127.0.0.1, serving whatever handlers the test set.
class LocalHttpServer {
 public:
  httplib::Server server;

  // Call after the handlers are set.
  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_.emplace([this] { server.listen_after_bind(); }, [this] { server.stop(); },
                    [this] { return server.is_running(); });
  }
  std::string Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  int port_ = -1;
  std::optional<ServerThread> thread_;
};

// A listening socket on 127.0.0.1 that never accepts: connections complete in the kernel's
// queue and then hear nothing. backlog 0 keeps that queue at one, so a second connection
// waits for its handshake.
class SilentPeer {
 public:
  SilentPeer() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(fd_, 0);
    socklen_t size = sizeof(address);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPeer() { close(fd_); }
  SilentPeer(const SilentPeer&) = delete;
  SilentPeer& operator=(const SilentPeer&) = delete;
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

// A port of 127.0.0.1 nobody listens on.
inline int ClosedPort() {
  const SilentPeer peer;
  return peer.port();
}

}  // namespace test
