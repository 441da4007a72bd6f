#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Named input axes from -1 to 1. The virtual axes are fed by on-screen controls and, on the
// desktop, by keyboard and gamepad; the engine axes by keyboard and gamepad only. Scripts and
// the autopilot set them directly.
class Input {
 public:
  float GetAxis(std::string_view name) const { return Read(virtualAxes_, name); }
  void SetAxis(std::string_view name, float value) { Write(virtualAxes_, name, value); }
  float GetEngineAxis(std::string_view name) const { return Read(engineAxes_, name); }
  void SetEngineAxis(std::string_view name, float value) { Write(engineAxes_, name, value); }

 private:
  using AxisMap = std::map<std::string, float, std::less<>>;
  static float Read(const AxisMap& axes, std::string_view name) {
    auto it = axes.find(name);
    return it == axes.end() ? 0.0F : it->second;
  }
  static void Write(AxisMap& axes, std::string_view name, float value) {
    const float clamped = value < -1.0F ? -1.0F : (value > 1.0F ? 1.0F : value);
    auto it = axes.find(name);
    if (it == axes.end()) {
      axes.emplace(std::string(name), clamped);
    } else {
      it->second = clamped;
    }
  }

  AxisMap virtualAxes_;
  AxisMap engineAxes_;
};

}  // namespace engine
