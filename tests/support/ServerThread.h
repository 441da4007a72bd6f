#pragma once

#include <httplib.h>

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

}  // namespace test
