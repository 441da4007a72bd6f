#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A particle emitter in the classic style: a continuous emission rate between a minimum and a
// maximum (particles per second) while emitting, and bursts on request. Particles fly
// ballistically from their birth, so a birth record is all their state: where they are follows
// from scaled game time, headless and drawn alike, and they stand still while it does.
// Switching the component off stops new particles; the live ones run out their lifetime.
class ParticleEmitter : public Component {
  ENGINE_COMPONENT(ParticleEmitter)
 public:
  struct Particle {
    Vec3 origin{0.0F};    // world, or emitter-local with localSpace
    Vec3 velocity{0.0F};  // likewise
    double birth = 0.0;   // scaled game time
    float lifetime = 0.0F;
    float size = 0.0F;
  };

  float minEmission = 0.0F;
  float maxEmission = 0.0F;
  bool emit = false;
  float lifetime = 1.0F;  // seconds, each particle within a quarter of it
  float speed = 2.0F;     // metres per second along direction
  float size = 0.3F;      // metres, each particle within a quarter of it
  Color color{1.0F};
  float gravity = 0.0F;  // downward acceleration in metres per second squared (9.81: free fall)
  // The look and spread of the effect.
  Color endColor{1.0F, 1.0F, 1.0F, 0.0F};  // colour at the end of a particle's life
  float sizeGrow = 0.0F;                   // metres per second
  Vec3 direction{0.0F, 1.0F, 0.0F};        // emitter axes
  float spread = 0.3F;                     // 0: straight along direction; 1: any way
  Vec3 ellipsoid{0.0F};                    // half extents of the spawn volume, emitter axes
  bool additive = false;                   // light (sparks, fire) rather than matter (smoke)
  bool localSpace = false;                 // particles move with the emitter
  int maxParticles = 200;
  int burst = 0;  // particles thrown out at once each time the emitter comes on

  void DescribeFields(FieldVisitor& v) override;
  void DescribeOperations(OperationTable& ops) override {
    ops.Add("Emit", this, &ParticleEmitter::Emit);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // A burst of count particles now, whatever `emit` says.
  void Emit(int count);
  void ClearParticles();

  // Particles emitted by bursts, all bursts together.
  int burstsEmitted() const { return burstsEmitted_; }
  int burstCount() const { return bursts_; }
  std::uint64_t emittedCount() const { return emitted_; }
  int liveCount() const;
  // True when no particle of the ring lives at this scaled game time: a renderer passes the
  // emitter by without looking at its slots (a jet ski's sparks and fire are idle most of a race).
  bool AllSpent(double now) const { return now >= spentBy_; }
  // The rate drawn from the emission range this frame (0 while not emitting).
  float emissionRate() const { return rate_; }

  // Where a particle is at a scaled game time, in world space.
  Vec3 PositionAt(const Particle& particle, double now) const;
  // 0 new .. 1 spent.
  static float AgeFraction(const Particle& particle, double now);
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void Spawn(int count, double now);
  float NextUnit();  // uniform in [0, 1)
  float Between(float low, float high) { return low + (high - low) * NextUnit(); }
  Vec3 RandomUnit();

  std::vector<Particle> particles_;  // a ring of maxParticles records
  std::size_t next_ = 0;
  float carry_ = 0.0F;
  float rate_ = 0.0F;
  std::uint64_t emitted_ = 0;
  double spentBy_ = 0.0;  // game time from which every particle in the ring has died
  int burstsEmitted_ = 0;
  int bursts_ = 0;
  std::uint32_t noise_ = 0x9E3779B9U;
};

}  // namespace engine
