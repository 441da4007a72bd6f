/*
 * Turns a flat JSON object into a map of names to addresses and opens entries through the
 * platform. Load reads the file and hands its text to Parse; each catches AssetError, so an
 * unreadable or malformed file ends in a warning and an empty book instead of an exception. Open
 * looks its name up with Get, so an unset name and an empty address are refused alike.
 */
#include "engine/platform/AddressBook.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetFile.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

AddressBook AddressBook::Load(const std::filesystem::path& file) {
  try {
    return Parse(ReadAssetFile(file), file.string());
  } catch (const AssetError& e) {
    Log::Warning(std::string("Addresses: ") + e.what() + "; links open nothing");
    return {};
  }
}

AddressBook AddressBook::Parse(std::string_view text, std::string_view source) {
  AddressBook book;
  nlohmann::json root;
  try {
    root = ParseJson(text, std::string(source));
  } catch (const AssetError& e) {
    Log::Warning(std::string("Addresses: ") + e.what() + "; links open nothing");
    return book;
  }
  if (!root.is_object()) {
    Log::Warning("Addresses: " + std::string(source) +
                 " is not a JSON object of names and addresses; links open nothing");
    return book;
  }
  for (const auto& [name, value] : root.items()) {
    // A value of another type costs only its own entry: {"a": "x", "b": 3} still yields a.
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
  // Static because Get returns a reference, which must stay valid after the call when the name is
  // missing.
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
