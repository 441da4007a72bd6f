#include "engine/render/gl/GlSceneView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CloudNoise.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NearCull.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShadowBlob.h"
#include "engine/render/SkyBand.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {
namespace {
constexpr float kSmallestPixels = 0.75F;  // radius on screen below which a mesh is skipped
// Radii below which a mesh's stand-ins serve: their cells (80, 40 and 10 along the diagonal)
// are then under two thirds of a pixel.
constexpr float kMiddlePixels = 24.0F;
constexpr float kCoarsePixels = 12.0F;
constexpr float kSpeckPixels = 3.0F;
constexpr float kFadedOut = 0.004F;         // alpha below which a fading mesh is not drawn
constexpr int kDetailedWaterFrom = 400;     // picture height in pixels that needs the full grid
constexpr std::size_t kParticleFloats = 8;  // centre, size, colour

// The ocean grid a view needs: from above the swell does not show in the outline, and a small
// picture cannot show the close rings of the full grid.
std::string_view WaterGrid(bool orthographic, int height) {
  if (orthographic) return "water_coarse";
  return height >= kDetailedWaterFrom ? "water" : "water_medium";
}
}  // namespace

struct SceneView::Environment {
  Vec3 toSun;
  Vec3 sunColor;
  Vec3 ambient;
  Vec3 fogColor;
  Vec3 skyColor;
  float fogDensity;
  float time;

  explicit Environment(const Light& light, double seconds)
      : toSun(-glm::normalize(glm::length(light.direction) > 0.0F ? light.direction
                                                                  : Vec3(0.0F, -1.0F, 0.0F))),
        sunColor(Vec3(light.color) * light.intensity),
        ambient(light.ambientColor),
        fogColor(light.fogColor),
        skyColor(light.skyColor),
        fogDensity(light.fogDensity),
        // Wrapped so the shaders keep float precision in long sessions.
        time(static_cast<float>(std::fmod(seconds, 3600.0))) {}
};

struct SceneView::View {
  glm::mat4 viewProjection;
  Vec3 position;
  Vec3 right;
  Vec3 up;
  bool particles;
  bool orthographic;
  float nearCull;
  int width;  // of the picture, in pixels
  int height;
  float
      pixelsPerUnit;  // on screen, per metre at a distance of one metre (or anywhere, orthographic)
  std::array<glm::vec4, 6> planes;

  View(const Camera& camera, int pixelWidth, int pixelHeight)
      : viewProjection(camera.ProjectionMatrix(static_cast<float>(pixelWidth) /
                                               static_cast<float>(std::max(pixelHeight, 1))) *
                       camera.ViewMatrix()),
        position(camera.transform().position()),
        right(camera.transform().right()),
        up(camera.transform().up()),
        particles(camera.drawParticles),
        orthographic(camera.orthographic),
        nearCull(camera.nearCull),
        width(pixelWidth),
        height(pixelHeight),
        pixelsPerUnit(static_cast<float>(pixelHeight) * 0.5F /
                      (camera.orthographic ? camera.orthographicSize
                                           : std::tan(glm::radians(camera.fieldOfView) * 0.5F))),
        planes{} {
    // The frustum's planes straight from the matrix rows (Gribb and Hartmann).
    const glm::mat4 m = glm::transpose(viewProjection);
    planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  }

  bool Blinded(const glm::mat4& model, const MeshData& mesh) const {
    return nearCull > 0.0F &&
           WithinReach(model, mesh.boundsMin, mesh.boundsMax, position, nearCull);
  }

  // A view from the origin along +Z through clip space itself, for drawing without a camera.
  explicit View(int pixelHeight)
      : viewProjection(1.0F),
        position(0.0F, 0.0F, -1.0F),
        right(1.0F, 0.0F, 0.0F),
        up(0.0F, 1.0F, 0.0F),
        particles(true),
        orthographic(false),
        nearCull(0.0F),
        width(pixelHeight),
        height(pixelHeight),
        pixelsPerUnit(static_cast<float>(pixelHeight)),
        planes{} {}

  // The radius on screen, in pixels, of a sphere.
  float Pixels(Vec3 centre, float radius) const {
    const float distance = orthographic ? 1.0F : std::max(glm::length(centre - position), 1e-3F);
    return radius * pixelsPerUnit / distance;
  }

  // Inside the frustum and at least a pixel across: props far down the course cost nothing.
  bool Sees(Vec3 centre, float radius) const {
    return Pixels(centre, radius) >= kSmallestPixels && InFrustum(centre, radius);
  }

  bool InFrustum(Vec3 centre, float radius) const {
    return std::all_of(planes.begin(), planes.end(), [&](const glm::vec4& p) {
      return glm::dot(Vec3(p), centre) + p.w > -radius * glm::length(Vec3(p));
    });
  }
};

namespace {
// Uniform locations are looked up by name per use: the driver hashes them, and a frame makes a
// few hundred such calls, which stays well under the per-frame budget.
GLint U(const Program& program, const char* name) { return program.Uniform(name); }

const Light& DefaultLight() {
  static const Light light;
  return light;
}

// The sky's clouds, read without mip levels: like the noise they stand for, they are sampled
// at each pixel's own point.
GLuint UploadClouds(const std::vector<std::uint8_t>& values) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, CloudNoise::kSize, CloudNoise::kSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, values.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}
}  // namespace

SceneView::SceneView(Resources& resources, ProgramCache& programs)
    : resources_(resources),
      mesh_(programs, "mesh", shaders::kMeshVertex, shaders::MeshFragment()),
      water_(programs, "water", shaders::WaterVertex(), shaders::WaterFragment()),
      sky_(programs, "sky", shaders::kSkyVertex, shaders::SkyFragment()),
      particles_(programs, "particles", shaders::kParticleVertex, shaders::kParticleFragment) {
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleBuffer_);
  glGenBuffers(1, &instanceBuffer_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  for (GLuint attribute = 0; attribute < 2; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
}

void SceneView::SetClouds(const std::vector<std::uint8_t>& values) {
  if (values.size() != static_cast<std::size_t>(CloudNoise::kSize * CloudNoise::kSize)) return;
  if (clouds_ != 0) glDeleteTextures(1, &clouds_);
  clouds_ = UploadClouds(values);
}

SceneView::~SceneView() {
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteTextures(1, &clouds_);
}

bool SceneView::valid() const {
  return mesh_.valid() && water_.valid() && sky_.valid() && particles_.valid();
}

void SceneView::Draw(const RenderQueue& queue, const Camera& camera, int width, int height,
                     double time, RenderStats& stats) {
  const Environment env(queue.light ? *queue.light : DefaultLight(), time);
  const View view(camera, width, height);
  Begin(camera.clearSky ? env.fogColor : Vec3(camera.clearColor));
  Gather(queue, view, env, stats);
  particleData_.clear();
  blendedParticles_ = 0;
  if (view.particles) GatherParticles(queue, view, stats);
  DrawOpaque(view, env, stats);
  for (const MeshRenderer* water : queue.waters) {
    // A scrolling texture offset drifts the fine ripples, a metre per unit.
    DrawWater(view, env, water->material.color, water->material.mainTextureOffset * 10.0F,
              water->transform().position().y, stats);
  }
  if (camera.clearSky) DrawSky(view, env, stats);
  DrawSeeThrough(view, env, stats);
}

// The driver builds a program's machine code for each set of states on its first draw; one
// small draw of each here keeps that out of the frames the player sees. Each state is drawn
// first by a fresh copy of its program (see FreshCopy), and last all of them by the programs
// themselves, which then find every variant on disk.
bool SceneView::WarmUpNext(int height) {
  const GpuMesh* box = resources_.Mesh("box");
  if (box == nullptr) return false;
  RenderStats stats;
  const View view(height);
  const Environment env(DefaultLight(), 0.0);
  instances_.assign(1,
                    Instance{glm::mat4(0.01F),
                             {glm::vec4(1.0F, 0.0F, 0.0F, 0.0F), glm::vec4(0.0F, 1.0F, 0.0F, 0.0F),
                              glm::vec4(0.0F, 0.0F, 1.0F, 0.0F)},
                             Color(1.0F),
                             Color(1.0F, 1.0F, 0.0F, 0.0F)});
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(Instance), instances_.data(), GL_STREAM_DRAW);
  opaqueBatches_.clear();
  blendedBatches_.clear();
  glowBatches_.clear();
  shadowBatches_.clear();
  particleData_.clear();
  const auto particles = [this](std::size_t count, std::size_t blended) {
    particleData_.assign(count * kParticleFloats, 0.5F);
    blendedParticles_ = blended;
  };
  // The disc's own vertex layout: the driver builds the vertex stage for each layout.
  const GpuMesh* disc = resources_.Mesh("shadow");
  const std::vector<GLuint>& kinds = resources_.TextureKinds();
  const std::size_t meshPasses = 3 * kinds.size();
  const std::size_t pass = warmUpPass_++;
  Begin(env.fogColor);
  if (pass < meshPasses) {
    const GLuint texture = kinds[pass / 3];
    const FreshCopy fresh(mesh_);
    if (pass % 3 == 0) {
      opaqueBatches_.push_back(Batch{box, texture, false, 0, 1, 0.0F});
      DrawOpaque(view, env, stats);
    } else {
      (pass % 3 == 1 ? blendedBatches_ : glowBatches_)
          .push_back(Batch{box, texture, pass % 3 == 2, 0, 1, 0.0F});
      DrawSeeThrough(view, env, stats);
    }
    return true;
  }
  switch (pass - meshPasses) {
    case 0: {
      const FreshCopy fresh(mesh_);
      if (disc != nullptr)
        shadowBatches_.push_back(Batch{disc, resources_.White(), true, 0, 1, 0.0F});
      DrawSeeThrough(view, env, stats);
      return true;
    }
    case 1: {
      const FreshCopy fresh(water_);
      DrawWater(view, env, Color(0.1F), Vec2(0.0F), -1.0F, stats);
      return true;
    }
    case 2: {
      const FreshCopy fresh(sky_);
      DrawSky(view, env, stats);
      return true;
    }
    case 3:
    case 4: {  // one particle blended, then one added
      const FreshCopy fresh(particles_);
      particles(1, pass - meshPasses == 3 ? 1 : 0);
      DrawSeeThrough(view, env, stats);
      return true;
    }
    default:
      break;
  }
  for (const GLuint texture : kinds) {
    opaqueBatches_.push_back(Batch{box, texture, false, 0, 1, 0.0F});
    blendedBatches_.push_back(Batch{box, texture, false, 0, 1, 0.0F});
    glowBatches_.push_back(Batch{box, texture, true, 0, 1, 0.0F});
  }
  if (disc != nullptr) shadowBatches_.push_back(Batch{disc, resources_.White(), true, 0, 1, 0.0F});
  particles(2, 1);
  DrawOpaque(view, env, stats);
  DrawWater(view, env, Color(0.1F), Vec2(0.0F), -1.0F, stats);
  DrawSky(view, env, stats);
  DrawSeeThrough(view, env, stats);
  return false;
}

void SceneView::Begin(Vec3 clear) {
  glClearColor(clear.x, clear.y, clear.z, 1.0F);
  glDepthMask(GL_TRUE);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Solid surfaces mark their pixels 1; the water clears its own back to 0.
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void SceneView::DrawOpaque(const View& view, const Environment& env, RenderStats& stats) {
  UseForScene(mesh_, view, env);
  SetUniform(U(mesh_, "uTexture"), 0);
  SetUniform(U(mesh_, "uGlowPass"), 0);
  DrawBatches(opaqueBatches_, stats);
}

// Blended surfaces far to near, then light and particles over everything solid.
void SceneView::DrawSeeThrough(const View& view, const Environment& env, RenderStats& stats) {
  mesh_.Use();
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawShadows(stats);
  glEnable(GL_CULL_FACE);
  DrawBatches(blendedBatches_, stats);
  glDisable(GL_CULL_FACE);
  SetUniform(U(mesh_, "uGlowPass"), 1);
  DrawBatches(glowBatches_, stats);
  SetUniform(U(mesh_, "uGlowPass"), 0);
  DrawParticles(view, env, stats);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Every scene program takes the same view and light uniforms; those a program does not declare
// have location -1, which GL ignores.
void SceneView::UseForScene(const Program& program, const View& view, const Environment& env) {
  program.Use();
  SetUniform(U(program, "uViewProjection"), view.viewProjection);
  SetUniform(U(program, "uCameraPosition"), view.position);
  SetUniform(U(program, "uToSun"), env.toSun);
  SetUniform(U(program, "uSunColor"), env.sunColor);
  SetUniform(U(program, "uAmbient"), env.ambient);
  SetUniform(U(program, "uFogColor"), env.fogColor);
  SetUniform(U(program, "uSkyColor"), env.skyColor);
  SetUniform(U(program, "uFogDensity"), env.fogDensity);
  SetUniform(U(program, "uTime"), env.time);
}

void SceneView::Gather(const RenderQueue& queue, const View& view, const Environment& env,
                       RenderStats& stats) {
  opaque_.clear();
  blended_.clear();
  glowing_.clear();
  for (const MeshRenderer* renderer : queue.meshes) {
    const GpuMesh* mesh = resources_.Mesh(renderer->mesh);
    if (mesh == nullptr) continue;
    const glm::mat4 model = renderer->transform().LocalToWorldMatrix();
    const Vec3 centre =
        Vec3(model * glm::vec4((mesh->data.boundsMin + mesh->data.boundsMax) * 0.5F, 1.0F));
    const float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float radius = glm::length(mesh->data.boundsMax - mesh->data.boundsMin) * 0.5F * scale;
    if (!view.Sees(centre, radius) || view.Blinded(model, mesh->data)) {
      ++stats.meshesCulled;
      continue;
    }
    const float distance = glm::length(centre - view.position);
    const float alpha = renderer->AlphaAt(distance);
    if (alpha <= kFadedOut) {
      ++stats.meshesCulled;
      continue;
    }
    const float pixels = view.Pixels(centre, radius);
    if (mesh->speck != nullptr && pixels < kSpeckPixels) {
      mesh = mesh->speck;
    } else if (mesh->coarse != nullptr && pixels < kCoarsePixels) {
      mesh = mesh->coarse;
    } else if (mesh->middle != nullptr && pixels < kMiddlePixels) {
      mesh = mesh->middle;
    }
    ++stats.meshesDrawn;
    const Material& material = renderer->material;
    const std::string& name = !material.texture.empty() ? material.texture : mesh->data.texture;
    const Visible visible{mesh, name.empty() ? resources_.White() : resources_.Texture(name),
                          renderer, distance, alpha};
    if (mesh->glowCount > 0) glowing_.push_back(visible);
    if (mesh->litCount > 0) (alpha < 0.999F ? blended_ : opaque_).push_back(visible);
  }
  instances_.clear();
  opaqueBatches_.clear();
  blendedBatches_.clear();
  glowBatches_.clear();
  AddBatches(opaque_, false, true, opaqueBatches_);
  AddBatches(glowing_, true, true, glowBatches_);
  AddBatches(blended_, false, false, blendedBatches_);
  std::sort(blendedBatches_.begin(), blendedBatches_.end(),
            [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
  AddShadows(queue, env);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);
}

// A shadow under every caster in sight, all in one instanced draw. Casters were gathered as
// opaque or blended; their shade lies on the first water surface.
void SceneView::AddShadows(const RenderQueue& queue, const Environment& env) {
  shadowBatches_.clear();
  const GpuMesh* disc = resources_.Mesh("shadow");
  if (disc == nullptr || queue.waters.empty()) return;
  const float waterY = queue.waters.front()->transform().position().y;
  const std::size_t first = instances_.size();
  for (const std::vector<Visible>* group : {&opaque_, &blended_}) {
    for (const Visible& v : *group) {
      if (!v.renderer->castsShadow) continue;
      const auto blob = ShadowBlobFor(v.renderer->transform().LocalToWorldMatrix(),
                                      v.mesh->data.shadow, waterY, env.toSun);
      if (!blob) continue;
      instances_.push_back(
          Instance{blob->model,
                   {glm::vec4(0.0F), glm::vec4(0.0F, 1.0F, 0.0F, 0.0F), glm::vec4(0.0F)},
                   Color(0.0F, 0.0F, 0.0F, blob->strength),
                   Color(1.0F, 1.0F, 0.0F, 0.0F)});
    }
  }
  if (instances_.size() > first) {
    shadowBatches_.push_back(
        Batch{disc, resources_.White(), true, first, instances_.size() - first, 0.0F});
  }
}

// Only over water pixels, so a hull lying low on the water is never darkened by its own shade.
void SceneView::DrawShadows(RenderStats& stats) {
  constexpr float kPull = 1.5F;  // metres along the ray: clear of swell crests at low angles
  if (!shadowBatches_.empty()) {
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_CULL_FACE);
    SetUniform(U(mesh_, "uGlowPass"), 1);
    SetUniform(U(mesh_, "uPullToEye"), kPull);
    DrawBatches(shadowBatches_, stats);
    for (const Batch& batch : shadowBatches_) stats.shadows += static_cast<int>(batch.count);
    SetUniform(U(mesh_, "uPullToEye"), 0.0F);
    SetUniform(U(mesh_, "uGlowPass"), 0);
  }
  glDisable(GL_STENCIL_TEST);
}

void SceneView::AddBatches(std::vector<Visible>& visible, bool glowPart, bool merge,
                           std::vector<Batch>& batches) {
  if (merge) {
    // By GL names, which follow the upload order: by address, the heap's layout would decide
    // the draw order of coincident surfaces, and so a few pixels of a picture.
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
      return a.mesh->vao != b.mesh->vao ? a.mesh->vao < b.mesh->vao : a.texture < b.texture;
    });
  }
  for (const Visible& v : visible) {
    const Material& material = v.renderer->material;
    const glm::mat4 model = v.renderer->transform().LocalToWorldMatrix();
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    instances_.push_back(Instance{
        model,
        {glm::vec4(normals[0], 0.0F), glm::vec4(normals[1], 0.0F), glm::vec4(normals[2], 0.0F)},
        Color(Vec3(material.color), v.alpha),
        Color(material.tiling.x, material.tiling.y, material.mainTextureOffset.x,
              material.mainTextureOffset.y)});
    if (merge && !batches.empty() && batches.back().mesh == v.mesh &&
        batches.back().texture == v.texture) {
      ++batches.back().count;
      continue;
    }
    batches.push_back(Batch{v.mesh, v.texture, glowPart, instances_.size() - 1, 1, v.distance});
  }
}

void SceneView::DrawBatches(const std::vector<Batch>& batches, RenderStats& stats) {
  // Model columns 5 to 8, normal matrix columns 9 to 11, tint 12, uv transform 13.
  constexpr GLuint kFirstInstanceAttribute = 5;
  constexpr GLuint kInstanceAttributes = sizeof(Instance) / sizeof(glm::vec4);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches) {
    glBindVertexArray(batch.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint i = 0; i < kInstanceAttributes; ++i) {
      const std::size_t offset = batch.first * sizeof(Instance) + i * sizeof(glm::vec4);
      glEnableVertexAttribArray(kFirstInstanceAttribute + i);
      glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<const void*>(offset));
      glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    const GpuMesh& mesh = *batch.mesh;
    const GLsizei count = batch.glowPart ? mesh.glowCount : mesh.litCount;
    const GLsizei first = batch.glowPart ? mesh.litCount : 0;
    glDrawElementsInstanced(GL_TRIANGLES, count, mesh.indexType, mesh.IndexOffset(first),
                            static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
  }
}

void SceneView::DrawWater(const View& view, const Environment& env, const Color& color,
                          Vec2 rippleShift, float level, RenderStats& stats) {
  const GpuMesh* grid = resources_.Mesh(WaterGrid(view.orthographic, view.height));
  if (grid == nullptr) return;
  UseForScene(water_, view, env);
  glStencilFunc(GL_ALWAYS, 0, 0xFF);
  glEnable(GL_CULL_FACE);
  glBindVertexArray(grid->vao);
  SetUniform(U(water_, "uCentre"), Vec3(view.position.x, level, view.position.z));
  SetUniform(U(water_, "uWaterColor"), color);
  SetUniform(U(water_, "uRippleShift"), rippleShift);
  glDrawElements(GL_TRIANGLES, grid->litCount, grid->indexType, nullptr);
  ++stats.drawCalls;
}

void SceneView::DrawSky(const View& view, const Environment& env, RenderStats& stats) {
  const std::optional<PixelRect> band = SkyBand(view.viewProjection, view.width, view.height);
  if (!band) return;
  UseForScene(sky_, view, env);
  SetUniform(U(sky_, "uInverseViewProjection"), glm::inverse(view.viewProjection));
  SetUniform(U(sky_, "uClouds"), 0);
  SetUniform(U(sky_, "uCloudPeriod"), static_cast<float>(CloudNoise::kPeriod));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, clouds_);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glEnable(GL_SCISSOR_TEST);
  glScissor(band->x, band->y, band->width, band->height);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  ++stats.drawCalls;
}

// Only the particles in sight: a hundred jet skis' spray is thousands of them, most of them
// outside a small picture, and the driver would shade each one's corners before clipping it.
void SceneView::GatherParticles(const RenderQueue& queue, const View& view, RenderStats& stats) {
  for (bool additive : {false, true}) {
    for (const ParticleEmitter* emitter : queue.emitters) {
      const double now = emitter->time().time;
      if (emitter->additive != additive || emitter->AllSpent(now)) continue;
      const auto& slots = emitter->particles();
      // A particle keeps its slot for life, so skipping slots halves the count without flicker.
      for (std::size_t slot = 0; slot < slots.size(); slot += halfParticles_ ? 2 : 1) {
        const ParticleEmitter::Particle& p = slots[slot];
        const float age = ParticleEmitter::AgeFraction(p, now);
        if (age < 0.0F || age >= 1.0F) continue;
        const Vec3 at = emitter->PositionAt(p, now);
        const float size = p.size + emitter->sizeGrow * age * p.lifetime;
        // The quad's corners lie size / sqrt(2) from its centre.
        if (!view.InFrustum(at, std::abs(size))) continue;
        // Faded in over the first tenth of a life, so a stream of new particles does not pile
        // up into a bright spot at the emitter.
        Color c = glm::mix(emitter->color, emitter->endColor, age);
        c.w *= std::min(1.0F, age * 10.0F);
        particleData_.insert(particleData_.end(), {at.x, at.y, at.z, size, c.x, c.y, c.z, c.w});
      }
    }
    if (!additive) blendedParticles_ = particleData_.size() / kParticleFloats;
  }
  stats.particles += static_cast<int>(particleData_.size() / kParticleFloats);
}

void SceneView::DrawParticles(const View& view, const Environment& env, RenderStats& stats) {
  const std::size_t total = particleData_.size() / kParticleFloats;
  if (total == 0) return;
  UseForScene(particles_, view, env);
  SetUniform(U(particles_, "uCameraRight"), view.right);
  SetUniform(U(particles_, "uCameraUp"), view.up);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData_.size() * sizeof(float)),
               particleData_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const auto drawGroup = [&](std::size_t first, std::size_t count, bool additive) {
    if (count == 0) return;
    const std::size_t stride = kParticleFloats * sizeof(float);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(first * stride));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(first * stride + 16));
    SetUniform(U(particles_, "uAdditive"), additive ? 1 : 0);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++stats.drawCalls;
  };
  drawGroup(0, blendedParticles_, false);
  drawGroup(blendedParticles_, total - blendedParticles_, true);
}

}  // namespace engine::gl
