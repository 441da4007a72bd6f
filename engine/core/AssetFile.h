#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// An asset that cannot be read; the text starts with the file's path.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest asset file read: far above any shipped scene, far below a runaway.
constexpr std::size_t kMaxAssetBytes = std::size_t{16} * 1024 * 1024;

// The whole content of a regular file of at most maxBytes. Anything else (a folder, a FIFO that
// would block for ever, a link to a device such as /dev/zero, a larger file) throws AssetError
// naming the file and the reason.
std::string ReadAssetFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxAssetBytes);

}  // namespace engine
