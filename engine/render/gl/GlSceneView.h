#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

namespace engine {
class Camera;
class MeshRenderer;
struct RenderQueue;
struct RenderStats;
}  // namespace engine

namespace engine::gl {

// Draws what one camera sees into the bound target: lit meshes, the ocean, the sky, blended
// meshes, glowing parts and particles, with the scene's sun, ambient light and fog. Meshes that
// share a mesh and a texture go to the GPU together as one instanced draw.
class SceneView {
 public:
  SceneView(Resources& resources, ProgramCache& programs);
  ~SceneView();
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  bool valid() const;
  // The sky's cloud picture (CloudNoise values); until it comes the sky draws without clouds.
  void SetClouds(const std::vector<std::uint8_t>& values);
  // Draws every second particle (the low-quality setting).
  void SetHalfParticles(bool half) { halfParticles_ = half; }
  void Draw(const RenderQueue& queue, const Camera& camera, int width, int height, double time,
            RenderStats& stats);
  // Draws the next part of a warm-up, which draws once with every program in every state Draw
  // uses, into the bound target, whose picture it leaves undefined; false once it is done.
  bool WarmUpNext(int height);

 private:
  struct Environment;
  struct View;
  // Per drawn object: where it is and how its material looks.
  struct Instance {
    glm::mat4 model;
    glm::vec4 normalMatrix[3];  // columns of the inverse transpose, padded
    Color tint;
    Color uvTransform;  // tiling, then offset
  };
  // A run of instances drawn with one call.
  struct Batch {
    const GpuMesh* mesh;
    GLuint texture;
    bool glowPart;
    std::size_t first;
    std::size_t count;
    float distance;  // for blended batches, drawn far to near
  };
  struct Visible {
    const GpuMesh* mesh;
    GLuint texture;
    const MeshRenderer* renderer;
    float distance;
    float alpha;  // the material's, as this view sees it
  };

  void Gather(const RenderQueue& queue, const View& view, const Environment& env,
              RenderStats& stats);
  void AddShadows(const RenderQueue& queue, const Environment& env);
  void DrawShadows(RenderStats& stats);
  void AddBatches(std::vector<Visible>& visible, bool glowPart, bool merge,
                  std::vector<Batch>& batches);
  void GatherParticles(const RenderQueue& queue, const View& view, RenderStats& stats);
  void DrawBatches(const std::vector<Batch>& batches, RenderStats& stats);
  static void Begin(Vec3 clear);
  void DrawOpaque(const View& view, const Environment& env, RenderStats& stats);
  void DrawWater(const View& view, const Environment& env, const Color& color, Vec2 rippleShift,
                 float level, RenderStats& stats);
  void DrawSky(const View& view, const Environment& env, RenderStats& stats);
  void DrawSeeThrough(const View& view, const Environment& env, RenderStats& stats);
  void DrawParticles(const View& view, const Environment& env, RenderStats& stats);
  static void UseForScene(const Program& program, const View& view, const Environment& env);

  Resources& resources_;
  Program mesh_;
  Program water_;
  Program sky_;
  Program particles_;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0;
  GLuint particleBuffer_ = 0;
  GLuint instanceBuffer_ = 0;
  GLuint clouds_ = 0;
  std::vector<float> particleData_;
  std::size_t blendedParticles_ = 0;  // the alpha-blended ones come first
  std::vector<Instance> instances_;
  std::vector<Visible> opaque_;
  std::vector<Visible> blended_;
  std::vector<Visible> glowing_;
  std::vector<Batch> opaqueBatches_;
  std::vector<Batch> blendedBatches_;
  std::vector<Batch> glowBatches_;
  std::vector<Batch> shadowBatches_;  // one at most
  bool halfParticles_ = false;
  std::size_t warmUpPass_ = 0;
};

}  // namespace engine::gl
