// One headless frame of a scene with 1,000 objects carrying three components each.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

using engine::Component;
using engine::Vec3;

// Turns its object a little every frame.
class Spinner : public Component {
  ENGINE_COMPONENT(Spinner)
 public:
  void Update() override { transform().Rotate(Vec3(0.0F, 90.0F * time().deltaTime, 0.0F)); }
};

// Moves its object up and down once per physics step.
class Bobber : public Component {
  ENGINE_COMPONENT(Bobber)
 public:
  void FixedUpdate() override {
    phase_ += time().deltaTime;
    const Vec3 position = transform().localPosition();
    transform().SetLocalPosition(Vec3(position.x, phase_ > 1.0F ? -0.1F : 0.1F, position.z));
    if (phase_ > 2.0F) phase_ = 0.0F;
  }

 private:
  float phase_ = 0.0F;
};

// Keeps the distance to the object ahead of it, after all updates.
class Follower : public Component {
  ENGINE_COMPONENT(Follower)
 public:
  engine::GameObject* ahead = nullptr;
  float distance = 0.0F;
  void LateUpdate() override {
    if (ahead != nullptr)
      distance = glm::length(ahead->transform().position() - transform().position());
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Engine engine(engine::EngineServices::ForTests(), ".");
  engine::Scene& scene = engine.CreateEmptyScene();
  engine::GameObject* previous = nullptr;
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject& object = scene.CreateObject("Object" + std::to_string(i));
    object.transform().SetLocalPosition(Vec3(static_cast<float>(i), 0.0F, 0.0F));
    object.AddComponent<Spinner>();
    object.AddComponent<Bobber>();
    object.AddComponent<Follower>().ahead = previous;
    previous = &object;
  }
  engine.RunFrame(1.0 / 60.0);  // the Start pass
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
  state.counters["objects"] = 1000;
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
