#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A particle emitter in the classic style: a continuous emission rate between a minimum and a
// maximum (particles per second) while emitting, and bursts on request.
class ParticleEmitter : public Component {
  ENGINE_COMPONENT(ParticleEmitter)
 public:
  float minEmission = 0.0F;
  float maxEmission = 0.0F;
  bool emit = false;
  float lifetime = 1.0F;
  float speed = 2.0F;
  float size = 0.3F;
  Color color{1.0F};
  float gravity = 0.0F;

  void DescribeFields(FieldVisitor& v) override {
    v.Visit("minEmission", minEmission);
    v.Visit("maxEmission", maxEmission);
    v.Visit("emit", emit);
    v.Visit("lifetime", lifetime);
    v.Visit("speed", speed);
    v.Visit("size", size);
    v.Visit("color", color);
    v.Visit("gravity", gravity);
  }

  // Emits a burst of particles at once.
  void Emit(int count) { burstsEmitted_ += count > 0 ? count : 0; }
  int burstsEmitted() const { return burstsEmitted_; }

 private:
  int burstsEmitted_ = 0;
};

}  // namespace engine
