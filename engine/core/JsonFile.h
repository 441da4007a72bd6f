#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// The JSON document in the text; throws AssetError "<origin>: line L, column C: <what is wrong>"
// for any fault of the text, a number too large for a double included.
nlohmann::json ParseJson(std::string_view text, const std::string& origin);

// ReadAssetFile, then ParseJson with the file's path as the origin.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
