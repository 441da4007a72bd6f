#include <algorithm>
#include <chrono>
#include <future>

#include "engine/net/HttpTransfer.h"
#include "engine/net/desktop/CurlLibrary.h"

namespace engine {
namespace detail {

static_assert(sizeof(HttpTransfer::errorBuffer) >= CURL_ERROR_SIZE);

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

// Opened on a worker at the first request, so that neither the start-up nor a frame waits
// for it; requests made in the meantime wait in their client's queue.
const std::shared_future<std::unique_ptr<CurlLibrary>>& SharedCurl() {
  static const std::shared_future<std::unique_ptr<CurlLibrary>> curl =
      std::async(std::launch::async, [] {
        return CurlLibrary::Open(CurlLibrary::kSystemFile);
      }).share();
  return curl;
}
}  // namespace

// Runs one client's transfers. libcurl and the multi handle come with the first request: curl's
// start-up, TLS included, takes about 2 MB that a session without requests never needs.
class HttpMulti {
 public:
  HttpMulti() = default;
  ~HttpMulti() {
    for (const auto& transfer : queued_) transfer->Fail("cancelled");
    for (const auto& transfer : active_) Release(*transfer, "cancelled");
    if (multi_ != nullptr) curl_->multiCleanup(multi_);
    // curl's start must not outlive the client: at exit, TLS would go on starting on the worker
    // while the process tears the TLS library down under it.
    if (asked_) SharedCurl().wait();
  }
  HttpMulti(const HttpMulti&) = delete;
  HttpMulti& operator=(const HttpMulti&) = delete;

  void Add(const std::shared_ptr<HttpTransfer>& transfer) {
    SharedCurl();
    asked_ = true;
    queued_.push_back(transfer);
  }

  void Cancel(HttpTransfer& transfer) {
    const auto same = [&transfer](const auto& t) { return t.get() == &transfer; };
    if (std::erase_if(queued_, same) > 0) {
      transfer.Fail("cancelled");
      return;
    }
    Release(transfer, "cancelled");
    std::erase_if(active_, same);
  }

  void Poll() {
    StartQueued();
    if (active_.empty()) return;
    int running = 0;
    curl_->multiPerform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_->multiInfoRead(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = std::find_if(active_.begin(), active_.end(), [message](const auto& t) {
        return t->handle == message->easy_handle;
      });
      if (found == active_.end()) continue;
      Finish(**found, message->data.result);
      active_.erase(found);
    }
  }

  std::size_t ActiveCount() const { return queued_.size() + active_.size(); }

 private:
  // The queue goes on its way once libcurl is open, or fails when it could not be.
  void StartQueued() {
    if (queued_.empty()) return;
    const auto& library = SharedCurl();
    if (library.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    curl_ = library.get().get();
    for (const auto& transfer : queued_) Start(transfer);
    queued_.clear();
  }

  void Start(const std::shared_ptr<HttpTransfer>& transfer) {
    if (curl_ == nullptr) {
      transfer->Fail("libcurl is not available");
      return;
    }
    CURL* easy = curl_->easyInit();
    if (easy == nullptr) {
      transfer->Fail("the request could not be made");
      return;
    }
    transfer->handle = easy;
    const HttpLimits& limits = transfer->limits;
    curl_->easySetopt(easy, CURLOPT_URL, transfer->address.c_str());
    curl_->easySetopt(easy, CURLOPT_HTTPGET, 1L);
    curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easySetopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_->easySetopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));
    curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    if (multi_ == nullptr) multi_ = curl_->multiInit();
    if (multi_ == nullptr || curl_->multiAddHandle(multi_, easy) != CURLM_OK) {
      curl_->easyCleanup(easy);
      transfer->handle = nullptr;
      transfer->Fail("the request could not be started");
      return;
    }
    active_.push_back(transfer);
  }

  void Finish(HttpTransfer& transfer, CURLcode result) {
    curl_->easyGetinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &transfer.status);
    std::string why;
    if (transfer.overflow || result == CURLE_FILESIZE_EXCEEDED) {
      why = "the answer is larger than " + std::to_string(transfer.maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
      why = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_->easyStrerror(result);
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
    if (transfer.handle != nullptr) {
      curl_->multiRemoveHandle(multi_, transfer.handle);
      curl_->easyCleanup(transfer.handle);
      transfer.handle = nullptr;
    }
    if (!why.empty()) transfer.Fail(std::move(why));
    transfer.done = true;
  }

  const CurlLibrary* curl_ = nullptr;  // once open
  bool asked_ = false;                 // for libcurl, which may still be opening
  CURLM* multi_ = nullptr;
  std::vector<std::shared_ptr<HttpTransfer>> queued_;  // until libcurl is open
  std::vector<std::shared_ptr<HttpTransfer>> active_;
};

std::shared_ptr<HttpMulti> MakeMulti() { return std::make_shared<HttpMulti>(); }
void AddTransfer(HttpMulti& multi, const std::shared_ptr<HttpTransfer>& transfer) {
  multi.Add(transfer);
}
void CancelTransfer(HttpMulti& multi, HttpTransfer& transfer) { multi.Cancel(transfer); }
void PollTransfers(HttpMulti& multi) { multi.Poll(); }
std::size_t ActiveTransfers(const HttpMulti& multi) { return multi.ActiveCount(); }

}  // namespace detail

}  // namespace engine
