// Measures the full-lock turning circle of each jet ski entered at its top speed and at half of
// it (the first full revolution, as a player turning back meets it), on open water of the real
// race scene, and prints them as a table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/EngineComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameComponents.h"
#include "game/race/GameController.h"
#include "game/state/SavedProgress.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kPi = 3.14159265F;

struct Circle {
  float speed = 0.0F;     // held speed in the turn, m/s
  float diameter = 0.0F;  // m
  float seconds = 0.0F;   // one full turn
};

float FlatSpeed(const engine::Rigidbody& body) {
  const engine::Vec3 v = body.velocity();
  return std::hypot(v.x, v.z);
}

class Drive {
 public:
  explicit Drive(int jetSki) : engine_(engine::EngineServices::ForTests(), JETSKI_ASSET_DIR) {
    engine::RegisterEngineComponents(engine_.registry());
    game::RegisterGameComponents(engine_.registry());
    game::SavedProgress progress(engine_.prefs());
    progress.SetLevelNo(1);
    progress.SetSelectedBoat(jetSki);
    engine_.LoadSceneFile(std::filesystem::path(JETSKI_ASSET_DIR) / "scenes/race.json", 1);
    gc_ = engine_.scene()->FindObjectOfType<game::GameController>();
    Frames(100);
    gc_->GameStart();
    // Open water, well away from the course.
    gc_->currentBoat->transform().SetPosition({-400.0F, 0.0F, 0.0F});
  }

  // Full throttle, straight, until the speed settles: the top speed.
  float TopSpeed() {
    Hold(1.0F, 0.0F, 10.0);
    return FlatSpeed(body());
  }

  // Slows to the given speed on a straight line (0 = stay at top speed), then the first full
  // revolution at full lock, the throttle holding that speed (on while below it, off above).
  Circle Turn(float heldSpeed) {
    if (heldSpeed > 0.0F) {
      for (int i = 0; i < 600; ++i) Step(heldSpeed, 0.0F);
    }
    Circle circle;
    engine::Vec3 low(1e9F), high(-1e9F);
    float turned = 0.0F;
    float lastYaw = Yaw();
    float speedSum = 0.0F;
    int frames = 0;
    while (turned < 2.0F * kPi && frames < 60 * 60) {
      Step(heldSpeed, 1.0F);
      const engine::Vec3 p = gc_->currentBoat->transform().position();
      low = glm::min(low, p);
      high = glm::max(high, p);
      float yaw = Yaw();
      float step = yaw - lastYaw;
      if (step > kPi) step -= 2.0F * kPi;
      if (step < -kPi) step += 2.0F * kPi;
      turned += std::abs(step);
      lastYaw = yaw;
      speedSum += FlatSpeed(body());
      ++frames;
    }
    circle.diameter = 0.5F * ((high.x - low.x) + (high.z - low.z));
    circle.speed = speedSum / static_cast<float>(std::max(frames, 1));
    circle.seconds = static_cast<float>(frames * kFrame);
    return circle;
  }

 private:
  engine::Rigidbody& body() { return *gc_->currentBoat->GetComponent<engine::Rigidbody>(); }
  float Yaw() { return glm::radians(gc_->currentBoat->transform().eulerAngles().y); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kFrame);
  }
  void Step(float heldSpeed, float steer) {
    const float throttle = heldSpeed <= 0.0F || FlatSpeed(body()) < heldSpeed ? 1.0F : 0.0F;
    engine_.input().SetAxis("Vertical", throttle);
    engine_.input().SetAxis("Horizontal", steer);
    Frames(1);
  }
  void Hold(float throttle, float steer, double seconds) {
    engine_.input().SetAxis("Vertical", throttle);
    engine_.input().SetAxis("Horizontal", steer);
    Frames(static_cast<int>(seconds / kFrame));
  }

  engine::Engine engine_;
  game::GameController* gc_ = nullptr;
};

}  // namespace

int main() {
  engine::Log::SetStderrEnabled(false);
  std::printf("| jet ski | top speed | full lock from top speed | full lock from half speed |\n");
  std::printf("|---|---|---|---|\n");
  for (int jetSki = 1; jetSki <= 3; ++jetSki) {
    float top = 0.0F;
    Circle full;
    Circle half;
    {
      Drive drive(jetSki);
      top = drive.TopSpeed();
      full = drive.Turn(0.0F);
    }
    {
      Drive drive(jetSki);
      drive.TopSpeed();
      half = drive.Turn(top / 2.0F);
    }
    std::printf(
        "| %d | %.1f m/s | %.1f m, %.1f s, mean %.1f m/s | %.1f m, %.1f s, mean %.1f m/s |\n",
        jetSki, top, full.diameter, full.seconds, full.speed, half.diameter, half.seconds,
        half.speed);
  }
  return 0;
}
