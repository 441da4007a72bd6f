/*
 * Trades linked programs with the disk: EntryFor works out a program's file and key, Load turns
 * that file back into a GL program, and Store writes one out after a build. The constructor
 * decides whether the cache works at all; if not, folder_ stays empty, EntryFor gives empty
 * entries, and Load and Store pass over them. A bad file costs only its own program a rebuild,
 * while a failed write ends storing for this object but leaves loading on. Loading and storing
 * talk to GL, so the context must be current on the calling thread.
 */
#include "engine/render/gl/ProgramCache.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/gl/ProgramBinaryFile.h"

namespace engine::gl {
namespace {
// Checked before the file is read, so that a huge one is never pulled into memory.
constexpr std::uintmax_t kMaxFileSize = 64U << 20U;  // far past any real program

std::vector<GLint> BinaryFormats() {
  if (!HasProgramBinaries()) return {};
  // Starts at zero so that a failed query reads as no formats, which turns the cache off.
  GLint count = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
  std::vector<GLint> formats(static_cast<std::size_t>(std::max(count, 0)));
  if (!formats.empty()) glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
  return formats;
}

std::string DriverText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString gives null on an error, and a std::string must not be built from null.
  return text != nullptr ? text : "";
}

void Reject(const std::filesystem::path& file, std::string_view why) {
  Log::Warning("Renderer: program binary " + file.filename().string() + " not used (" +
               std::string(why) + "); building the program from source");
}

bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closed before the check so that a failure in the last flush, such as a full disk, counts too.
  out.close();
  return !out.fail();
}
}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) {
  if (folder.empty()) return;
  formats_ = BinaryFormats();
  if (formats_.empty()) {
    Log::Info("Renderer: the driver offers no program binaries; programs compile every run");
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    Log::Warning("Renderer: no program cache in " + folder.string() + " (" +
                 (ec ? ec.message() : "not a folder") + "); programs compile every run");
    return;
  }
  // Set only once every check has passed, because enabled() looks at nothing else.
  folder_ = std::move(folder);
  // The version text is part of the key, so a driver update that changes it leads to new file
  // names.
  driver_ = DriverText(GL_VENDOR) + '\n' + DriverText(GL_RENDERER) + '\n' + DriverText(GL_VERSION);
}

ProgramCacheEntry ProgramCache::EntryFor(std::string_view name, std::string_view vertex,
                                         std::string_view fragment) const {
  if (!enabled()) return {};
  const std::uint64_t key = ProgramKey(driver_, vertex, fragment);
  return {.file = folder_ / ProgramFileName(name, key), .key = key};
}

GLuint ProgramCache::Load(const ProgramCacheEntry& entry) {
  const std::filesystem::path& file = entry.file;
  std::error_code ec;
  // A missing file is the normal case on a first run, so it is not logged.
  if (file.empty() || !std::filesystem::exists(file, ec)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileSize) {
    Reject(file, ec ? ec.message() : "too large");
    return 0;
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  // The size comparison also catches a file that could not be opened, which reads as empty, and
  // one that changed after its size was taken.
  if (in.bad() || bytes.size() != size) {
    Reject(file, "unreadable");
    return 0;
  }
  const DecodedProgramBinary decoded = DecodeProgramBinary(bytes);
  if (!decoded.binary) {
    Reject(file, decoded.problem);
    return 0;
  }
  // The name carries the key already, but a renamed or copied file would still hold another
  // program.
  if (decoded.binary->key != entry.key) {
    Reject(file, "made from other sources or by another driver");
    return 0;
  }
  // Asked first because GL treats an unknown format as an error rather than a failed link.
  if (!Offers(decoded.binary->format)) {
    Reject(file, "a format this driver does not offer");
    return 0;
  }
  const GLuint program = glCreateProgram();
  glProgramBinary(program, decoded.binary->format, decoded.binary->bytes.data(),
                  static_cast<GLsizei>(decoded.binary->bytes.size()));
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  // A driver may refuse even a format it offers; the link status tells, and the empty program
  // object is deleted so that it does not leak.
  if (linked == 0) {
    glDeleteProgram(program);
    Reject(file, "refused by the driver");
    return 0;
  }
  ++loaded_;
  return program;
}

void ProgramCache::Store(const ProgramCacheEntry& entry, GLuint program) {
  const std::filesystem::path& file = entry.file;
  if (file.empty() || !storing_) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  ProgramBinary binary;
  binary.bytes.resize(static_cast<std::size_t>(std::max(length, 0)));
  GLsizei written = 0;
  GLenum format = 0;
  if (length > 0) glGetProgramBinary(program, length, &written, &format, binary.bytes.data());
  // Still zero when the length was zero or the call failed, so one test covers both.
  if (written <= 0) {
    StopStoring("the driver gave no binary");
    return;
  }
  // Trimmed to what was really written, since the header records this size.
  binary.bytes.resize(static_cast<std::size_t>(written));
  binary.key = entry.key;
  binary.format = format;
  // A name of this process's own, so that two runs storing at once never share a half file.
  std::filesystem::path temporary = file;
  temporary += ".tmp" + std::to_string(::getpid());
  std::error_code ec;
  if (!WriteFile(temporary, EncodeProgramBinary(binary))) {
    std::filesystem::remove(temporary, ec);
    StopStoring("cannot write " + temporary.string());
    return;
  }
  // The temporary file sits in the same folder, so this is a rename within one file system and
  // replaces an older file in a single step.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // Taken before the removal below, which overwrites ec.
    const std::string why = ec.message();
    std::filesystem::remove(temporary, ec);
    StopStoring("cannot replace " + file.string() + ": " + why);
    return;
  }
  ++stored_;
  // Only now that the new file is in place, so a failed store leaves the older files alone.
  RemoveSuperseded(file);
}

void ProgramCache::RemoveSuperseded(const std::filesystem::path& kept) const {
  const std::string keptName = kept.filename().string();
  // Stepped with an error code: a range-for's step throws when the folder changes under it.
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code ignored;
    // Temporary files do not end in ".bin" and so never match, which spares one that another
    // process is still writing.
    if (IsSupersededProgramFile(it->path().filename().string(), keptName))
      std::filesystem::remove(it->path(), ignored);
  }
}

bool ProgramCache::Offers(GLenum format) const {
  return std::find(formats_.begin(), formats_.end(), static_cast<GLint>(format)) != formats_.end();
}

void ProgramCache::StopStoring(const std::string& why) {
  // Never set back to true: later calls to Store return at once instead of repeating the warning.
  storing_ = false;
  Log::Warning("Renderer: program binaries not kept (" + why + "); programs compile next run");
}

}  // namespace engine::gl
