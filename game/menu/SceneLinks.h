#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// Scene links may be left empty by a designer; these helpers make an empty link do nothing.

inline void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

inline engine::GameObject* Entry(const std::vector<engine::GameObject*>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size()
             ? list[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace game
