#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Platform;

// Named web and store addresses (the store pages, the privacy page, servers), read from one
// flat JSON object of name -> address text. The application may override single entries at
// start-up. A name that is not set reads as the empty address.
class AddressBook {
 public:
  static constexpr std::string_view kFileName = "config/addresses.json";

  // A missing or malformed file logs why and gives an empty book; the game runs on without links.
  static AddressBook Load(const std::filesystem::path& file);
  // The same from text; `source` names it in log lines.
  static AddressBook Parse(std::string_view text, std::string_view source);

  const std::string& Get(std::string_view name) const;
  void Set(std::string_view name, std::string address);

  // Opens the named address through the platform; an empty one logs and opens nothing.
  bool Open(std::string_view name, Platform& platform) const;

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace engine
