#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/replay/ByteStream.h"

namespace engine {

// What one frame saw: its real frame time and the whole input state the game can read.
struct FrameInput {
  double realFrameTime = 0.0;
  // Virtual "Horizontal", "Vertical", then the engine's own "Horizontal", "Vertical".
  std::array<float, 4> axes{};
  std::uint32_t keysDown = 0;
  std::uint32_t keysPressed = 0;
  bool focusLost = false;
  bool usingTouch = false;
  std::vector<PointerEvent> pointers;

  // Floats compare by value here (-0 equals 0); the encoding keeps their exact bits.
  bool operator==(const FrameInput&) const = default;
};

// A control a script pressed between two frames, by object path; it is pressed again before
// frame `frame` of the playback.
struct ScriptedClick {
  std::uint32_t frame = 0;
  std::string path;

  bool operator==(const ScriptedClick&) const = default;
};

// Every frame of a run, in order, with the scripted presses between them.
struct InputTrack {
  std::vector<FrameInput> frames;
  std::vector<ScriptedClick> clicks;

  bool operator==(const InputTrack&) const = default;
};

FrameInput CaptureFrame(const Input& input, double realFrameTime);
void RestoreFrame(const FrameInput& frame, Input& input);

// Each frame is written as what changed since the one before it: a headless frame in which
// nothing changed takes one byte, a windowed one (a new frame time) nine.
void EncodeTrack(const InputTrack& track, ByteWriter& out);
// False (and the reader failed) on anything EncodeTrack could not have written.
bool DecodeTrack(ByteReader& in, InputTrack& track);

}  // namespace engine
