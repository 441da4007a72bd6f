/*
 * Picks the size to draw a named render texture at from the UI images that show it, using one
 * matching test for both queries.
 */
#include "engine/render/PictureSize.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

bool ShowsPicture(const UiItem& item, std::string_view name) {
  // The kind is checked first, so image is read only for image items.
  return item.kind == UiItem::Kind::Image &&
         RenderTexture::NameFromSprite(item.image->sprite) == name;
}

}  // namespace

bool PictureShown(const std::vector<UiItem>& items, std::string_view name) {
  return std::any_of(items.begin(), items.end(),
                     [name](const UiItem& item) { return ShowsPicture(item, name); });
}

PictureSize ShownPictureSize(const std::vector<UiItem>& items, std::string_view name,
                             PictureSize asked, float pixelsPerUnit) {
  constexpr float kSteps = 8.0F;
  float shown = 0.0F;  // the largest share of the asked size that an image shows
  for (const UiItem& item : items) {
    if (!ShowsPicture(item, name)) continue;
    shown = std::max({shown, item.rect.width * pixelsPerUnit / static_cast<float>(asked.width),
                      item.rect.height * pixelsPerUnit / static_cast<float>(asked.height)});
  }
  // Zero means no matching image had any size; from 1 up, the asked size is the ceiling.
  if (shown <= 0.0F || shown >= 1.0F) return asked;
  // Rounds up so the picture never has too few pixels: a share of 0.3 becomes 3/8, and 400 x 200
  // becomes 150 x 75.
  const float scale = std::max(1.0F, std::ceil(shown * kSteps)) / kSteps;
  return {std::max(1, static_cast<int>(std::lround(static_cast<float>(asked.width) * scale))),
          std::max(1, static_cast<int>(std::lround(static_cast<float>(asked.height) * scale)))};
}

}  // namespace engine
