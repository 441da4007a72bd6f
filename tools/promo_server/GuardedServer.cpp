/*
 * Replaces the way httplib handles an accepted connection, so that a slow client cannot hold a
 * worker by sending its request in small pieces. Bind opens the listening socket; for each
 * connection the library then calls process_and_close_socket, which wraps the socket in a stream
 * with one fixed read deadline, handles a single request and closes it. Reads share that deadline,
 * while each write gets a timeout of its own.
 */
#include "tools/promo_server/GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace promo {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Clamped at 0 because poll takes a negative timeout as a wait without end.
  return static_cast<int>(std::max<long long>(0, left.count()));
}

bool WaitFor(int sock, short events, int milliseconds) {
  pollfd entry{sock, events, 0};
  for (;;) {
    const int ready = ::poll(&entry, 1, milliseconds);
    // A signal restarts the wait. A timeout (0) and a real error (-1) both come back as false.
    if (ready >= 0 || errno != EINTR) return ready > 0;
  }
}

void Address(const sockaddr_storage& address, std::string& ip, int& port) {
  // Zero-filled, so an address family other than the two below yields an empty ip; port then keeps
  // the caller's value.
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
    port = ntohs(v6.sin6_port);
  }
  ip = text.data();
}

// A connection whose reads all end at one deadline: the time a client has for its whole
// request, however slowly it sends it.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int sock, Clock::time_point readDeadline)
      : sock_(sock), readDeadline_(readDeadline) {}

  bool is_readable() const override {
    // The wait shrinks as the request goes on: 1200 ms into a 3000 ms deadline, 1800 ms are left.
    // Once it has passed, poll returns without waiting.
    return WaitFor(sock_, POLLIN, MillisecondsUntil(readDeadline_));
  }
  bool is_writable() const override {
    return WaitFor(sock_, POLLOUT, static_cast<int>(GuardedServer::kWriteTimeout.count()));
  }

  ssize_t read(char* data, size_t size) override {
    // The socket is read when the buffer is used up, so many small reads by the library share one
    // recv of up to 4096 bytes.
    if (next_ == end_) {
      if (!is_readable()) return -1;
      const ssize_t got = Retry([&] { return ::recv(sock_, buffer_.data(), buffer_.size(), 0); });
      // 0 means the peer has closed and -1 an error; both go to the caller and leave the buffer
      // empty.
      if (got <= 0) return got;
      next_ = 0;
      end_ = static_cast<std::size_t>(got);
    }
    // May return less than asked: with 10 bytes left, a request for 100 gets 10, and the next call
    // refills.
    const std::size_t taken = std::min(size, end_ - next_);
    std::copy_n(buffer_.data() + next_, taken, data);
    next_ += taken;
    return static_cast<ssize_t>(taken);
  }

  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // could end the process. send may also take fewer bytes than given, and that count is
    // returned.
    return Retry([&] { return ::send(sock_, data, size, MSG_NOSIGNAL); });
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      Address(address, ip, port);
    }
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      Address(address, ip, port);
    }
  }
  socket_t socket() const override { return sock_; }

 private:
  template <class Call>
  static ssize_t Retry(Call call) {
    for (;;) {
      const ssize_t result = call();
      if (result >= 0 || errno != EINTR) return result;
    }
  }

  int sock_;
  Clock::time_point readDeadline_;
  std::array<char, 4096> buffer_{};
  // The unread bytes lie in buffer_ from next_ up to but not including end_; equal values mean
  // none are left.
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

}  // namespace

GuardedServer::GuardedServer() {
  // The library owns the pool returned here and deletes it, hence the plain new.
  new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
}

int GuardedServer::Bind(const std::string& host, int port) {
  // bind_to_port reports just success, so the requested port is returned for it; for port 0 the
  // system's choice is.
  const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  // The library listens with a queue of 5; listening again on the bound socket deepens it.
  if (bound >= 0 && ::listen(svr_sock_, kListenBacklog) != 0) return -1;
  return bound;
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  // The clock starts when this call begins handling the connection.
  DeadlineStream stream(sock, Clock::now() + kRequestReadDeadline);
  bool closed = false;
  // The true asks for the connection to be closed after this request. This override also owns the
  // socket, so it is shut down and closed below whether or not the request was answered.
  const bool answered = process_request(stream, true, closed, nullptr);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return answered;
}

}  // namespace promo
