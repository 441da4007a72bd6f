/*
 * Turns a JSON object of names and address texts into a map, and opens entries from it through the
 * platform. Load reads the whole file and hands it to Parse, so file and text follow the same
 * rules. Bad input is logged and leaves entries out instead of stopping the caller. Get's empty
 * answer is what Open tests before it calls the platform.
 */
#include "engine/platform/AddressBook.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

AddressBook AddressBook::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("Addresses: cannot read " + file.string() + "; links open nothing");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

AddressBook AddressBook::Parse(std::string_view text, std::string_view source) {
  AddressBook book;
  // With exceptions off, malformed text gives a discarded value, which fails the object check just
  // as an array would.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) {
    Log::Warning("Addresses: " + std::string(source) +
                 " is not a JSON object of names and addresses; links open nothing");
    return book;
  }
  for (const auto& [name, value] : root.items()) {
    if (value.is_string()) {
      book.entries_[name] = value.get<std::string>();
    } else {
      Log::Warning("Addresses: " + std::string(source) + ": " + name +
                   " is not a text; left empty");
    }
  }
  return book;
}

const std::string& AddressBook::Get(std::string_view name) const {
  // Static, so the returned reference outlives the call.
  static const std::string kEmpty;
  const auto it = entries_.find(name);
  return it == entries_.end() ? kEmpty : it->second;
}

void AddressBook::Set(std::string_view name, std::string address) {
  entries_.insert_or_assign(std::string(name), std::move(address));
}

bool AddressBook::Open(std::string_view name, Platform& platform) const {
  const std::string& address = Get(name);
  if (address.empty()) {
    Log::Warning("No address set for " + std::string(name) + "; nothing opened");
    return false;
  }
  platform.OpenURL(address);
  return true;
}

}  // namespace engine
