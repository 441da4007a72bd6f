#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class GameController;
class LevelManager;

// A hash over the pose, velocities and health of every jet ski in the scene and the state of
// the race (checkpoints, stunts, passenger time, outcome): equal only when a replay ran the
// very same simulation.
std::string RaceStateHash(const engine::Scene& scene, const GameController& race);

// A hash of what a level's course is made of (every object under it, with its transform, and
// the level's limits): a replay recorded on other level data cannot play back the same. Taken
// as the race scene is built, before anything on the course has moved.
std::uint64_t LevelDataHash(const LevelManager& level);

}  // namespace game
