#pragma once

namespace engine {

class ComponentRegistry;

// Registers every component type the engine provides, by its scene-file name.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
