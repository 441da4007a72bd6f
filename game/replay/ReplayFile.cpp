/*
 * Converts a race replay to and from bytes and moves those bytes to and from disk. Encode writes
 * the payload first, because the header in front of it carries its size and checksum. Decode
 * checks the header, then the payload's content, then the caller's expectations, and hands out a
 * replay only when all of them pass. The Encode and Decode helpers must handle the same fields in
 * the same order, and a change to that layout needs a new kFormatVersion.
 */
#include "game/replay/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileReplace.h"
#include "engine/replay/ByteStream.h"
#include "engine/replay/StateHash.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kMagic[4] = {'J', 'S', 'R', 'P'};
constexpr std::size_t kMaxVersionLength = 64;
constexpr int kMaxLevel = 99;
constexpr int kMaxJetSki = 9;
// A file beyond this is not one of ours: an hour of windowed frames is well under it.
constexpr std::uintmax_t kMaxFileBytes = 64U << 20U;
constexpr float kQuatScale = 32767.0F;

std::uint64_t Checksum(std::span<const std::uint8_t> bytes) {
  engine::StateHash hash;
  hash.Add(bytes);
  return hash.value();
}

void EncodeStart(const engine::Time& start, engine::ByteWriter& out) {
  out.F64(start.time);
  out.F64(start.realtimeSinceStartup);
  out.F64(start.fixedAccumulator);
  out.U64(start.frameCount);
}

// Fields are read before they are judged; a bad clock marks the reader as failed, which
// DecodePayload picks up at its end.
void DecodeStart(engine::ByteReader& in, engine::Time& start) {
  start.time = in.F64();
  start.realtimeSinceStartup = in.F64();
  start.fixedAccumulator = in.F64();
  start.frameCount = in.U64();
  // The step loop may leave the accumulator a rounding error below zero.
  constexpr double kAccumulatorSlack = 1e-6;
  const bool sound = std::isfinite(start.time) && std::isfinite(start.realtimeSinceStartup) &&
                     std::isfinite(start.fixedAccumulator) && start.time >= 0.0 &&
                     start.realtimeSinceStartup >= 0.0 &&
                     start.fixedAccumulator >= -kAccumulatorSlack && start.fixedAccumulator < 1.0;
  if (!sound) in.Fail();
}

// Maps -1..1 onto -32767..32767, so 0.5 becomes 16384 and reads back as about 0.50002. Clamping
// first keeps a component slightly over 1 from overflowing 16 bits.
std::int16_t QuantizeUnit(float value) {
  return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0F, 1.0F) * kQuatScale));
}

void EncodeRun(const RunTrack& run, engine::ByteWriter& out) {
  out.VarUint(run.checkpointMs.size());
  // Negative times become 0, since the cast to unsigned would otherwise turn them into huge
  // values.
  for (const int ms : run.checkpointMs) out.VarUint(static_cast<std::uint64_t>(std::max(ms, 0)));
  out.VarUint(static_cast<std::uint64_t>(std::max(run.finishMs, 0)));
  out.VarUint(run.poses.size());
  for (const RunPose& pose : run.poses) {
    out.F32(pose.time);
    out.F32(pose.position.x);
    out.F32(pose.position.y);
    out.F32(pose.position.z);
    for (const float c : {pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w}) {
      out.U16(static_cast<std::uint16_t>(QuantizeUnit(c)));
    }
  }
}

// One day is 86,400,000 ms, which fits an int, so times within the limit survive the casts below.
constexpr std::uint64_t kMaxMs = 24ULL * 3600 * 1000;

void DecodeRun(engine::ByteReader& in, RunTrack& run) {
  const std::size_t checkpoints = in.Count(1);
  std::uint64_t previous = 0;
  for (std::size_t i = 0; in.ok() && i < checkpoints; ++i) {
    const std::uint64_t ms = in.VarUint();
    // Checkpoint times may repeat but never go back, and the finish may not precede the last
    // checkpoint.
    if (ms > kMaxMs || ms < previous) in.Fail();
    previous = ms;
    run.checkpointMs.push_back(static_cast<int>(ms));
  }
  const std::uint64_t finish = in.VarUint();
  if (finish > kMaxMs || finish < previous) in.Fail();
  run.finishMs = static_cast<int>(finish);
  // A stored pose takes 24 bytes: four 32-bit floats and four 16-bit rotation components.
  const std::size_t poses = in.Count(24);
  run.poses.reserve(poses);
  float lastTime = 0.0F;
  for (std::size_t i = 0; in.ok() && i < poses; ++i) {
    RunPose pose;
    pose.time = in.F32();
    pose.position = {in.F32(), in.F32(), in.F32()};
    float c[4];
    for (float& v : c) v = static_cast<float>(static_cast<std::int16_t>(in.U16())) / kQuatScale;
    // The file holds x, y, z, w while the constructor takes w first.
    pose.rotation = engine::Quat(c[3], c[0], c[1], c[2]);
    const float length = glm::length(pose.rotation);
    const bool finite = std::isfinite(pose.time) && std::isfinite(pose.position.x) &&
                        std::isfinite(pose.position.y) && std::isfinite(pose.position.z);
    // Finiteness needs its own test because comparing a NaN time with lastTime is false. Time
    // order must hold for PoseAt's binary search. Rounding barely changes a unit quaternion's
    // length, so one below 0.5 cannot be a stored rotation, and a zero one could not be
    // normalized.
    if (!finite || pose.time < lastTime || length < 0.5F) {
      in.Fail();
      break;
    }
    lastTime = pose.time;
    run.poses.push_back(pose);
  }
}

void EncodePayload(const RaceReplay& replay, engine::ByteWriter& out) {
  out.Text(replay.gameVersion);
  out.U64(replay.levelHash);
  out.U8(static_cast<std::uint8_t>(replay.level));
  out.U8(static_cast<std::uint8_t>(replay.jetSki));
  out.U8(replay.won ? 1 : 0);
  out.U32(replay.seed);
  EncodeStart(replay.start, out);
  // Zero means no autopilot, so the frame is stored one higher: frame 0 as 1, frame 120 as 121.
  // The 1ULL widens the sum to 64 bits, so the largest frame number does not wrap.
  out.VarUint(replay.autopilotFrame ? *replay.autopilotFrame + 1ULL : 0ULL);
  engine::EncodeTrack(replay.input, out);
  EncodeRun(replay.run, out);
}

bool DecodePayload(engine::ByteReader& in, RaceReplay& replay) {
  replay.gameVersion = in.Text(kMaxVersionLength);
  replay.levelHash = in.U64();
  replay.level = in.U8();
  replay.jetSki = in.U8();
  const std::uint8_t won = in.U8();
  replay.won = won == 1;
  replay.seed = in.U32();
  if (replay.level < 1 || replay.level > kMaxLevel || replay.jetSki < 1 ||
      replay.jetSki > kMaxJetSki || won > 1) {
    in.Fail();
  }
  DecodeStart(in, replay.start);
  const std::uint64_t autopilot = in.VarUint();
  if (!engine::DecodeTrack(in, replay.input)) return false;
  // The stored value is the frame plus one, so equality with the frame count still names the last
  // frame. The check has to wait until the input track is decoded.
  if (autopilot > replay.input.frames.size()) in.Fail();
  if (autopilot > 0) replay.autopilotFrame = static_cast<std::uint32_t>(autopilot - 1);
  DecodeRun(in, replay.run);
  // Leftover bytes also refuse the payload, even when every field was read.
  return in.ok() && in.atEnd();
}

// Gives the first mismatch as a reason, or an empty string when every expectation that is set
// holds.
std::string Describe(const RaceReplay& replay, const ReplayFile::Expectation& expected) {
  if (expected.gameVersion && replay.gameVersion != *expected.gameVersion) {
    return "made by game version " + replay.gameVersion + ", this is " + *expected.gameVersion;
  }
  if (expected.level && replay.level != *expected.level) {
    return "a replay of level " + std::to_string(replay.level) + ", not of level " +
           std::to_string(*expected.level);
  }
  if (expected.levelHash && replay.levelHash != *expected.levelHash) {
    return "recorded on other level data";
  }
  return "";
}

}  // namespace

std::string GameVersion() { return JETSKI_VERSION; }

std::vector<std::uint8_t> ReplayFile::Encode(const RaceReplay& replay) {
  engine::ByteWriter payload;
  EncodePayload(replay, payload);
  engine::ByteWriter file;
  // Magic 4, version 2, size 4 and checksum 8 bytes make up the 18 of kHeaderSize. The checksum
  // covers the payload only.
  file.Bytes(kMagic);
  file.U16(kFormatVersion);
  file.U32(static_cast<std::uint32_t>(payload.bytes().size()));
  file.U64(Checksum(payload.bytes()));
  file.Bytes(payload.bytes());
  return std::move(file.bytes());
}

std::optional<RaceReplay> ReplayFile::Decode(std::span<const std::uint8_t> bytes,
                                             const Expectation& expected, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<RaceReplay> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  engine::ByteReader header(bytes);
  const std::span<const std::uint8_t> magic = header.Bytes(sizeof kMagic);
  if (!header.ok() || !std::equal(magic.begin(), magic.end(), std::begin(kMagic))) {
    return refuse("not a replay file");
  }
  const std::uint16_t version = header.U16();
  const std::uint32_t size = header.U32();
  const std::uint64_t checksum = header.U64();
  if (!header.ok()) return refuse("damaged: the header is cut short");
  // The version is compared before size and checksum, so a file of another format is reported as
  // such and not as damaged.
  if (version != kFormatVersion) {
    return refuse("replay format " + std::to_string(version) + ", this game reads format " +
                  std::to_string(kFormatVersion));
  }
  // The payload must fill the rest of the file exactly; both missing and extra bytes are refused.
  if (header.remaining() != size) return refuse("damaged: the size does not match");
  const std::span<const std::uint8_t> payload = header.Bytes(size);
  if (Checksum(payload) != checksum) return refuse("damaged: the checksum does not match");
  RaceReplay replay;
  engine::ByteReader in(payload);
  if (!DecodePayload(in, replay)) return refuse("damaged: the content does not read");
  if (std::string mismatch = Describe(replay, expected); !mismatch.empty()) {
    return refuse(std::move(mismatch));
  }
  return replay;
}

bool ReplayFile::Save(const fs::path& file, const RaceReplay& replay) {
  std::string why;
  if (engine::ReplaceFile(file, Encode(replay), why)) return true;
  engine::Log::Error("Replay not saved: " + why);
  return false;
}

std::optional<RaceReplay> ReplayFile::Load(const fs::path& file, const Expectation& expected) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(file, ec);
  std::string why;
  std::optional<RaceReplay> replay;
  // The error is tested first because file_size returns the largest possible value on failure,
  // which would otherwise read as too large. The size limit in turn comes before the buffer is
  // allocated.
  if (ec) {
    why = "cannot be read: " + ec.message();
  } else if (size > kMaxFileBytes) {
    why = "too large to be a replay";
  } else {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A read that gets fewer bytes than asked for sets the fail state, so a file that shrank
    // meanwhile ends up here.
    if (!in) {
      why = "cannot be read";
    } else {
      replay = Decode(bytes, expected, &why);
    }
  }
  if (!replay) engine::Log::Warning("Replay refused: " + file.string() + ": " + why);
  return replay;
}

}  // namespace game
