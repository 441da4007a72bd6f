/*
 * Checks the packing of a MeshVertex into a GpuVertex: position and uv pass through exactly, the
 * normal becomes signed shorts, and the colour and three parameters become bytes. One test decodes
 * the integers and allows for rounding, the other feeds in values out of range and expects them
 * clamped.
 */
#include "engine/render/GpuVertex.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// How the GPU reads the integers back: shorts over 32767, bytes over 255.
float FromShort(std::int16_t value) { return static_cast<float>(value) / 32767.0F; }
float FromByte(std::uint8_t value) { return static_cast<float>(value) / 255.0F; }
// Half a step of each, and a hair more for a value that falls right between two steps.
constexpr float kShortError = 0.501F / 32767.0F;
// A colour of 0.5 falls at 127.5, so it is stored as 127 or 128 and reads back 0.5 / 255 off, just
// inside this limit.
constexpr float kByteError = 0.501F / 255.0F;

TEST(GpuVertexTest, ReadsBackWithinHalfAStepOfEachAttribute) {
  struct Case {
    std::string name;
    MeshVertex vertex;
  };
  const Case cases[] = {
      {"the default", MeshVertex{}},
      {"a slanted normal and a grey",
       MeshVertex{Vec3(120.5F, -3.25F, 0.001F), glm::normalize(Vec3(-1.0F, 2.0F, -3.0F)),
                  Vec2(7.5F, -0.125F), Color(0.5F, 0.25F, 0.83F, 0.03F), 0.0F, 0.35F, 0.0F}},
      {"axis normal and full colour",
       MeshVertex{Vec3(0.0F), Vec3(0.0F, 0.0F, -1.0F), Vec2(1.0F), Color(1.0F), 1.0F, 1.0F, 1.0F}},
  };
  for (const Case& c : cases) {
    const GpuVertex gpu = ToGpu(c.vertex);
    // Compared without tolerance: a coordinate like 0.001 would not survive a detour through a
    // coarser format.
    EXPECT_EQ(gpu.position, c.vertex.position) << c.name;
    EXPECT_EQ(gpu.uv, c.vertex.uv) << c.name;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(FromShort(gpu.normal[i]), c.vertex.normal[i], kShortError) << c.name;
    }
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(FromByte(gpu.color[i]), c.vertex.color[i], kByteError) << c.name;
    }
    // The byte order is part of the contract with whatever reads params: textured, glow, tinted.
    EXPECT_NEAR(FromByte(gpu.params[0]), c.vertex.textured, kByteError) << c.name;
    EXPECT_NEAR(FromByte(gpu.params[1]), c.vertex.glow, kByteError) << c.name;
    EXPECT_NEAR(FromByte(gpu.params[2]), c.vertex.tinted, kByteError) << c.name;
  }
}

TEST(GpuVertexTest, ClampsWhatTheIntegersCannotHold) {
  MeshVertex vertex;
  vertex.normal = Vec3(1.5F, -2.0F, 0.0F);
  // Without a clamp, 1.2 would scale to 306, past what a byte holds, and converting an
  // out-of-range float to an integer is undefined in C++.
  vertex.color = Color(1.2F, -0.1F, 0.0F, 1.0F);
  vertex.glow = 3.0F;
  const GpuVertex gpu = ToGpu(vertex);
  EXPECT_EQ(gpu.normal[0], 32767);
  // The limit is -32767, not -32768, so that dividing by 32767 gives exactly -1 and the range
  // stays symmetric.
  EXPECT_EQ(gpu.normal[1], -32767);
  EXPECT_EQ(gpu.color[0], 255);
  EXPECT_EQ(gpu.color[1], 0);
  EXPECT_EQ(gpu.params[1], 255);
}

}  // namespace
}  // namespace engine
