/*
 * Forwards a build index to the engine, which loads that scene.
 */
#include "engine/core/SceneSwitch.h"

#include "engine/core/Engine.h"

namespace engine {

void SceneSwitch::Load(int buildIndex) { engine().LoadScene(buildIndex); }

}  // namespace engine
