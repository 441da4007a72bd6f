#pragma once

#include <glm/mat4x4.hpp>
#include <optional>

#include "engine/render/PixelRect.h"

namespace engine {

// The part of a picture where the sky can show: above the horizon, with a small margin below it
// for the ocean's far rim. Everywhere else the water hides the sky, and a full-screen sky would
// still cost a depth test at every pixel. None when the camera sees no sky at all.
std::optional<PixelRect> SkyBand(const glm::mat4& viewProjection, int width, int height);

}  // namespace engine
