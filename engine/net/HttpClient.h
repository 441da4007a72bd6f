#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePoll.h"
#include "engine/core/Routine.h"

namespace engine {

// Limits every request runs under; tests shorten the timeouts.
struct HttpLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  long maxRedirects = 3;
};

namespace detail {
struct HttpTransfer;
class HttpMulti;
}  // namespace detail

// One GET request. A routine waits on it with WaitFor(request); dropping the request (with the
// routine that holds it) cancels a transfer still under way.
class HttpRequest {
 public:
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer);
  ~HttpRequest();
  HttpRequest(HttpRequest&&) noexcept = default;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const Completion& completion() const;
  bool done() const;
  // Finished with a 2xx answer within its size cap.
  bool ok() const;
  long status() const;
  const std::string& body() const;
  // Why it failed, empty when it did not.
  const std::string& error() const;

 private:
  void Cancel();
  std::shared_ptr<detail::HttpTransfer> transfer_;
};

inline detail::WaitAwaiter WaitFor(const HttpRequest& request) {
  return WaitFor(request.completion());
}

// GET requests on libcurl's multi interface. Nothing blocks: Poll, once per frame on the main
// thread, moves every transfer on and finishes those that are over.
class HttpClient : public FramePoll {
 public:
  explicit HttpClient(HttpLimits limits = {});
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The answer may hold at most maxBytes; a larger one fails the request.
  HttpRequest Get(const std::string& address, std::size_t maxBytes);
  void Poll() override;
  std::size_t ActiveCount() const;
  const HttpLimits& limits() const { return limits_; }
  void SetLimits(const HttpLimits& limits) { limits_ = limits; }

 private:
  HttpLimits limits_;
  std::shared_ptr<detail::HttpMulti> multi_;
};

}  // namespace engine
