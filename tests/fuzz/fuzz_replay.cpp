// Arbitrary bytes as a replay file, and as the payload of a file whose header and checksum are
// right (so the fuzzer reaches the payload's reader): each is refused or read, never a crash,
// and what is read writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/replay/ByteStream.h"
#include "engine/replay/StateHash.h"
#include "game/replay/ReplayFile.h"

namespace {

std::vector<std::uint8_t> Sealed(std::span<const std::uint8_t> payload) {
  engine::StateHash checksum;
  checksum.Add(payload);
  engine::ByteWriter file;
  file.Bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("JSRP"), 4));
  file.U16(game::ReplayFile::kFormatVersion);
  file.U32(static_cast<std::uint32_t>(payload.size()));
  file.U64(checksum.value());
  file.Bytes(payload);
  return file.bytes();
}

void ReadAndCheck(std::span<const std::uint8_t> bytes) {
  const std::optional<game::RaceReplay> replay = game::ReplayFile::Decode(bytes, {});
  if (!replay) return;
  // Whatever the reader takes, the writer writes back as it was (poses once quantised).
  const std::vector<std::uint8_t> again = game::ReplayFile::Encode(*replay);
  const std::optional<game::RaceReplay> twice = game::ReplayFile::Decode(again, {});
  if (!twice || !(twice->input == replay->input) || game::ReplayFile::Encode(*twice) != again) {
    std::abort();
  }
  (void)replay->run.PoseAt(static_cast<float>(replay->run.finishMs) / 2000.0F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetStderrEnabled(false);
  const std::span<const std::uint8_t> bytes(data, size);
  ReadAndCheck(bytes);
  ReadAndCheck(Sealed(bytes));
  return 0;
}
