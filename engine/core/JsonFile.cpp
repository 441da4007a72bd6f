#include "engine/core/JsonFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/AssetFile.h"

namespace engine {
namespace {

using nlohmann::json;

// Takes every event and keeps nothing but the byte at which the parser gave up: the library's
// own exceptions for some faults (a number overflow) carry no place.
struct FaultLocator {
  std::size_t position = 0;
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(std::string&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) {
    position = at;
    return false;
  }
};

// "line L, column C" of a byte offset, both counted from 1.
std::string Place(std::string_view text, std::size_t position) {
  const std::string_view before = text.substr(0, std::min(position, text.size()));
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column =
      before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
  return "line " + std::to_string(line) + ", column " +
         std::to_string(std::max<std::size_t>(1, column));
}

// The library's message without its "[json.exception.kind.N] " tag and its own place.
std::string Reason(const json::exception& e) {
  std::string text = e.what();
  const std::size_t tag = text.find("] ");
  if (tag != std::string::npos) text.erase(0, tag + 2);
  const std::size_t colon = text.find(": ");
  if (text.starts_with("parse error") && colon != std::string::npos) text.erase(0, colon + 2);
  return text;
}

}  // namespace

json ParseJson(std::string_view text, const std::string& origin) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    FaultLocator locator;
    json::sax_parse(text, &locator);
    throw AssetError(origin + ": " + Place(text, locator.position) +
                     ": not valid JSON: " + Reason(e));
  }
}

json ReadJsonFile(const std::filesystem::path& file) {
  return ParseJson(ReadAssetFile(file), file.string());
}

}  // namespace engine
