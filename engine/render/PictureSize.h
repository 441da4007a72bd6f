#pragma once

#include <string_view>
#include <vector>

#include "engine/render/UiDrawList.h"

namespace engine {

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The size a camera's picture is drawn at: the size its render texture asks for, scaled down
// (both sides alike, so the camera frames the same view) to the largest size at which the UI
// shows it, in eighths so that a tweening panel resizes it only a few times. A picture that no
// UI image shows is drawn as asked. pixelsPerUnit is the canvas's scale on the surface.
PictureSize ShownPictureSize(const std::vector<UiItem>& items, std::string_view name,
                             PictureSize asked, float pixelsPerUnit);

// Whether any UI image shows the named picture.
bool PictureShown(const std::vector<UiItem>& items, std::string_view name);

}  // namespace engine
