/*
 * Starts GET requests and gives callers a handle to each. Get creates a transfer shared by the
 * returned HttpRequest and the transport, Poll moves the transfers on, and the request reads its
 * results from the shared state. Dropping or overwriting a request cancels its transfer if it is
 * not done.
 */
#include "engine/net/HttpTransfer.h"

namespace engine {

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer)
    : transfer_(std::move(transfer)) {}

HttpRequest::~HttpRequest() { Cancel(); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    Cancel();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

void HttpRequest::Cancel() {
  if (!transfer_ || transfer_->done) return;
  // The link is weak, so a request may outlive its client; there is then nothing left to cancel.
  if (const auto multi = transfer_->multi.lock()) detail::CancelTransfer(*multi, *transfer_);
}

namespace {
// Stands in for the transfer of a default-constructed or moved-from request. It is already done,
// so a routine waiting on it is not held up.
const detail::HttpTransfer& Finished() {
  static const detail::HttpTransfer finished = [] {
    detail::HttpTransfer t;
    t.Fail("no request");
    return t;
  }();
  return finished;
}
}  // namespace

const Completion& HttpRequest::completion() const { return transfer_ ? *transfer_ : Finished(); }
bool HttpRequest::done() const { return completion().IsDone(); }
bool HttpRequest::ok() const { return transfer_ && transfer_->done && transfer_->error.empty(); }
long HttpRequest::status() const { return transfer_ ? transfer_->status : 0; }
const std::string& HttpRequest::body() const {
  return transfer_ ? transfer_->body : Finished().body;
}
const std::string& HttpRequest::error() const {
  return transfer_ ? transfer_->error : Finished().error;
}

HttpClient::HttpClient(HttpLimits limits) : limits_(limits), multi_(detail::MakeMulti()) {}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::Get(const std::string& address, std::size_t maxBytes) {
  auto transfer = std::make_shared<detail::HttpTransfer>();
  transfer->multi = multi_;
  transfer->maxBytes = maxBytes;
  // Without a scheme curl would guess one and look the first word up as a host.
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    // The request comes back already done and failed, without reaching the transport.
    transfer->Fail("not a web address: \"" + address + "\"");
    return HttpRequest(std::move(transfer));
  }
  transfer->address = address;
  // Limits are copied per request, so SetLimits affects later requests only.
  transfer->limits = limits_;
  detail::AddTransfer(*multi_, transfer);
  return HttpRequest(std::move(transfer));
}

void HttpClient::Poll() { detail::PollTransfers(*multi_); }

std::size_t HttpClient::ActiveCount() const { return detail::ActiveTransfers(*multi_); }

}  // namespace engine
