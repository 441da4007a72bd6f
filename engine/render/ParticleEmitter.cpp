/*
 * Keeps an emitter's particles as birth records in a ring and works out positions, ages and the
 * live count from game time when asked. Update turns the emission rate into whole particles and
 * Emit adds bursts; both end in Spawn, which fills the slot at next_ and pushes spentBy_ later.
 * The random draws share noise_, so adding one shifts those that follow.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Random factors run from 0.75 to 1.25, so a lifetime of 2 gives 1.5 to 2.5 seconds.
constexpr float kVariation = 0.25F;
// Far above any effect the game draws, low enough that a bad scene value costs no more than a
// few megabytes and a few thousand particles a frame.
constexpr int kMaxParticles = 10000;
constexpr float kMaxEmission = 10000.0F;  // per second

template <class T>
void ClampField(const GameObject& owner, const char* field, T& value, T low, T high) {
  const T clamped = std::clamp(value, low, high);
  if (clamped == value) return;
  Log::Warning("ParticleEmitter on " + owner.Path() + ": " + field + " " + std::to_string(value) +
               " is out of range; using " + std::to_string(clamped));
  value = clamped;
}
}  // namespace

void ParticleEmitter::DescribeFields(FieldVisitor& v) {
  v.Visit("minEmission", minEmission);
  v.Visit("maxEmission", maxEmission);
  v.Visit("emit", emit);
  v.Visit("lifetime", lifetime);
  v.Visit("speed", speed);
  v.Visit("size", size);
  v.Visit("color", color);
  v.Visit("gravity", gravity);
  v.Visit("endColor", endColor);
  v.Visit("sizeGrow", sizeGrow);
  v.Visit("direction", direction);
  v.Visit("spread", spread);
  v.Visit("ellipsoid", ellipsoid);
  v.Visit("additive", additive);
  v.Visit("localSpace", localSpace);
  v.Visit("maxParticles", maxParticles);
  v.Visit("burst", burst);
}

void ParticleEmitter::Awake() {
  ClampField(gameObject(), "maxParticles", maxParticles, 1, kMaxParticles);
  ClampField(gameObject(), "minEmission", minEmission, 0.0F, kMaxEmission);
  ClampField(gameObject(), "maxEmission", maxEmission, 0.0F, kMaxEmission);
  // Each emitter draws its own numbers, so effects never disturb the game's random sequence.
  for (char c : gameObject().Path()) noise_ = (noise_ ^ static_cast<std::uint8_t>(c)) * 16777619U;
  // Xorshift maps zero to zero, so a zero seed would make every draw 0.
  if (noise_ == 0) noise_ = 1;
  // Comes after the clamps because maxParticles sets the ring's size.
  ClearParticles();
}

void ParticleEmitter::OnEnable() { Emit(burst); }

// Blank records have lifetime 0, which AgeFraction counts as spent. The clamp is repeated because
// maxParticles is public and may change after Awake; at least one slot keeps the modulo in Spawn
// valid.
void ParticleEmitter::ClearParticles() {
  particles_.assign(static_cast<std::size_t>(std::clamp(maxParticles, 1, kMaxParticles)),
                    Particle{});
  next_ = 0;
  carry_ = 0.0F;
}

void ParticleEmitter::Update() {
  const float dt = time().deltaTime;
  rate_ =
      emit && dt > 0.0F ? std::clamp(Between(minEmission, maxEmission), 0.0F, kMaxEmission) : 0.0F;
  // The fraction waits for later frames: a rate of 10 over 0.25 s gives 2.5, so two spawn and 0.5
  // stays.
  carry_ += rate_ * dt;
  const int count = static_cast<int>(carry_);
  carry_ -= static_cast<float>(count);
  Spawn(count, time().time);
}

void ParticleEmitter::Emit(int count) {
  if (count <= 0) return;
  ++bursts_;
  // A scene action may ask for any count; the tally saturates rather than overflowing.
  burstsEmitted_ = count > std::numeric_limits<int>::max() - burstsEmitted_
                       ? std::numeric_limits<int>::max()
                       : burstsEmitted_ + count;
  Spawn(count, time().time);
}

// Even over the sphere, since equal slices of height have equal area; a z of 0.6 gives a circle of
// radius 0.8. The max keeps rounding from handing sqrt a negative.
Vec3 ParticleEmitter::RandomUnit() {
  const float z = Between(-1.0F, 1.0F);
  const float angle = Between(0.0F, 6.2831853F);
  const float r = std::sqrt(std::max(0.0F, 1.0F - z * z));
  return Vec3(r * std::cos(angle), r * std::sin(angle), z);
}

void ParticleEmitter::Spawn(int count, double now) {
  if (count <= 0) return;
  if (particles_.empty()) ClearParticles();
  // Particles beyond what the ring holds would be overwritten within this call: count them only.
  const auto skipped = static_cast<std::size_t>(count) -
                       std::min(static_cast<std::size_t>(count), particles_.size());
  emitted_ += skipped;
  // Slots end up as if all had been written: with 200 slots and a count of 250, next_ moves on 50
  // and 200 are stored.
  next_ = (next_ + skipped) % particles_.size();
  count -= static_cast<int>(skipped);
  const Transform& frame = transform();
  const Vec3 aim =
      glm::length(direction) > 1e-6F ? glm::normalize(direction) : Vec3(0.0F, 1.0F, 0.0F);
  for (int i = 0; i < count; ++i) {
    Particle p;
    // Each axis is drawn separately, so births fill a box with these half extents.
    const Vec3 spawn =
        Vec3(Between(-1.0F, 1.0F), Between(-1.0F, 1.0F), Between(-1.0F, 1.0F)) * ellipsoid;
    // The small push along aim keeps the sum from being zero, which cannot be normalised, when the
    // random direction cancels aim at spread 0.5.
    const Vec3 heading =
        glm::normalize(glm::mix(aim, RandomUnit(), std::clamp(spread, 0.0F, 1.0F)) + aim * 1e-4F);
    const Vec3 velocity = heading * speed * Between(1.0F - kVariation, 1.0F + kVariation);
    // World particles are fixed here and ignore later emitter movement; local ones are transformed
    // in PositionAt.
    p.origin = localSpace ? spawn : frame.TransformPoint(spawn);
    p.velocity = localSpace ? velocity : frame.TransformDirection(velocity);
    p.birth = now;
    p.lifetime = std::max(0.01F, lifetime * Between(1.0F - kVariation, 1.0F + kVariation));
    p.size = std::max(0.0F, size * Between(1.0F - kVariation, 1.0F + kVariation));
    particles_[next_] = p;
    next_ = (next_ + 1) % particles_.size();
    ++emitted_;
    // A millisecond over, so that rounding in the age never leaves a live particle past it.
    constexpr double kMargin = 1e-3;
    // The max matters because a later particle may die sooner: after one ending at 12, one ending
    // at 11 must leave 12.
    spentBy_ = std::max(spentBy_, p.birth + p.lifetime + kMargin);
  }
}

int ParticleEmitter::liveCount() const {
  const double now = time().time;
  return static_cast<int>(
      std::count_if(particles_.begin(), particles_.end(),
                    [now](const Particle& p) { return AgeFraction(p, now) < 1.0F; }));
}

float ParticleEmitter::AgeFraction(const Particle& particle, double now) {
  if (particle.lifetime <= 0.0F) return 1.0F;
  // Not capped: it passes 1 once the particle is spent.
  return static_cast<float>((now - particle.birth) / particle.lifetime);
}

Vec3 ParticleEmitter::PositionAt(const Particle& particle, double now) const {
  // Subtracted as doubles before narrowing, so ages stay precise late in a long run.
  const float age = static_cast<float>(now - particle.birth);
  const Vec3 fall(0.0F, -0.5F * gravity * age * age, 0.0F);
  const Vec3 flown = particle.origin + particle.velocity * age;
  // The fall is added after the transform, so gravity pulls down the world's Y even under a tilted
  // emitter.
  return (localSpace ? transform().TransformPoint(flown) : flown) + fall;
}

float ParticleEmitter::NextUnit() {
  // xorshift32: cheap, and plenty for effects.
  noise_ ^= noise_ << 13U;
  noise_ ^= noise_ >> 17U;
  noise_ ^= noise_ << 5U;
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
  return static_cast<float>(noise_ >> 8U) * (1.0F / 16777216.0F);
}

}  // namespace engine
