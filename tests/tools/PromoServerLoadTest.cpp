// The reference server under a burst of connections and under clients that trickle their
// requests. Bounded: a fixed number of sockets, every wait capped, the server on 127.0.0.1.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/state/TestFiles.h"
#include "tests/tools/RunningPromoServer.h"

namespace promo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kSettings = "/crosspromo/Android/Settings/crossPromo.txt";

// A folder with one settings file, served by the server for the life of the object.
class LoadTest : public ::testing::Test {
 protected:
  LoadTest() {
    fs::create_directories(folder_.Path() / "crosspromo" / "Android" / "Settings");
    test_support::WriteFileBytes(folder_.Path() / fs::path(kSettings).relative_path(),
                                 "com.a\ncom.b\n");
    running_.emplace(folder_.Path(), ":memory:");
  }
  int port() const { return running_->port(); }

 private:
  test_support::TempDir folder_;
  std::optional<Running> running_;
};

// A non-blocking connection to the server on 127.0.0.1.
class Connection {
 public:
  explicit Connection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  }
  ~Connection() {
    if (fd_ >= 0) ::close(fd_);
  }
  Connection(Connection&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)),
        pending_(std::move(other.pending_)),
        received_(std::move(other.received_)),
        closed_(other.closed_) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  int fd() const { return fd_; }
  bool closed() const { return closed_; }
  bool wantsToWrite() const { return !pending_.empty(); }
  const std::string& received() const { return received_; }
  void Queue(std::string bytes) { pending_ += bytes; }

  // Moves what the socket is ready for; false once the server has closed the connection.
  void Pump(short revents) {
    if ((revents & POLLOUT) != 0 && !pending_.empty()) {
      const ssize_t sent = ::send(fd_, pending_.data(), pending_.size(), MSG_NOSIGNAL);
      if (sent > 0) pending_.erase(0, static_cast<std::size_t>(sent));
    }
    if ((revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof(buffer), 0);
      if (got > 0) {
        received_.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        closed_ = true;
      }
    }
  }

 private:
  int fd_;
  std::string pending_;
  std::string received_;
  bool closed_ = false;
};

// Pumps the connections until each is closed by the server or the deadline passes; the time
// each one closed, from start, in the same order.
std::vector<milliseconds> PumpUntilClosed(std::vector<Connection>& connections,
                                          Clock::time_point start, Clock::time_point deadline) {
  std::vector<milliseconds> closedAt(connections.size(), milliseconds::max());
  std::vector<pollfd> polls;
  std::vector<std::size_t> index;
  while (Clock::now() < deadline) {
    polls.clear();
    index.clear();
    for (std::size_t i = 0; i < connections.size(); ++i) {
      if (connections[i].closed()) continue;
      const short events = connections[i].wantsToWrite() ? POLLIN | POLLOUT : POLLIN;
      polls.push_back({connections[i].fd(), events, 0});
      index.push_back(i);
    }
    if (polls.empty()) break;
    ::poll(polls.data(), polls.size(), 100);
    for (std::size_t k = 0; k < polls.size(); ++k) {
      Connection& connection = connections[index[k]];
      connection.Pump(polls[k].revents);
      if (connection.closed()) {
        closedAt[index[k]] = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
      }
    }
  }
  return closedAt;
}

std::string Request(const std::string& target) {
  return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

bool AnsweredWithTheFile(const Connection& connection) {
  const std::string& answer = connection.received();
  return answer.starts_with("HTTP/1.1 200") && answer.ends_with("\r\n\r\ncom.a\ncom.b\n");
}

milliseconds Percentile(std::vector<milliseconds> times, double fraction) {
  std::sort(times.begin(), times.end());
  return times[static_cast<std::size_t>(fraction * static_cast<double>(times.size() - 1))];
}

// Each connection's socket on both ends lives in this process; false when the system allows
// fewer descriptors than wanted.
bool AllowFileDescriptors(rlim_t wanted) {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur >= wanted) return true;
  if (limit.rlim_max < wanted) return false;
  limit.rlim_cur = wanted;
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

TEST_F(LoadTest, AThousandSimultaneousRequestsAreAllAnswered) {
  constexpr std::size_t kClients = 1000;
  if (!AllowFileDescriptors(3 * kClients)) GTEST_SKIP() << "too few file descriptors allowed";
  std::vector<Connection> connections;
  connections.reserve(kClients);
  const Clock::time_point start = Clock::now();
  for (std::size_t i = 0; i < kClients; ++i) {
    connections.emplace_back(port());
    connections.back().Queue(Request(kSettings));
  }
  // Generous: only a hang or a lost connection fails; the time taken is printed.
  const auto closedAt = PumpUntilClosed(connections, start, start + std::chrono::seconds(30));
  const auto answered = std::count_if(connections.begin(), connections.end(), AnsweredWithTheFile);
  EXPECT_EQ(answered, static_cast<long>(kClients));
  std::printf("1000 simultaneous requests: %ld answered, median %lld ms, slowest %lld ms\n",
              static_cast<long>(answered),
              static_cast<long long>(Percentile(closedAt, 0.5).count()),
              static_cast<long long>(Percentile(closedAt, 1.0).count()));
}

TEST_F(LoadTest, SlowClientsAreCutOffAndDoNotStarveOthers) {
  constexpr std::size_t kSlow = 50;
  constexpr int kNormal = 20;
  if (!AllowFileDescriptors(4 * kSlow + 64)) GTEST_SKIP() << "too few file descriptors allowed";
  std::vector<milliseconds> slowClosedAt(kSlow, milliseconds::max());
  // Each slow client sends a request line and then a header line every second, for up to 20 s,
  // never the blank line that ends the head.
  std::thread slow([&] {
    std::vector<Connection> clients;
    for (std::size_t i = 0; i < kSlow; ++i) {
      clients.emplace_back(port());
      clients.back().Queue("GET " + std::string(kSettings) + " HTTP/1.1\r\n");
    }
    const Clock::time_point start = Clock::now();
    for (int second = 1; second <= 20; ++second) {
      PumpUntilClosed(clients, start, start + std::chrono::seconds(second));
      for (std::size_t i = 0; i < kSlow; ++i) {
        if (clients[i].closed() && slowClosedAt[i] == milliseconds::max()) {
          slowClosedAt[i] = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        }
        if (!clients[i].closed()) clients[i].Queue("X-Slow: " + std::to_string(second) + "\r\n");
      }
      if (std::all_of(clients.begin(), clients.end(), [](auto& c) { return c.closed(); })) break;
    }
  });
  std::this_thread::sleep_for(milliseconds(500));  // every slow client is connected and stalling

  std::vector<milliseconds> latencies;
  int answered = 0;
  for (int i = 0; i < kNormal; ++i) {
    const Clock::time_point start = Clock::now();
    std::vector<Connection> one;
    one.emplace_back(port());
    one.back().Queue(Request(kSettings));
    // Bounded so that starvation fails the test instead of hanging it.
    const auto closedAt = PumpUntilClosed(one, start, start + std::chrono::seconds(5));
    answered += AnsweredWithTheFile(one.front()) ? 1 : 0;
    latencies.push_back(closedAt.front());
    std::this_thread::sleep_for(milliseconds(50));
  }
  slow.join();
  EXPECT_EQ(answered, kNormal);
  const auto cutOff = std::count_if(slowClosedAt.begin(), slowClosedAt.end(),
                                    [](milliseconds t) { return t != milliseconds::max(); });
  EXPECT_EQ(cutOff, static_cast<long>(kSlow)) << "slow clients still held after 20 s";
  std::printf(
      "with %zu slow clients: %d of %d answered, slowest %lld ms; slow clients cut off "
      "after %lld to %lld ms\n",
      kSlow, answered, kNormal, static_cast<long long>(Percentile(latencies, 1.0).count()),
      static_cast<long long>(Percentile(slowClosedAt, 0.0).count()),
      static_cast<long long>(Percentile(slowClosedAt, 1.0).count()));
}

}  // namespace
}  // namespace promo
