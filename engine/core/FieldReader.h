#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Component;

// The shortest text that reads back as the same float ("0.1", "12", "1e+20").
std::string FormatFloat(float value);
// "(x, y, z)" with each part as FormatFloat writes it.
std::string FormatVec3(Vec3 value);

// One declared field of a component as text, for scripts and inspectors: ints (and enums) in
// decimal, floats as FormatFloat, bools true/false, texts as they are, vectors and colours
// "(x, y, z)", references the target's object path or "null", lists "[a, b]", action lists
// "[Path:Component.Operation(argument)]". Nullopt when the component declares no such field.
std::optional<std::string> ReadFieldText(Component& component, std::string_view field);

}  // namespace engine
