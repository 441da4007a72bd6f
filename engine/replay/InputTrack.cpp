/*
 * Copies input state between a live Input and plain frame records, and turns whole tracks into a
 * compact byte stream and back. Time, axes and keys are written only when they differ from the
 * previous frame, so frames can be decoded only in order from the first; pointers and the two
 * booleans stand on their own in each frame. While decoding, a bad value fails the reader, which
 * ends the loops and shows in the returned bool.
 */
#include "engine/replay/InputTrack.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::array<const char*, 2> kAxisNames = {"Horizontal", "Vertical"};

// Per-frame flags: which parts follow.
enum : std::uint8_t {
  kNewFrameTime = 1U << 0U,
  kNewAxes = 1U << 1U,
  kNewKeys = 1U << 2U,
  kPointers = 1U << 3U,
  kFocusLost = 1U << 4U,
  kUsingTouch = 1U << 5U,
  // Bits 0 to 5, so 63. A new flag has to widen this mask too, or DecodeFrame rejects the frames
  // that carry it.
  kKnownFlags = (1U << 6U) - 1U,
};

constexpr std::size_t kMaxPointersPerFrame = 64;
constexpr std::size_t kMaxPathLength = 512;
constexpr int kLastPhase = static_cast<int>(PointerEvent::Phase::Up);

// Bit for bit: -0 after 0 is a change a replay must keep.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool ValidAxis(float value) { return std::isfinite(value) && value >= -1.0F && value <= 1.0F; }

void EncodeFrame(const FrameInput& frame, const FrameInput& previous, ByteWriter& out) {
  std::uint8_t flags = 0;
  if (!SameBits(frame.realFrameTime, previous.realFrameTime)) flags |= kNewFrameTime;
  if (!SameBits(frame.axes, previous.axes)) flags |= kNewAxes;
  // A change in either mask writes both, so one flag is enough for the pair.
  if (frame.keysDown != previous.keysDown || frame.keysPressed != previous.keysPressed) {
    flags |= kNewKeys;
  }
  if (!frame.pointers.empty()) flags |= kPointers;
  if (frame.focusLost) flags |= kFocusLost;
  if (frame.usingTouch) flags |= kUsingTouch;
  out.U8(flags);
  if ((flags & kNewFrameTime) != 0) out.F64(frame.realFrameTime);
  if ((flags & kNewAxes) != 0) {
    for (const float axis : frame.axes) out.F32(axis);
  }
  if ((flags & kNewKeys) != 0) {
    out.VarUint(frame.keysDown);
    out.VarUint(frame.keysPressed);
  }
  if ((flags & kPointers) != 0) {
    out.VarUint(frame.pointers.size());
    for (const PointerEvent& event : frame.pointers) {
      out.VarUint(static_cast<std::uint64_t>(event.id));
      out.U8(static_cast<std::uint8_t>(event.phase));
      out.F32(event.position.x);
      out.F32(event.position.y);
    }
  }
}

// `frame` must still hold the frame decoded before: parts without a flag keep their old values,
// which is how unchanged time, axes and keys carry over.
bool DecodeFrame(ByteReader& in, FrameInput& frame) {
  const std::uint8_t flags = in.U8();
  if ((flags & ~kKnownFlags) != 0) in.Fail();
  if ((flags & kNewFrameTime) != 0) {
    frame.realFrameTime = in.F64();
    if (!std::isfinite(frame.realFrameTime) || frame.realFrameTime < 0.0) in.Fail();
  }
  if ((flags & kNewAxes) != 0) {
    for (float& axis : frame.axes) {
      axis = in.F32();
      if (!ValidAxis(axis)) in.Fail();
    }
  }
  if ((flags & kNewKeys) != 0) {
    const std::uint64_t down = in.VarUint();
    const std::uint64_t pressed = in.VarUint();
    // One bit per key: a Key::Count of 5 would give 31, and a higher bit names no key.
    constexpr std::uint64_t kKeyMask = (1ULL << static_cast<unsigned>(Key::Count)) - 1U;
    if ((down & ~kKeyMask) != 0 || (pressed & ~kKeyMask) != 0) in.Fail();
    frame.keysDown = static_cast<std::uint32_t>(down & kKeyMask);
    frame.keysPressed = static_cast<std::uint32_t>(pressed & kKeyMask);
  }
  // Pointer events belong to a single frame, so those of the previous one must not carry over.
  frame.pointers.clear();
  if ((flags & kPointers) != 0) {
    // An event takes at least ten bytes: one for the id, one for the phase and four for each
    // coordinate. A zero count is refused because the flag is set only for a non-empty list.
    const std::size_t count = in.Count(10);
    if (count == 0 || count > kMaxPointersPerFrame) in.Fail();
    for (std::size_t i = 0; in.ok() && i < count; ++i) {
      PointerEvent event;
      const std::uint64_t id = in.VarUint();
      const std::uint8_t phase = in.U8();
      event.position.x = in.F32();
      event.position.y = in.F32();
      if (id > 255 || phase > kLastPhase || !std::isfinite(event.position.x) ||
          !std::isfinite(event.position.y)) {
        in.Fail();
      }
      event.id = static_cast<int>(id);
      event.phase = static_cast<PointerEvent::Phase>(phase);
      frame.pointers.push_back(event);
    }
  }
  frame.focusLost = (flags & kFocusLost) != 0;
  frame.usingTouch = (flags & kUsingTouch) != 0;
  return in.ok();
}

}  // namespace

FrameInput CaptureFrame(const Input& input, double realFrameTime) {
  FrameInput frame;
  frame.realFrameTime = realFrameTime;
  for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
    frame.axes[i] = input.GetAxis(kAxisNames[i]);
    // Slots 0 and 1 take the virtual axes, 2 and 3 the engine's; RestoreFrame reads them back by
    // the same offset.
    frame.axes[i + 2] = input.GetEngineAxis(kAxisNames[i]);
  }
  frame.keysDown = input.keysDownBits();
  frame.keysPressed = input.keysPressedBits();
  frame.focusLost = input.focusLost();
  frame.usingTouch = input.usingTouch();
  frame.pointers = input.pointerEvents();
  return frame;
}

// Does not touch the frame time; the caller has to replay frame.realFrameTime itself.
void RestoreFrame(const FrameInput& frame, Input& input) {
  for (std::size_t i = 0; i < kAxisNames.size(); ++i) {
    input.SetAxis(kAxisNames[i], frame.axes[i]);
    input.SetEngineAxis(kAxisNames[i], frame.axes[i + 2]);
  }
  input.RestoreKeys(frame.keysDown, frame.keysPressed);
  input.SetUsingTouch(frame.usingTouch);
  input.RestoreFrameEvents(frame.pointers, frame.focusLost);
}

void EncodeTrack(const InputTrack& track, ByteWriter& out) {
  out.VarUint(track.frames.size());
  // Starts from the same defaults as `frame` in DecodeTrack; the two must match, since a first
  // frame equal to them writes no values.
  FrameInput previous;
  for (const FrameInput& frame : track.frames) {
    EncodeFrame(frame, previous, out);
    previous.realFrameTime = frame.realFrameTime;
    previous.axes = frame.axes;
    previous.keysDown = frame.keysDown;
    previous.keysPressed = frame.keysPressed;
  }
  out.VarUint(track.clicks.size());
  for (const ScriptedClick& click : track.clicks) {
    out.VarUint(click.frame);
    out.Text(click.path);
  }
}

bool DecodeTrack(ByteReader& in, InputTrack& track) {
  track = InputTrack{};
  const std::size_t frameCount = in.Count(1);
  track.frames.reserve(frameCount);
  // Lives outside the loop because each frame is decoded on top of the last.
  FrameInput frame;
  for (std::size_t i = 0; in.ok() && i < frameCount; ++i) {
    if (DecodeFrame(in, frame)) track.frames.push_back(frame);
  }
  const std::size_t clickCount = in.Count(2);
  std::uint32_t lastFrame = 0;
  for (std::size_t i = 0; in.ok() && i < clickCount; ++i) {
    ScriptedClick click;
    const std::uint64_t at = in.VarUint();
    click.path = in.Text(kMaxPathLength);
    // In frame order, and never after the last frame, where nothing would press it.
    if (at < lastFrame || at >= frameCount || click.path.empty()) in.Fail();
    click.frame = static_cast<std::uint32_t>(at);
    // Equal numbers pass, so presses before the same frame keep their order: 3, 3, 5 is accepted,
    // 3, 2 is not.
    lastFrame = click.frame;
    if (in.ok()) track.clicks.push_back(std::move(click));
  }
  // On false, `track` may still hold the frames and clicks decoded before the failure.
  return in.ok();
}

}  // namespace engine
