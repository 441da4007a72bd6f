#pragma once

#include <string>
#include <string_view>

// GLSL sources, in the subset shared by GLSL 3.30 core and GLSL ES 3.00 (no version line).
namespace engine::gl::shaders {
extern const std::string_view kMeshVertex;
std::string MeshFragment();
std::string WaterVertex();
std::string WaterFragment();
extern const std::string_view kSkyVertex;
std::string SkyFragment();
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
extern const std::string_view kUiVertex;
std::string UiFragment();
extern const std::string_view kUiFlatFragment;
std::string UiSplashFragment();
extern const std::string_view kFullScreenVertex;
extern const std::string_view kCopyFragment;
extern const std::string_view kRadialBlurFragment;
extern const std::string_view kBlurCompositeFragment;
}  // namespace engine::gl::shaders
