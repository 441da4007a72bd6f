#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/net/HttpTransfer.h"

namespace engine {
namespace detail {
namespace {

// What a fetch under way reports back to: the transfer, unless its request was dropped.
struct Slot {
  std::weak_ptr<HttpTransfer> transfer;
  std::weak_ptr<HttpMulti> multi;
};

std::string TooLarge(std::size_t maxBytes) {
  return "the answer is larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

// Runs one client's transfers on the browser's fetch. The browser calls back between frames,
// on the thread that runs them; the redirects it follows are its own to limit, and its timeout
// covers the connection and the answer together.
class HttpMulti : public std::enable_shared_from_this<HttpMulti> {
 public:
  HttpMulti() = default;
  ~HttpMulti() {
    for (const auto& transfer : active_) transfer->Fail("cancelled");
  }
  HttpMulti(const HttpMulti&) = delete;
  HttpMulti& operator=(const HttpMulti&) = delete;

  void Add(const std::shared_ptr<HttpTransfer>& transfer) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned>(std::max(transfer->limits.totalTimeoutMs, 1L));
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    attr.onprogress = Progress;
    // Freed when the fetch finishes, whether or not anyone still waits for it.
    attr.userData = new Slot{transfer, weak_from_this()};
    transfer->handle = emscripten_fetch(&attr, transfer->address.c_str());
    if (transfer->handle == nullptr) {
      transfer->Fail("the request could not be started");
      return;
    }
    active_.push_back(transfer);
  }

  // The fetch runs on to its end, unheard: closing one under way is not safe in this runtime.
  void Cancel(HttpTransfer& transfer) {
    if (std::erase_if(active_, [&transfer](const auto& t) { return t.get() == &transfer; }) > 0)
      transfer.Fail("cancelled");
  }

  std::size_t ActiveCount() const { return active_.size(); }

 private:
  static void Progress(emscripten_fetch_t* fetch) {
    const auto* slot = static_cast<Slot*>(fetch->userData);
    if (const auto transfer = slot->transfer.lock()) {
      const std::size_t received = fetch->dataOffset + fetch->numBytes;
      if (fetch->totalBytes > transfer->maxBytes || received > transfer->maxBytes)
        transfer->overflow = true;
    }
  }

  static void Finished(emscripten_fetch_t* fetch) {
    const auto* slot = static_cast<Slot*>(fetch->userData);
    const auto transfer = slot->transfer.lock();
    const auto multi = slot->multi.lock();
    if (transfer && multi && !transfer->done) multi->Finish(*transfer, *fetch);
    delete slot;
    emscripten_fetch_close(fetch);
  }

  void Finish(HttpTransfer& transfer, const emscripten_fetch_t& fetch) {
    std::erase_if(active_, [&transfer](const auto& t) { return t.get() == &transfer; });
    transfer.handle = nullptr;
    transfer.status = fetch.status;
    if (transfer.overflow || fetch.numBytes > transfer.maxBytes) {
      transfer.Fail(TooLarge(transfer.maxBytes));
    } else if (fetch.status == 0) {
      transfer.Fail(fetch.statusText[0] != '\0' ? fetch.statusText
                                                : "the request failed or timed out");
    } else if (fetch.status < 200 || fetch.status > 299) {
      transfer.Fail("HTTP " + std::to_string(fetch.status));
    } else {
      transfer.body.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
      transfer.done = true;
    }
  }

  std::vector<std::shared_ptr<HttpTransfer>> active_;
};

std::shared_ptr<HttpMulti> MakeMulti() { return std::make_shared<HttpMulti>(); }
void AddTransfer(HttpMulti& multi, const std::shared_ptr<HttpTransfer>& transfer) {
  multi.Add(transfer);
}
void CancelTransfer(HttpMulti& multi, HttpTransfer& transfer) { multi.Cancel(transfer); }
// The browser moves transfers on by itself, between frames.
void PollTransfers(HttpMulti& /*multi*/) {}
std::size_t ActiveTransfers(const HttpMulti& multi) { return multi.ActiveCount(); }

}  // namespace detail

}  // namespace engine
