// Scene and prefab files, mutated by structure, built and then run for a second of game time.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "tests/fuzz/FuzzEngine.h"
#include "tests/fuzz/JsonMutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
  return fuzz::MutateJson(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  // A prefab file is tried as the one object of a scene.
  if (document.is_object() && document.contains("object")) {
    document = {{"objects", nlohmann::json::array({document["object"]})}};
  }
  auto engine = fuzz::MakeEngine();
  engine::Scene& scene = engine->CreateEmptyScene();
  try {
    engine->loader().BuildScene(scene, document, "fuzz.json");
  } catch (const std::exception&) {
    return 0;  // refused with an error, as it should be
  }
  for (int frame = 0; frame < 60; ++frame) engine->RunFrame(1.0 / 60.0);
  return 0;
}
