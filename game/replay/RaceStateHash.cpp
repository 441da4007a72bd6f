/*
 * Reduces a race's state, or a level's layout, to one hash so that two runs or two data sets can
 * be compared. Values are fed in a fixed order, so reordering the Add calls changes the result for
 * identical input, and stored level hashes would stop matching.
 */
#include "game/replay/RaceStateHash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/replay/StateHash.h"
#include "game/jetski/JetSkiController.h"
#include "game/race/GameController.h"
#include "game/race/LevelManager.h"

namespace game {
namespace {

// Walks the tree parent first, using local transforms, so moving one object alters only its own
// contribution; the order of children counts too.
void AddObject(engine::StateHash& hash, const engine::GameObject& object) {
  const std::string& name = object.name();
  hash.Add(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
  const engine::Transform& t = object.transform();
  hash.Add(t.localPosition());
  hash.Add(t.localRotation());
  hash.Add(t.localScale());
  for (const auto& child : object.children()) AddObject(hash, *child);
}

}  // namespace

std::string RaceStateHash(const engine::Scene& scene, const GameController& race) {
  engine::StateHash hash;
  for (const JetSkiController* jetSki : scene.FindObjectsOfType<JetSkiController>()) {
    const engine::Transform& t = jetSki->transform();
    hash.Add(jetSki->gameObject().activeInHierarchy());
    hash.Add(t.position());
    hash.Add(t.rotation());
    // A jet ski without a body contributes no velocities.
    if (jetSki->rb != nullptr) {
      hash.Add(jetSki->rb->velocity());
      hash.Add(jetSki->rb->angularVelocity());
    }
    hash.Add(jetSki->currentHealth);
  }
  // The race must already have a current level, as the pointer is dereferenced unchecked.
  const LevelManager& level = *race.CurrentLevel();
  hash.Add(level.currentCheckPoint);
  hash.Add(level.stuntCurrent);
  hash.Add(level.elapsedSeconds());
  hash.Add(race.isCompleted());
  hash.Add(race.isFailed());
  return hash.Hex();
}

std::uint64_t LevelDataHash(const LevelManager& level) {
  engine::StateHash hash;
  hash.Add(level.TotalCheckPoint);
  hash.Add(level.stuntTotal);
  hash.Add(level.TimeToDrop);
  // The spawn point is hashed in world space, separately from the level's tree.
  if (level.SpawnPosition != nullptr) {
    hash.Add(level.SpawnPosition->position());
    hash.Add(level.SpawnPosition->rotation());
  }
  AddObject(hash, level.gameObject());
  return hash.value();
}

}  // namespace game
