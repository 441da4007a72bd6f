#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component type of the game, by its scene-file name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
