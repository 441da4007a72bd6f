#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace detail {

// The state of one transfer, shared by the request that asked for it and the multi handle
// that runs it.
struct HttpTransfer : Completion {
  bool IsDone() const override { return done; }

  CURL* easy = nullptr;
  std::weak_ptr<HttpMulti> multi;
  std::size_t maxBytes = 0;
  bool overflow = false;
  bool done = false;
  long status = 0;
  std::string body;
  std::string error;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  void Fail(std::string why) {
    error = std::move(why);
    body.clear();
    done = true;
  }
};

namespace {
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<HttpTransfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.body.size() + bytes > transfer.maxBytes) {
    transfer.overflow = true;
    return 0;  // aborts the transfer with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

void InitCurlOnce() {
  static const bool ready = [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      Log::Error("HTTP: libcurl could not start");
      return false;
    }
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if ((info->features & CURL_VERSION_ASYNCHDNS) == 0) {
      Log::Warning(
          "HTTP: this libcurl resolves host names synchronously; a slow look-up stalls "
          "a frame");
    }
    return true;
  }();
  (void)ready;
}
}  // namespace

// Made with the first request: curl's start-up, TLS included, takes about 2 MB that a session
// without requests never needs.
class HttpMulti {
 public:
  HttpMulti() = default;
  ~HttpMulti() {
    for (const auto& transfer : active_) Release(*transfer, "cancelled");
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
  }
  HttpMulti(const HttpMulti&) = delete;
  HttpMulti& operator=(const HttpMulti&) = delete;

  void Add(const std::shared_ptr<HttpTransfer>& transfer) {
    if (multi_ == nullptr) multi_ = curl_multi_init();
    if (multi_ == nullptr || curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
      curl_easy_cleanup(transfer->easy);
      transfer->easy = nullptr;
      transfer->Fail("the request could not be started");
      return;
    }
    active_.push_back(transfer);
  }

  void Cancel(HttpTransfer& transfer) {
    Release(transfer, "cancelled");
    std::erase_if(active_, [&transfer](const auto& t) { return t.get() == &transfer; });
  }

  void Poll() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = std::find_if(active_.begin(), active_.end(), [message](const auto& t) {
        return t->easy == message->easy_handle;
      });
      if (found == active_.end()) continue;
      Finish(**found, message->data.result);
      active_.erase(found);
    }
  }

  std::size_t ActiveCount() const { return active_.size(); }

 private:
  void Finish(HttpTransfer& transfer, CURLcode result) {
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.status);
    std::string why;
    if (transfer.overflow || result == CURLE_FILESIZE_EXCEEDED) {
      why = "the answer is larger than " + std::to_string(transfer.maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
      why = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
    } else if (transfer.status < 200 || transfer.status > 299) {
      // A 404 is an answer, not a transport error, but the request still failed.
      why = "HTTP " + std::to_string(transfer.status);
    }
    if (why.empty()) {
      transfer.done = true;
      Release(transfer, "");
    } else {
      Release(transfer, std::move(why));
    }
  }

  // Hands the easy handle back to curl; a non-empty reason marks the transfer failed.
  void Release(HttpTransfer& transfer, std::string why) {
    if (transfer.easy != nullptr) {
      curl_multi_remove_handle(multi_, transfer.easy);
      curl_easy_cleanup(transfer.easy);
      transfer.easy = nullptr;
    }
    if (!why.empty()) transfer.Fail(std::move(why));
    transfer.done = true;
  }

  CURLM* multi_ = nullptr;
  std::vector<std::shared_ptr<HttpTransfer>> active_;
};

}  // namespace detail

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
  if (const auto multi = transfer_->multi.lock()) multi->Cancel(*transfer_);
}

namespace {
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

HttpClient::HttpClient(HttpLimits limits)
    : limits_(limits), multi_(std::make_shared<detail::HttpMulti>()) {}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::Get(const std::string& address, std::size_t maxBytes) {
  auto transfer = std::make_shared<detail::HttpTransfer>();
  transfer->multi = multi_;
  transfer->maxBytes = maxBytes;
  // Without a scheme curl would guess one and look the first word up as a host.
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    transfer->Fail("not a web address: \"" + address + "\"");
    return HttpRequest(std::move(transfer));
  }
  detail::InitCurlOnce();
  CURL* easy = curl_easy_init();
  if (easy == nullptr) {
    transfer->Fail("the request could not be made");
    return HttpRequest(std::move(transfer));
  }
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, detail::Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  multi_->Add(transfer);
  return HttpRequest(std::move(transfer));
}

void HttpClient::Poll() { multi_->Poll(); }

std::size_t HttpClient::ActiveCount() const { return multi_->ActiveCount(); }

}  // namespace engine
