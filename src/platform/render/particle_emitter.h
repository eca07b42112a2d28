#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/named_enum_codec.h"
#include "platform/core/random.h"
#include "platform/math/vector3.h"
#include "platform/render/particle_over_life.h"

namespace mc {

class LoadContext;

enum class ParticleBlend { Alpha, Additive };
inline constexpr std::array<std::string_view, 2> kParticleBlendNames = {"alpha", "additive"};
template <>
struct FieldCodec<ParticleBlend> : NamedEnumCodec<ParticleBlend, kParticleBlendNames> {};

// One live particle, in world space: it stays where it was emitted when the emitter moves.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 1;  // the start size drawn for it; sizeOverLife scales it
};

// Emits camera-facing particles while active and enabled: `burst` at once when it is enabled,
// then `rate` a second for `duration` seconds (0: for as long as it is enabled). Each flies
// from a point within `radius` of the object, inside a cone of `coneAngle` degrees around its
// forward axis, falls with `gravity` and slows with `drag`; its size and colour follow its life.
// Enabling it again starts it over. Particles are looks only: they are simulated in frame step 9
// on the frame clock and only when the backend draws them, from the emitter's own random numbers
// (`seed`, or one made from the world's seed and the object), so a run's logs and the world's
// random numbers are the same with or without a display.
class ParticleEmitter : public Component {
  MC_COMPONENT(ParticleEmitter)
 public:
  static constexpr int kMaxParticlesLimit = 10000;

  float rate = 10;     // particles a second
  int burst = 0;       // particles at once when enabled
  float duration = 0;  // seconds of emission at `rate`; 0 never stops
  FloatRange lifetime{1, 1};
  FloatRange speed{1, 1};  // m/s
  float coneAngle = 25;    // degrees between the forward axis and the cone's side; 180: all round
  float radius = 0;        // metres around the object where particles start
  FloatRange size{0.5f, 0.5f};  // metres across at sizeOverLife 1
  SizeOverLife sizeOverLife = SizeOverLife::constant(1);
  ColorOverLife colorOverLife = ColorOverLife::constant(Color::white());
  ParticleBlend blend = ParticleBlend::Additive;
  std::string texture;     // a picture under assets/textures; empty: a soft round spot
  float gravity = 0;       // m/s² downwards; below 0 rises (hot smoke)
  float drag = 0;          // share of speed lost a second
  int maxParticles = 200;  // more are not emitted while this many live
  int seed = 0;            // 0: made from the world's seed and the object

  // Moves the live particles on by `dt` seconds, drops those past their lifetime, then emits.
  void advance(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  // Particles emitted since it was enabled (dropped ones, over `maxParticles`, not counted).
  int64_t emitted() const { return emitted_; }

  void onEnable();
  void onDisable();
  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  friend class RenderSystem;
  void emit(int count);

  std::vector<Particle> particles_;
  Random random_;
  double clock_ = 0;         // seconds of emission since enabled
  int64_t rateEmitted_ = 0;  // of the particles due by the rate, how many came (or were dropped)
  int64_t emitted_ = 0;
  bool burstDone_ = false;
  uint32_t renderSlot_ = UINT32_MAX;  // where it stands in the render system's list
};

}  // namespace mc
