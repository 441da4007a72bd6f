#pragma once

// Internal to the web client: what a request and the transport that runs it share.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"

namespace engine::detail {

// The state of one transfer, shared by the request that asked for it and the transport (the
// desktop's libcurl multi handle, the browser's fetch) that runs it.
struct HttpTransfer : Completion {
  bool IsDone() const override { return done; }

  std::string address;
  HttpLimits limits;
  void* handle = nullptr;  // the transport's own, while the transfer is under way
  std::weak_ptr<HttpMulti> multi;
  std::size_t maxBytes = 0;
  bool overflow = false;
  bool done = false;
  long status = 0;
  std::string body;
  std::string error;
  char errorBuffer[256] = {};  // the transport's own words for a failure

  void Fail(std::string why) {
    error = std::move(why);
    body.clear();
    done = true;
  }
};

// What each transport (libcurl on the desktop, fetch in the browser) provides.
std::shared_ptr<HttpMulti> MakeMulti();
void AddTransfer(HttpMulti& multi, const std::shared_ptr<HttpTransfer>& transfer);
// Stops a transfer still under way; the transport marks it failed.
void CancelTransfer(HttpMulti& multi, HttpTransfer& transfer);
// Moves every transfer on; once per frame on the main thread.
void PollTransfers(HttpMulti& multi);
std::size_t ActiveTransfers(const HttpMulti& multi);

}  // namespace engine::detail
