#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

// Where one program is kept, and the key its file must carry.
struct ProgramCacheEntry {
  std::filesystem::path file;  // empty when the cache is off
  std::uint64_t key = 0;
};

// Linked programs kept on disk as the driver's own binaries, so that a later run loads them
// instead of compiling GLSL: the compiler, its built-in functions and its work stay out of the
// process. A file is named by its program and keyed by the driver and the full sources.
class ProgramCache {
 public:
  // Off (programs compile every run) for an empty folder, one that cannot be made, or a driver
  // that offers no binary format. Needs the GL context current.
  explicit ProgramCache(std::filesystem::path folder);

  bool enabled() const { return !folder_.empty(); }
  // Where the program with these full sources is kept for this driver.
  ProgramCacheEntry EntryFor(std::string_view name, std::string_view vertex,
                             std::string_view fragment) const;
  // A linked program from the entry's file, or 0 when there is none (quietly) or it is
  // unreadable, damaged, of another key or refused by the driver (logged).
  GLuint Load(const ProgramCacheEntry& entry);
  // Keeps the linked program's binary in the entry's file through a temporary one renamed into
  // place, so that no reader ever sees half a file, and removes the program's files of other
  // keys. The first failure is logged and ends the storing.
  void Store(const ProgramCacheEntry& entry, GLuint program);

  int loaded() const { return loaded_; }
  int stored() const { return stored_; }

 private:
  bool Offers(GLenum format) const;
  void RemoveSuperseded(const std::filesystem::path& kept) const;
  void StopStoring(const std::string& why);

  std::filesystem::path folder_;
  std::string driver_;
  std::vector<GLint> formats_;
  bool storing_ = true;
  int loaded_ = 0;
  int stored_ = 0;
};

}  // namespace engine::gl
