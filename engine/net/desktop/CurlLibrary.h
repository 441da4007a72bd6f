#pragma once

#include <curl/curl.h>

#include <memory>

namespace engine {

// libcurl's entry points, opened at run time instead of linked. With TLS, Kerberos, LDAP, ssh
// and the rest it needs, libcurl brings about thirty libraries that would otherwise be loaded
// and relocated before main(), a tenth of the start-up, for requests that come only later.
struct CurlLibrary {
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
  CURLMcode (*multiCleanup)(CURLM*) = nullptr;

  // Opens the library file and starts curl; nothing (with a log line saying why) when the file
  // is missing, lacks an entry point or curl cannot start. The library stays loaded for the
  // rest of the process.
  static std::unique_ptr<CurlLibrary> Open(const char* file);
  // The system's libcurl, opened once per process.
  static constexpr const char* kSystemFile = "libcurl.so.4";
};

}  // namespace engine
