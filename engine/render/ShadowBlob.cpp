#include "engine/render/ShadowBlob.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
constexpr float kDarkest = 0.6F;
constexpr float kFadeHeight = 9.0F;  // metres above the water where the patch is gone
constexpr float kSunk = -1.0F;       // a caster this far under has nothing to shade
constexpr float kSpread = 0.12F;     // growth of the patch per metre of height
}  // namespace

std::optional<ShadowBlob> ShadowBlobFor(const glm::mat4& casterModel, Vec2 halfExtents,
                                        float waterY, Vec3 toSun) {
  const Vec3 at(casterModel[3]);
  const float height = at.y - waterY;
  if (height >= kFadeHeight || height < kSunk || halfExtents == Vec2(0.0F)) return std::nullopt;
  const float above = std::max(height, 0.0F);
  // Along the sun's rays down to the water; a low sun is held to a steep enough slant.
  const Vec3 sun = glm::normalize(toSun);
  const Vec2 slant = -Vec2(sun.x, sun.z) / std::max(sun.y, 0.35F);
  const Vec2 centre = Vec2(at.x, at.z) + slant * above;
  Vec3 heading(casterModel[2]);
  heading.y = 0.0F;
  const float yaw = glm::length(heading) > 1e-5F ? std::atan2(heading.x, heading.z) : 0.0F;
  const float scaleX = glm::length(Vec3(casterModel[0]));
  const float scaleZ = glm::length(Vec3(casterModel[2]));
  const float spread = 1.0F + kSpread * above;
  const glm::mat4 model =
      glm::scale(glm::rotate(glm::translate(glm::mat4(1.0F), Vec3(centre.x, waterY, centre.y)), yaw,
                             Vec3(0.0F, 1.0F, 0.0F)),
                 Vec3(halfExtents.x * scaleX * spread, 1.0F, halfExtents.y * scaleZ * spread));
  const float fade = 1.0F - above / kFadeHeight;
  return ShadowBlob{model, kDarkest * fade * fade};
}

}  // namespace engine
