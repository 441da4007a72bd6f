// Render submission for a race-sized scene: the CPU time the renderer spends handing a frame to
// OpenGL, and whole frames per second. Needs a display; run under
//   xvfb-run -a -s "-screen 0 1024x576x24" bench_render
// Without one it says so and exits cleanly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Borrowed: the platform itself is moved into the engine's services in main. These are globals
// because benchmark functions receive nothing but their state.
engine::SdlPlatform* surface = nullptr;
std::unique_ptr<engine::Engine> engineInstance;
std::unique_ptr<engine::GlRenderer> renderer;

// The mesh name also serves as the object's name. The object is returned so that callers can scale
// it or attach children.
GameObject& Prop(engine::Scene& scene, const std::string& mesh, Vec3 at, float yaw = 0.0F,
                 Color color = Color(1.0F)) {
  GameObject& object = scene.CreateObject(mesh);
  object.transform().SetPosition(at);
  object.transform().SetEulerAngles(Vec3(0.0F, yaw, 0.0F));
  auto& meshRenderer = object.AddComponent<engine::MeshRenderer>();
  meshRenderer.mesh = mesh;
  meshRenderer.material.color = color;
  return object;
}

void Spray(GameObject& ski) {
  auto& spray = ski.CreateChild("Spray").AddComponent<engine::ParticleEmitter>();
  spray.transform().SetLocalPosition(Vec3(0.0F, 0.0F, -1.5F));
  spray.emit = true;
  spray.minEmission = spray.maxEmission = 100.0F;
  spray.lifetime = 0.8F;
  spray.speed = 3.5F;
  spray.gravity = 9.0F;
  spray.direction = Vec3(0.0F, 0.8F, -1.0F);
}

void Hud(engine::Scene& scene) {
  GameObject& canvas = scene.CreateObject("UI");
  auto& root = canvas.AddComponent<engine::RectTransform>();
  // Anchored from corner to corner with no size of its own, so the root follows the whole canvas.
  root.anchorMin = Vec2(0.0F);
  root.anchorMax = Vec2(1.0F);
  root.sizeDelta = Vec2(0.0F);
  for (int i = 0; i < 24; ++i) {
    GameObject& element = canvas.CreateChild("Element" + std::to_string(i));
    auto& rect = element.AddComponent<engine::RectTransform>();
    // Spreads the elements over six columns and four rows, from edge to edge. Element 8 is in
    // column 2 of row 1 and gets the anchor (0.4, 0.33).
    rect.anchorMin = rect.anchorMax =
        Vec2(static_cast<float>(i % 6) / 5.0F, static_cast<float>(i / 6) / 3.0F);
    rect.sizeDelta = Vec2(150.0F, 48.0F);
    auto& image = element.AddComponent<engine::Image>();
    image.color = Color(0.0F, 0.1F, 0.2F, 0.7F);
    image.cornerRadius = 12.0F;
    // Every second element has text as well, so twelve of the 24 exercise text drawing on top of
    // their image.
    if (i % 2 == 0)
      element.AddComponent<engine::Text>().text = "Checkpoint " + std::to_string(i) + " / 24";
  }
  auto& minimap = canvas.CreateChild("MiniMap").AddComponent<engine::Image>();
  // The name after the prefix has to match the render texture and the camera target set up in
  // BuildRace.
  minimap.sprite = "rt:MiniMap";
  minimap.gameObject().AddComponent<engine::RectTransform>().sizeDelta = Vec2(160.0F);
}

// Fifteen gates over a curving course with barrels, buoys, ramps, rocks, islands, three jet
// skis with spray, the follow camera and the minimap camera.
void BuildRace(engine::Scene& scene) {
  scene.CreateObject("Sun").AddComponent<engine::Light>();
  Prop(scene, "water", Vec3(0.0F), 0.0F, Color(0.04F, 0.3F, 0.46F, 1.0F));
  for (int i = 0; i < 15; ++i) {
    const float t = static_cast<float>(i);
    // Gates are 100 units apart along Z and swing up to 120 units sideways. Gate 4 lies at about
    // (119.9, 0, 400), since the sine of 1.6 is nearly 1.
    const Vec3 gate(std::sin(t * 0.4F) * 120.0F, 0.0F, t * 100.0F);
    Prop(scene, "checkpoint", gate, std::cos(t * 0.4F) * 20.0F, Color(1.0F, 0.78F, 0.1F, 1.0F));
    // Each gate gets three barrels at -20, -14 and -8 and three buoys at 12, 17 and 22 units to
    // the side. With the ramps at the eight even gates, the rocks, islands, skis and water, the
    // scene comes to 137 mesh objects.
    for (int k = 0; k < 3; ++k) {
      Prop(scene, "barrel", gate + Vec3(-20.0F + 6.0F * k, 0.0F, 40.0F), 0.0F,
           Color(0.9F, 0.12F, 0.08F, 1.0F));
      Prop(scene, "buoy", gate + Vec3(12.0F + 5.0F * k, 0.0F, 20.0F), 0.0F,
           Color(1.0F, 0.45F, 0.05F, 1.0F));
    }
    if (i % 2 == 0) Prop(scene, "ramp", gate + Vec3(0.0F, 0.0F, 55.0F));
    Prop(scene, "rock", gate + Vec3(35.0F, 0.0F, 10.0F)).transform().SetLocalScale(Vec3(2.0F));
  }
  for (int i = 0; i < 5; ++i) {
    Prop(scene, "island", Vec3(-300.0F + 150.0F * i, 0.0F, 600.0F + 200.0F * (i % 2)))
        .transform()
        .SetLocalScale(Vec3(220.0F, 160.0F, 220.0F));
  }
  for (int i = 1; i <= 3; ++i) {
    GameObject& ski =
        Prop(scene, "jetski" + std::to_string(i), Vec3(-6.0F + 6.0F * (i - 1), 0.0F, 10.0F * i));
    Spray(ski);
  }
  GameObject& main = scene.CreateObject("MainCamera");
  // Behind and above the start, looking slightly down over the three skis at Z 10, 20 and 30 with
  // the course beyond them.
  main.transform().SetPosition(Vec3(0.0F, 3.5F, -9.0F));
  main.transform().SetEulerAngles(Vec3(8.0F, 0.0F, 0.0F));
  main.AddComponent<engine::Camera>();
  GameObject& mini = scene.CreateObject("MiniMapCamera");
  mini.transform().SetPosition(Vec3(0.0F, 150.0F, 20.0F));
  // Pitched straight down from 150 units above the middle ski.
  mini.transform().SetEulerAngles(Vec3(90.0F, 0.0F, 0.0F));
  auto& miniCamera = mini.AddComponent<engine::Camera>();
  miniCamera.orthographic = true;
  miniCamera.orthographicSize = 90.0F;
  // Renders into the texture named below, which the HUD image then shows. A frame therefore
  // contains a second pass over the scene, kept lighter by leaving out the sky and the particles.
  miniCamera.targetTexture = "MiniMap";
  miniCamera.clearSky = false;
  miniCamera.drawParticles = false;
  mini.AddComponent<engine::RenderTexture>().name = "MiniMap";
  Hud(scene);
}

void BM_RenderSubmission(benchmark::State& state) {
  engine::Scene& scene = *engineInstance->scene();
  for (auto _ : state) {
    // Calls the renderer directly, without running the engine in between, so each iteration
    // submits the same unchanged scene.
    renderer->Render(scene);
    state.PauseTiming();
    renderer->Present();  // the software rasteriser finishes the frame here, off the clock
    state.ResumeTiming();
  }
  // Read once after the loop. These figures describe the work being submitted and help explain a
  // change in the timing.
  const engine::RenderStats& stats = renderer->stats();
  state.counters["draws"] = stats.drawCalls;
  state.counters["meshes"] = stats.meshesDrawn;
  state.counters["culled"] = stats.meshesCulled;
  state.counters["particles"] = stats.particles;
}
BENCHMARK(BM_RenderSubmission)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Unlike the submission benchmark, this runs the engine's whole frame with the renderer attached.
// It uses real time, so the frame rate also includes time spent waiting outside this thread's CPU
// time.
void BM_WholeFrame(benchmark::State& state) {
  for (auto _ : state) engineInstance->RunFrame(1.0 / 60.0);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  engine::DesktopOptions options;
  // Otherwise the frame rate would be capped by the display's refresh.
  options.vsync = false;
  auto platform = engine::SdlPlatform::Create(options);
  if (!platform) {
    std::puts(
        "bench_render: skipped, no display (run it under xvfb-run -a -s \"-screen 0 "
        "1024x576x24\")");
    // Success rather than an error, so a machine without a display does not fail a run of all
    // benchmarks.
    return 0;
  }
  // Taken before the move below, which empties the local pointer but leaves the platform object at
  // the same address.
  surface = platform.get();
  engine::EngineServices services = engine::EngineServices::ForTests();
  services.platform = std::move(platform);
  engineInstance = std::make_unique<engine::Engine>(std::move(services), ".");
  renderer = std::make_unique<engine::GlRenderer>(*surface);
  // The engine gets a plain pointer while the global keeps ownership, which is why it is cleared
  // again before the renderer is destroyed.
  engineInstance->SetRenderer(renderer.get());
  BuildRace(engineInstance->CreateEmptyScene());
  // One simulated second, longer than the spray's lifetime of 0.8, so by then old particles expire
  // as new ones appear.
  for (int i = 0; i < 60; ++i)
    engineInstance->RunFrame(1.0 / 60.0);  // particles reach steady state
  benchmark::AddCustomContext("cores", std::to_string(std::thread::hardware_concurrency()));
  benchmark::AddCustomContext("surface", std::to_string(surface->DrawableWidth()) + " x " +
                                             std::to_string(surface->DrawableHeight()));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The order matters: detach the renderer so the engine keeps no dangling pointer, destroy it
  // while its surface still exists, and only then destroy the engine, which owns that surface.
  engineInstance->SetRenderer(nullptr);
  renderer.reset();
  engineInstance.reset();
  return 0;
}
