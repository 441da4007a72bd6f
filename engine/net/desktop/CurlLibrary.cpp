/*
 * Loads libcurl at run time and fills a table of function pointers from it. Open loads the file,
 * looks up each function the table needs and then runs curl's global start; a failure at any of
 * these steps is logged and gives a null result, so a caller gets either a complete table or none.
 */
#include "engine/net/desktop/CurlLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Looks one symbol up and stores it with the type of the pointer passed in. That type must match
// the library's real signature, as dlsym returns an untyped address and nothing checks the cast.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr) Log::Error(std::string("HTTP: libcurl has no ") + name);
  return function != nullptr;
}

// curl's process-wide start, TLS included, which must come before any other call.
bool Start(void* library) {
  CURLcode (*globalInit)(long) = nullptr;
  curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
  if (!Resolve(library, "curl_global_init", globalInit) ||
      !Resolve(library, "curl_version_info", versionInfo)) {
    return false;
  }
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    Log::Error("HTTP: libcurl could not start");
    return false;
  }
  // Only a warning, since requests still work without asynchronous look-ups.
  if ((versionInfo(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS) == 0) {
    Log::Warning(
        "HTTP: this libcurl resolves host names synchronously; a slow look-up stalls a frame");
  }
  return true;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const char* file) {
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
  // curl's symbols from being used to resolve those of libraries loaded afterwards.
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    Log::Error(std::string("HTTP: cannot load libcurl (") + dlerror() + "); requests will fail");
    return nullptr;
  }
  auto curl = std::make_unique<CurlLibrary>();
  // The chain ends at the first missing function, so only that one is logged.
  const bool resolved = Resolve(library, "curl_easy_init", curl->easyInit) &&
                        Resolve(library, "curl_easy_setopt", curl->easySetopt) &&
                        Resolve(library, "curl_easy_getinfo", curl->easyGetinfo) &&
                        Resolve(library, "curl_easy_cleanup", curl->easyCleanup) &&
                        Resolve(library, "curl_easy_strerror", curl->easyStrerror) &&
                        Resolve(library, "curl_multi_init", curl->multiInit) &&
                        Resolve(library, "curl_multi_add_handle", curl->multiAddHandle) &&
                        Resolve(library, "curl_multi_remove_handle", curl->multiRemoveHandle) &&
                        Resolve(library, "curl_multi_perform", curl->multiPerform) &&
                        Resolve(library, "curl_multi_info_read", curl->multiInfoRead) &&
                        Resolve(library, "curl_multi_cleanup", curl->multiCleanup);
  if (!resolved || !Start(library)) {
    dlclose(library);
    return nullptr;
  }
  // The library stays loaded on success, because the pointers in the table lead into its code.
  return curl;
}

}  // namespace engine
