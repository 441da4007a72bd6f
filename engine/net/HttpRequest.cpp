/*
 * Gives the holder of a request its view of a transfer shared with the transport, and cancels that
 * transfer when the holder lets go of it early.
 */
#include "engine/net/HttpTransfer.h"

namespace engine {

HttpRequest::HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer)
    : transfer_(std::move(transfer)) {}

HttpRequest::~HttpRequest() { Cancel(); }

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    // Must come before the move, which drops the only pointer this request has to its old
    // transfer.
    Cancel();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

void HttpRequest::Cancel() {
  if (!transfer_ || transfer_->done) return;
  if (const auto multi = transfer_->multi.lock()) detail::CancelTransfer(*multi, *transfer_);
}

namespace {
// One shared result for requests without a transfer: done, with the error "no request", so the
// accessors can return references.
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
// An unfinished transfer has an empty error too, hence the check of done.
bool HttpRequest::ok() const { return transfer_ && transfer_->done && transfer_->error.empty(); }
long HttpRequest::status() const { return transfer_ ? transfer_->status : 0; }
const std::string& HttpRequest::body() const {
  return transfer_ ? transfer_->body : Finished().body;
}
const std::string& HttpRequest::error() const {
  return transfer_ ? transfer_->error : Finished().error;
}

}  // namespace engine
