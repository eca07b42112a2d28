/*
 * Simulates an emitter's particles on the CPU. Enabling resets the state, seeds the emitter's own
 * random numbers and registers with the RenderSystem; after that, advance drives everything. It
 * ages, drops and moves the live particles first, then emits the burst, if still owed, and the
 * particles due by the rate. Emission by rate is counted against the total time since enabling
 * rather than frame by frame, so it doesn't drift with the frame rate. Validation guards the
 * ranges that this arithmetic relies on.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/render_system.h"

namespace mc {

namespace {

// Slack for the rounding of summed frame times, so that 60 frames of 1/60 s and 30 of 1/30 s
// both give one second's worth of particles.
constexpr double kDueSlack = 1e-6;

}  // namespace

MC_REFLECT(ParticleEmitter) {
  t.field("rate", &ParticleEmitter::rate)
      .field("burst", &ParticleEmitter::burst)
      .field("duration", &ParticleEmitter::duration)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("speed", &ParticleEmitter::speed)
      .field("coneAngle", &ParticleEmitter::coneAngle)
      .field("radius", &ParticleEmitter::radius)
      .field("size", &ParticleEmitter::size)
      .field("sizeOverLife", &ParticleEmitter::sizeOverLife)
      .field("colorOverLife", &ParticleEmitter::colorOverLife)
      .field("blend", &ParticleEmitter::blend)
      .field("texture", &ParticleEmitter::texture)
      .field("gravity", &ParticleEmitter::gravity)
      .field("drag", &ParticleEmitter::drag)
      .field("maxParticles", &ParticleEmitter::maxParticles)
      .field("seed", &ParticleEmitter::seed);
}

void ParticleEmitter::onEnable() {
  particles_.clear();
  clock_ = 0;
  rateEmitted_ = emitted_ = 0;
  burstDone_ = false;
  // A set seed passes through uint32_t so that a negative one isn't sign-extended: -1 becomes
  // 4294967295. Otherwise the object's id is mixed in, giving emitters in the same world different
  // sequences.
  const uint64_t own = seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(seed))
                                 : world().settings().seed * 0x9e3779b97f4a7c15ull ^ object().id();
  random_.setSeed(own);
  RenderSystem::of(world()).add(*this);
}

void ParticleEmitter::onDisable() {
  RenderSystem::of(world()).remove(*this);
  particles_.clear();
}

// New particles are added after the movement step, so they start at age 0 and at their emission
// point, and first move on the next call.
void ParticleEmitter::advance(float dt) {
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // The lower bound stops strong drag in a long frame from reversing the velocity. A drag of 2
  // over 0.1 s keeps 0.8 of the speed; a drag of 20 over the same time keeps 0, not -1.
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.velocity.y -= gravity * dt;
    p.velocity = p.velocity * keep;
    p.position = p.position + p.velocity * dt;
  }
  // The burst waits for the first advance after enabling and goes ahead of the rate, so it gets
  // first claim on the room under maxParticles.
  if (!burstDone_) {
    burstDone_ = true;
    emit(burst);
  }
  clock_ += dt;
  // Capping the time ends the emission: at a rate of 10 and a duration of 2, the total due stops
  // growing at 20. Particles already alive still play out.
  const double emitting = duration > 0 ? std::min(clock_, static_cast<double>(duration)) : clock_;
  const auto due =
      static_cast<int64_t>(std::floor(static_cast<double>(rate) * emitting + kDueSlack));
  emit(static_cast<int>(due - rateEmitted_));
  // Set to the full amount due even if maxParticles held some back; otherwise the dropped ones
  // would pour out as soon as there was room.
  rateEmitted_ = due;
}

void ParticleEmitter::emit(int count) {
  const Transform& t = transform();
  const Vector3 origin = t.position();
  const Quaternion rotation = t.rotation();
  const float minCos = std::cos(coneAngle * kDeg2Rad);
  // The cap counts live particles: with 195 alive, a limit of 200 and a count of 10, five are
  // emitted. A count of 0 or less emits none.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's part of
    // the sphere instead of crowding them around the axis. At 180 degrees minCos is -1, which
    // covers the whole sphere.
    const float cosTheta = random_.range(minCos, 1.0f);
    // Rounding could take the difference just below 0, where the square root would give NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random_.range(0.0f, 2 * kPi);
    const Vector3 direction =
        rotation * Vector3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    Particle p;
    p.position = origin;
    if (radius > 0) {
      const Vector3 inside(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f),
                           random_.range(-1.0f, 1.0f));
      p.position = origin + inside * radius;
    }
    p.velocity = direction * random_.range(speed.min, speed.max);
    p.lifetime = random_.range(lifetime.min, lifetime.max);
    p.size = random_.range(size.min, size.max);
    particles_.push_back(p);
    ++emitted_;
  }
}

// Reports every problem it finds rather than stopping at the first. For ranges it checks just the
// minimum, relying on min <= max, which the range reader enforces.
void ParticleEmitter::onValidate(LoadContext& ctx, const std::string& path) const {
  if (rate < 0) ctx.error(path + ".rate", "expected 0 or more particles a second");
  if (burst < 0) ctx.error(path + ".burst", "expected 0 or more particles");
  if (duration < 0) ctx.error(path + ".duration", "expected 0 or more seconds");
  if (lifetime.min <= 0) ctx.error(path + ".lifetime", "expected a lifetime above 0 seconds");
  if (speed.min < 0) ctx.error(path + ".speed", "expected a speed of 0 or more m/s");
  if (coneAngle < 0 || coneAngle > 180)
    ctx.error(path + ".coneAngle", "expected an angle from 0 to 180 degrees");
  if (radius < 0) ctx.error(path + ".radius", "expected a radius of 0 or more metres");
  if (size.min < 0) ctx.error(path + ".size", "expected a size of 0 or more metres");
  if (drag < 0) ctx.error(path + ".drag", "expected a drag of 0 or more");
  if (maxParticles < 1 || maxParticles > kMaxParticlesLimit)
    ctx.error(path + ".maxParticles",
              "expected from 1 to " + std::to_string(kMaxParticlesLimit) + " particles");
  for (size_t i = 0; i < sizeOverLife.keys.size(); ++i)
    if (sizeOverLife.keys[i].value < 0)
      ctx.error(path + ".sizeOverLife[" + std::to_string(i) + "][1]",
                "expected a size factor of 0 or more");
  for (size_t i = 0; i < colorOverLife.keys.size(); ++i) {
    const Color c = colorOverLife.keys[i].value;
    // Colour channels may exceed 1, alpha may not. The [1] in the path points at the value within
    // a [life fraction, value] pair.
    if (c.r < 0 || c.g < 0 || c.b < 0 || c.a < 0 || c.a > 1)
      ctx.error(path + ".colorOverLife[" + std::to_string(i) + "][1]",
                "expected colour values of 0 or more and an alpha from 0 to 1");
  }
}

}  // namespace mc
