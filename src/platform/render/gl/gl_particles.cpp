/*
 * Draws the particles of a frame as textured or soft round quads turned to the camera. init()
 * comes first; build() then groups the particles into batches, and draw() can follow once per
 * camera, since it orders and uploads them afresh. The batches share one instance buffer, in which
 * draw() gives each its start. The pass changes depth writing, culling and blending, and
 * afterwards sets fixed values instead of the ones it found.
 */
#include "platform/render/gl/gl_particles.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/gl_textures.h"
#include "platform/render/render_backend.h"

namespace mc {

namespace {

// Vertex attribute locations of the particle shader: the quad's corner, then per instance the
// position and size, and the colour.
constexpr GLuint kCornerAttribute = 0, kPositionSizeAttribute = 1, kColorAttribute = 2;
constexpr GLint kTextureUnit = 0;
// The quad as a triangle strip, corners from -0.5 to 0.5.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};

// The corner is scaled by the size along the camera's right and up, so a particle of size 2
// reaches 1 to each side. Fog grows linearly: from 20 to 60, a point at distance 30 gets 0.25. The
// minimum range avoids dividing by zero when start and end are equal.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCamera;
uniform vec2 uFog;
out vec2 vUv;
out vec4 vColor;
out float vFog;
const float kMinFogRange = 0.001;
void main() {
  vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
  vUv = aCorner + 0.5;
  vColor = iColor;
  vFog = clamp((distance(world, uCamera) - uFog.x) / max(uFog.y - uFog.x, kMinFogRange), 0.0, 1.0);
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Additive particles fade into the fog (they add less light); alpha ones take its colour.
const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uTexture;
uniform int uSoft;
uniform int uAdditive;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uSoft == 1) {
    float d = length(vUv - 0.5) * 2.0;
    c.a *= 1.0 - smoothstep(0.0, 1.0, d);
  } else {
    c *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  }
  if (uAdditive == 1) c.rgb *= 1.0 - vFog;
  else c.rgb = mix(c.rgb, uFogColor, vFog);
  fragColor = c;
}
)";

// glUniform acts on the program in use, so `program` must be bound already. A name the shader
// lacks gives location -1, which GL ignores.
void setVec3(GLuint program, const char* name, Vector3 v) {
  glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}

}  // namespace

// The GL context must still be current. Names that are 0, as after a failed init(), are ignored by
// these calls.
GlParticles::~GlParticles() {
  glDeleteProgram(program_);
  glDeleteBuffers(1, &corners_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

bool GlParticles::init(std::string& error) {
  program_ = gl::buildProgram(kParticleVertex, kParticleFragment, error);
  if (!program_) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(kCornerAttribute);
  glVertexAttribPointer(kCornerAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instanceBuffer_);
  // These advance once per particle instead of once per corner. Their pointers are left to draw(),
  // as they differ by batch.
  for (GLuint a : {kPositionSizeAttribute, kColorAttribute}) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return true;
}

// The emitter pointers must not be null. Batches of the last build are emptied but kept at first,
// so a steady scene reuses their memory.
void GlParticles::build(const std::vector<ParticleEmitter*>& emitters, GlTextures& textures) {
  for (Batch& b : batches_) b.instances.clear();
  // Maps a key to a position in `batches_`. Positions hold while batches are only appended, so
  // erasing and sorting wait until the emitters are done.
  std::map<std::tuple<ParticleBlend, GLuint, bool>, size_t> index;
  for (size_t i = 0; i < batches_.size(); ++i)
    index[{batches_[i].blend, batches_[i].texture, batches_[i].soft}] = i;
  count_ = 0;
  for (const ParticleEmitter* e : emitters) {
    if (e->particles().empty()) continue;
    const bool soft = e->texture.empty();
    const GLuint texture = soft ? textures.white() : textures.get(e->texture);
    auto [it, added] = index.try_emplace({e->blend, texture, soft}, batches_.size());
    if (added) batches_.push_back({e->blend, texture, soft, {}, 0});
    std::vector<Instance>& out = batches_[it->second].instances;
    for (const Particle& p : e->particles()) {
      // An age of 0.5 in a lifetime of 2 samples both curves at 0.25.
      const float life = p.age / p.lifetime;
      const Color c = e->colorOverLife.sample(life);
      out.push_back(
          {{p.position.x, p.position.y, p.position.z, p.size * e->sizeOverLife.sample(life)},
           {c.r, c.g, c.b, c.a}});
    }
    count_ += static_cast<int>(e->particles().size());
  }
  std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
  // Alpha batches first: additive light goes over smoke, never under it.
  std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    return a.blend == ParticleBlend::Alpha && b.blend != ParticleBlend::Alpha;
  });
}

int GlParticles::draw(const Matrix4x4& viewProj, Vector3 cameraPosition, Vector3 cameraRight,
                      Vector3 cameraUp, Vector3 cameraForward, const RenderSettings& settings) {
  if (batches_.empty()) return 0;
  uploaded_.clear();
  for (Batch& b : batches_) {
    // Additive light sums up the same in any order, so it needs no sorting. Depth is measured
    // along the view direction: a particle 10 ahead is drawn before one 4 ahead.
    if (b.blend == ParticleBlend::Alpha)
      std::sort(b.instances.begin(), b.instances.end(), [&](const Instance& x, const Instance& y) {
        const Vector3 px(x.positionSize[0], x.positionSize[1], x.positionSize[2]);
        const Vector3 py(y.positionSize[0], y.positionSize[1], y.positionSize[2]);
        return dot(px - cameraPosition, cameraForward) > dot(py - cameraPosition, cameraForward);
      });
    b.first = uploaded_.size();
    uploaded_.insert(uploaded_.end(), b.instances.begin(), b.instances.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploaded_.size() * sizeof(Instance)),
               uploaded_.data(), GL_STREAM_DRAW);

  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, viewProj.m);
  setVec3(program_, "uRight", cameraRight);
  setVec3(program_, "uUp", cameraUp);
  setVec3(program_, "uCamera", cameraPosition);
  const Color fog = settings.fogColor;
  setVec3(program_, "uFogColor", Vector3(fog.r, fog.g, fog.b));
  glUniform2f(glGetUniformLocation(program_, "uFog"), settings.fogStart, settings.fogEnd);
  glUniform1i(glGetUniformLocation(program_, "uTexture"), kTextureUnit);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(vao_);
  // The attribute pointers set in the loop take the buffer bound here; binding a vertex array does
  // not bring that binding back.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  int calls = 0;
  for (const Batch& b : batches_) {
    const bool additive = b.blend == ParticleBlend::Additive;
    // The target's alpha stays as the scene left it, so screenshots stay opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // A soft spot keeps full alpha at its centre, half of it midway to the edge, and none at the
    // edge or in the quad's corners.
    glUniform1i(glGetUniformLocation(program_, "uSoft"), b.soft ? 1 : 0);
    glUniform1i(glGetUniformLocation(program_, "uAdditive"), additive ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    // An instance is 8 floats, 32 bytes, so a batch starting at 100 has positions from byte 3200
    // and colours from 3216. Moving the pointers selects the batch, as this draw call takes no
    // first instance.
    const size_t base = b.first * sizeof(Instance);
    glVertexAttribPointer(kPositionSizeAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, positionSize)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.instances.size()));
    ++calls;
  }
  glBindVertexArray(0);
  // Blending itself stays enabled on return.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  return calls;
}

}  // namespace mc
