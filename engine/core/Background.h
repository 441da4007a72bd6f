#pragma once

#include <chrono>
#include <future>

namespace engine {

// How std::async runs work that goes on beside the caller: on a worker thread where the platform
// has threads (the build says which), else on the caller, when its result is first asked for.
inline constexpr std::launch kBesideLaunch =
    JETSKI_THREADS ? std::launch::async : std::launch::deferred;

// Whether taking the result costs no wait on a worker: it is there, or it is made by the taking.
template <typename T>
bool CanTakeNow(const std::future<T>& result) {
  return result.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace engine
