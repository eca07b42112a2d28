#pragma once

#include <string>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"
#include "platform/render/gl/gl.h"
#include "platform/render/particle_emitter.h"

namespace mc {

class GlTextures;
struct RenderSettings;

// The particles of a frame as camera-facing quads: one instanced draw per (blend, texture)
// batch of all emitters, alpha batches back to front first, additive ones after. Depth is
// tested, not written, so particles hide behind walls but never hide each other.
class GlParticles {
 public:
  GlParticles() = default;
  GlParticles(const GlParticles&) = delete;
  GlParticles& operator=(const GlParticles&) = delete;
  ~GlParticles();
  // Needs a current GL context; false (with the reason) when the shaders do not build.
  bool init(std::string& error);

  // Gathers the emitters' live particles, their size and colour at their age, into batches.
  void build(const std::vector<ParticleEmitter*>& emitters, GlTextures& textures);
  // Draws the batches for one camera; returns the draw calls.
  int draw(const Matrix4x4& viewProj, Vector3 cameraPosition, Vector3 cameraRight, Vector3 cameraUp,
           Vector3 cameraForward, const RenderSettings& settings);
  int particleCount() const { return count_; }

 private:
  struct Instance {
    float positionSize[4];  // world position, metres across
    float color[4];
  };
  struct Batch {
    ParticleBlend blend;
    GLuint texture;
    bool soft;  // no texture: a round spot that fades to its edge
    std::vector<Instance> instances;
    size_t first = 0;  // into the uploaded instance buffer
  };

  GLuint program_ = 0, vao_ = 0, corners_ = 0, instanceBuffer_ = 0;
  std::vector<Batch> batches_;
  std::vector<Instance> uploaded_;
  int count_ = 0;
};

}  // namespace mc
