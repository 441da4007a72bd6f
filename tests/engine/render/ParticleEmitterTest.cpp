/*
 * Steps particle emitters through whole engine frames at 60 a second and checks their counters,
 * their capped ring of particles and their motion. The fixture's emitter is switched on from the
 * start, so tests change its fields and then run frames or call Emit. Tests of what happens on
 * waking instead build a second object, switch it off, set its fields and only then switch it on.
 */
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitterTest() : engine_(EngineServices::ForTests(), ".") {
    scene_ = &engine_.CreateEmptyScene();
    emitter_ = &scene_->CreateObject("Spray").AddComponent<ParticleEmitter>();
  }
  // Rounds to the nearest whole frame, since a quotient just under a whole number would lose a
  // frame if cut off: 0.9 s gives 54 frames.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine_.RunFrame(kFrame);
  }

  // Owns the scene and emitter that the two pointers below refer to.
  Engine engine_;
  Scene* scene_ = nullptr;
  ParticleEmitter* emitter_ = nullptr;
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateOnlyWhileEmittingAndSwitchedOn) {
  // Equal ends pin the rate, so two seconds at 30 a second give 60, with one allowed for the
  // fraction carried between frames. The lifetime outlasts the test's four seconds, so the live
  // count can be compared with the emitted one.
  emitter_->minEmission = emitter_->maxEmission = 30.0F;
  emitter_->lifetime = 10.0F;
  Seconds(1.0);
  EXPECT_EQ(emitter_->emittedCount(), 0u);  // emit is off by default

  emitter_->emit = true;
  Seconds(2.0);
  EXPECT_NEAR(static_cast<double>(emitter_->emittedCount()), 60.0, 1.0);
  EXPECT_FLOAT_EQ(emitter_->emissionRate(), 30.0F);

  emitter_->SetEnabled(false);
  Seconds(1.0);
  EXPECT_NEAR(static_cast<double>(emitter_->emittedCount()), 60.0, 1.0);
  EXPECT_EQ(emitter_->liveCount(), static_cast<int>(emitter_->emittedCount()));  // still flying
}

TEST_F(ParticleEmitterTest, BurstsOnEveryComingOnAndNotOtherwise) {
  GameObject& blast = scene_->CreateObject("Explosion");
  // Switched off before the component is added, so that burst is set by the time the object first
  // comes on.
  blast.SetActive(false);
  auto& flash = blast.AddComponent<ParticleEmitter>();
  flash.burst = 12;
  flash.lifetime = 10.0F;
  Seconds(0.5);
  EXPECT_EQ(flash.emittedCount(), 0u) << "nothing while the object is off";
  blast.SetActive(true);
  EXPECT_EQ(flash.emittedCount(), 12u);
  Seconds(1.0);
  EXPECT_EQ(flash.emittedCount(), 12u) << "a burst is not a rate";
  flash.SetEnabled(false);
  flash.SetEnabled(true);
  EXPECT_EQ(flash.emittedCount(), 24u);
}

TEST_F(ParticleEmitterTest, RateStaysWithinTheEmissionRange) {
  emitter_->emit = true;
  emitter_->minEmission = 5.0F;
  emitter_->maxEmission = 100.0F;
  for (int i = 0; i < 120; ++i) {
    engine_.RunFrame(kFrame);
    EXPECT_GE(emitter_->emissionRate(), 5.0F);
    EXPECT_LE(emitter_->emissionRate(), 100.0F);
  }
}

TEST_F(ParticleEmitterTest, BurstsCountWhateverTheEmitSwitchSays) {
  emitter_->Emit(12);
  // Zero and negative requests add nothing and are not counted as bursts: 12 + 8 makes 20
  // particles in 2 bursts.
  emitter_->Emit(0);
  emitter_->Emit(-3);
  emitter_->Emit(8);
  EXPECT_EQ(emitter_->burstsEmitted(), 20);
  EXPECT_EQ(emitter_->burstCount(), 2);
  EXPECT_EQ(emitter_->liveCount(), 20);
}

TEST_F(ParticleEmitterTest, TheCapKeepsTheNewestParticles) {
  emitter_->maxParticles = 10;
  // The cap changes after the emitter is already on, so the ring is cleared before anything is
  // emitted under the new cap.
  emitter_->ClearParticles();
  emitter_->Emit(25);
  EXPECT_EQ(emitter_->liveCount(), 10);
  EXPECT_EQ(emitter_->emittedCount(), 25u);
}

TEST_F(ParticleEmitterTest, SceneValuesBeyondAnyEffectAreClampedWithAWarning) {
  GameObject& object = scene_->CreateObject("Flood");
  object.SetActive(false);
  auto& flood = object.AddComponent<ParticleEmitter>();
  flood.maxParticles = 2147483647;
  flood.minEmission = flood.maxEmission = 1e10F;
  flood.lifetime = 100.0F;
  flood.emit = true;
  LogCapture log;
  object.SetActive(true);  // Awake
  EXPECT_EQ(flood.maxParticles, 10000);
  EXPECT_EQ(flood.particles().size(), 10000U);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "ParticleEmitter on Flood: maxParticles 2147483647 is out of range; "
                           "using 10000"));
  engine_.RunFrame(kFrame);
  // The rate is held down as well: 10000 a second is 166 whole particles a frame, plus one for the
  // remainder, where 1e10 would ask for over 166 million.
  EXPECT_LE(flood.emittedCount(), 10000U / 60U + 1U);
}

TEST_F(ParticleEmitterTest, AHugeBurstCostsNoMoreThanTheRing) {
  emitter_->maxParticles = 10;
  emitter_->ClearParticles();
  emitter_->Emit(2000000000);
  // The second burst takes the sum past what a signed 32-bit int holds: the unsigned total still
  // reads 4000000000, while burstsEmitted stops at 2147483647 instead of wrapping.
  emitter_->Emit(2000000000);
  EXPECT_EQ(emitter_->emittedCount(), 4000000000U);
  EXPECT_EQ(emitter_->burstsEmitted(), 2147483647);
  EXPECT_EQ(emitter_->liveCount(), 10);
}

TEST_F(ParticleEmitterTest, ParticlesDieAfterTheirLifetime) {
  EXPECT_TRUE(emitter_->AllSpent(engine_.time().time)) << "nothing emitted yet";
  emitter_->lifetime = 1.0F;
  emitter_->Emit(50);
  Seconds(0.5);
  EXPECT_EQ(emitter_->liveCount(), 50);  // each lives 0.75 to 1.25 s
  EXPECT_FALSE(emitter_->AllSpent(engine_.time().time));
  // Brings the age to 1.4 s, past the longest life of 1.25 s.
  Seconds(0.9);
  EXPECT_EQ(emitter_->liveCount(), 0);
  EXPECT_TRUE(emitter_->AllSpent(engine_.time().time));
}

// Frame by frame through a stream and its end, the quick test never calls a live ring spent.
TEST_F(ParticleEmitterTest, AnEmitterIsSpentOnlyOnceItsLastParticleHasDied) {
  emitter_->lifetime = 0.5F;
  emitter_->minEmission = emitter_->maxEmission = 30.0F;
  emitter_->emit = true;
  int spentFrames = 0;
  for (int frame = 0; frame < 120; ++frame) {
    // The longest life is 0.625 s, about 38 frames, so the last particle is gone near frame 98 and
    // some twenty frames remain in which the emitter can be found spent.
    if (frame == 60) emitter_->emit = false;
    engine_.RunFrame(kFrame);
    const bool spent = emitter_->AllSpent(engine_.time().time);
    // The check runs one way: AllSpent may turn true a little late, but not while a particle
    // lives.
    ASSERT_FALSE(spent && emitter_->liveCount() > 0) << frame;
    spentFrames += spent ? 1 : 0;
  }
  EXPECT_GT(spentFrames, 0) << "the stream ran out within a second of stopping";
}

TEST_F(ParticleEmitterTest, ParticlesFlyBallisticallyAndStandStillWhilePaused) {
  emitter_->speed = 10.0F;
  // Without spread the velocity lies wholly along z, so after one second z equals the speed and y
  // has fallen by half of gravity, from 5 to 0.095. The speed itself varies by a quarter either
  // way, hence 7.5 to 12.5.
  emitter_->spread = 0.0F;
  emitter_->direction = Vec3(0.0F, 0.0F, 1.0F);
  emitter_->gravity = 9.81F;
  emitter_->lifetime = 10.0F;
  emitter_->transform().SetPosition(Vec3(0.0F, 5.0F, 0.0F));
  emitter_->Emit(1);
  const ParticleEmitter::Particle& p = emitter_->particles().front();
  const double born = p.birth;
  const Vec3 at = emitter_->PositionAt(p, born + 1.0);
  const float speed = glm::length(p.velocity);
  EXPECT_NEAR(at.z, speed, 1e-4F);
  EXPECT_NEAR(at.y, 5.0F - 0.5F * 9.81F, 1e-4F);
  EXPECT_GE(speed, 7.5F);
  EXPECT_LE(speed, 12.5F);

  // Positions are worked out from the game time, so a clock that stays at the birth time through
  // 60 frames holds the particle still.
  engine_.SetTimeScale(0.0);
  Seconds(1.0);
  EXPECT_DOUBLE_EQ(engine_.time().time, born);
}

TEST_F(ParticleEmitterTest, LocalSpaceParticlesMoveWithTheEmitter) {
  emitter_->localSpace = true;
  // With no speed, the 3 on x can come only from moving the emitter after the emission.
  emitter_->speed = 0.0F;
  emitter_->lifetime = 10.0F;
  emitter_->Emit(1);
  emitter_->transform().SetPosition(Vec3(3.0F, 0.0F, 0.0F));
  const auto& p = emitter_->particles().front();
  EXPECT_NEAR(emitter_->PositionAt(p, p.birth + 0.5).x, 3.0F, 1e-5F);
}

TEST_F(ParticleEmitterTest, EmittersOnDifferentObjectsDrawDifferentNumbers) {
  auto& other = scene_->CreateObject("Splash").AddComponent<ParticleEmitter>();
  for (ParticleEmitter* e : {emitter_, &other}) {
    // Spread lets the random numbers show in the velocity; two emitters drawing the same sequence
    // would give equal first particles.
    e->spread = 1.0F;
    e->Emit(1);
  }
  EXPECT_NE(emitter_->particles().front().velocity, other.particles().front().velocity);
}

}  // namespace
}  // namespace engine
