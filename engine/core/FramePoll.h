#pragma once

namespace engine {

// A service the frame loop moves on once per frame, before the frame's updates (the HTTP
// client, which lives above the core).
class FramePoll {
 public:
  virtual ~FramePoll() = default;
  virtual void Poll() = 0;
};

}  // namespace engine
