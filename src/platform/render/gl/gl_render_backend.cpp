/*
 * Turns a draw list into an image with OpenGL. init must succeed first: it makes the shaders, one
 * vertex array per primitive mesh, the shared instance buffer and the shadow map. Each draw then
 * sorts the renderers into batches and uploads their instances once, and for each camera runs a
 * depth-only shadow pass and a lit pass over that same upload. The result stays in an off-screen
 * framebuffer, which readPixels copies to a bitmap and present to the window. ensureTarget keeps
 * that framebuffer at the screen's size.
 */
#include "platform/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/mesh_data.h"
#include "platform/render/mesh_renderer.h"

namespace mc {

namespace {

// Vertex attribute locations of the lit and shadow shaders (their `layout(location = N)`): the
// mesh's vertex data, then per instance the model matrix (one location a column), the tint and
// the texture offset and scale.
constexpr GLuint kPositionAttribute = 0, kNormalAttribute = 1, kUvAttribute = 2;
// A mat4 attribute takes four locations, so the model matrix fills 3 to 6 and the tint starts at
// 7. init enables the whole range from kModelAttribute to kOffsetAttribute in one loop, so the
// per-instance locations must stay contiguous.
constexpr GLuint kModelAttribute = 3, kColorAttribute = 7, kOffsetAttribute = 8;
// The texture units of the lit shader's samplers.
constexpr GLint kTextureUnit = 0, kShadowMapUnit = 1;

// The shadow map covers a square around what the camera looks at: its centre this far ahead of
// the camera, this half wide, seen along the light from this far back, with this depth range.
constexpr float kShadowFocusAhead = 30, kShadowHalfSize = 70, kShadowLightDistance = 200;
// With the eye 200 back from the focus, this range takes in casters up to 199 in front of it and
// surfaces up to 200 behind it.
constexpr float kShadowNear = 1, kShadowFar = 400;
// The shadow pass's depth offset (slope factor, constant units), against acne on lit faces.
constexpr float kShadowSlopeOffset = 2, kShadowDepthUnits = 4;
// A light this close to straight up or down looks down the map with another up axis.
constexpr float kVerticalLight = 0.99f;
// A material below this alpha blends and casts no shadow.
constexpr float kOpaqueAlpha = 0.999f;
// The thinnest an axis is drawn (a flat road box has scale 0 along one).
constexpr float kThinnestAxis = 1e-4f;

const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iOffset;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
// Looking the shadow map up this far off the surface keeps lit faces from shadowing themselves.
const float kShadowNormalOffset = 0.12;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
  vec4 world = iModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iModel) * aNormal;
  vUv = aUv * iOffset.zw + iOffset.xy;
  vColor = iColor;
  vLight = uLightViewProj * (world + vec4(normalize(vNormal) * kShadowNormalOffset, 0.0));
  gl_Position = uViewProj * world;
}
)";

// uLightDir points the way the light travels, hence the minus in the Lambert term. Faces turned
// away get no direct light anyway, so they skip the shadow lookup, and points outside the map
// count as lit. Each of the nine samples is a depth comparison: if six pass fully and three fail,
// 6/9 of the light arrives. Fog runs from uFog.x to uFog.y: with 50 and 150, a point 100 away is
// half fog. The v coordinate is flipped because pictures are uploaded top row first.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform int uShadows;
out vec4 fragColor;
const float kShadowBias = 0.002;  // depth, against a surface shadowing itself
const float kMinFogRange = 0.001;  // fog start and end this close: a step
// The share of light reaching p: 3x3 shadow map samples around it.
float lightReaching(vec4 p) {
  vec3 s = p.xyz / p.w * 0.5 + 0.5;
  if (s.x < 0.0 || s.x > 1.0 || s.y < 0.0 || s.y > 1.0 || s.z > 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadowMap, vec3(s.xy + vec2(float(x), float(y)) * texel, s.z - kShadowBias));
  return sum / 9.0;
}
void main() {
  vec4 base = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  vec3 n = normalize(vNormal);
  float lambert = max(dot(n, -uLightDir), 0.0);
  float lit = uShadows == 1 && lambert > 0.0 ? lightReaching(vLight) : 1.0;
  vec3 color = base.rgb * (uAmbient + uLightColor * lambert * lit);
  float fog = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, kMinFogRange), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// Position and model matrix sit at the same locations as in the lit shader, so both passes can use
// the same vertex arrays.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPos, 1.0); }
)";

// Empty because the shadow framebuffer has no colour buffer; the depth is written without any
// fragment code.
const char* kShadowFragment = R"(
void main() {}
)";

// Positions come in pixels from the bottom-left corner and are mapped to -1..1: on a screen 800
// wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aStyle;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vStyle;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vStyle = aStyle;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape: position from the rect's centre and its half size; vStyle: corner radius, mode
// (0 solid, 1 picture, 2 text coverage).
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vStyle;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (vStyle.y > 1.5) c.a *= texture(uTexture, vUv).r;
  else if (vStyle.y > 0.5) c *= texture(uTexture, vUv);
  float r = min(vStyle.x, min(vShape.z, vShape.w));
  if (r > 0.0) {
    vec2 q = abs(vShape.xy) - vShape.zw + r;
    float d = length(max(q, 0.0)) - r;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  fragColor = c;
}
)";

// Maps a box centred on the view axis to clip space, with depth growing ahead of the eye: zNear
// goes to -1 and zFar to 1. For 1 and 400, z = 400 gives 800/399 - 401/399 = 1. There is no
// perspective, so w stays 1.
Matrix4x4 orthographic(float halfWidth, float halfHeight, float zNear, float zFar) {
  Matrix4x4 m = Matrix4x4::identity();
  m.set(0, 0, 1 / halfWidth);
  m.set(1, 1, 1 / halfHeight);
  m.set(2, 2, 2 / (zFar - zNear));
  m.set(2, 3, -(zFar + zNear) / (zFar - zNear));
  return m;
}

// The program must be the one in use, since glUniform calls write to the current program. The
// matrix is passed untransposed, so m.m has to be in column order. A name the shader lacks gives
// location -1, which GL ignores.
void setMatrix(GLuint program, const char* name, const Matrix4x4& m) {
  glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, m.m);
}

void setVec3(GLuint program, const char* name, float x, float y, float z) {
  glUniform3f(glGetUniformLocation(program, name), x, y, z);
}

}  // namespace

// Keeps a reference to the world, whose log the textures use too, so the world must outlive the
// backend. The shaders and buffers wait for init.
GlRenderBackend::GlRenderBackend(World& world)
    : world_(world), textures_(world.settings().assetsDir + "/textures", world.log()) {}

// Needs the GL context to be current still, also for the members destroyed after this body. Names
// still 0 are ignored by the delete calls, so this works after an init that stopped halfway.
GlRenderBackend::~GlRenderBackend() {
  for (Mesh& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  glDeleteProgram(litProgram_);
  glDeleteProgram(shadowProgram_);
  glDeleteProgram(uiProgram_);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &uiBuffer_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colorBuffer_);
  glDeleteRenderbuffers(1, &depthBuffer_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowMap_);
}

bool GlRenderBackend::init(std::string& error) {
  // Each program is built only if the one before it succeeded, so `error` keeps the first failure
  // and a zero uiProgram_ stands for a failure of any of the three.
  litProgram_ = gl::buildProgram(kLitVertex, kLitFragment, error);
  shadowProgram_ = litProgram_ ? gl::buildProgram(kShadowVertex, kShadowFragment, error) : 0;
  uiProgram_ = shadowProgram_ ? gl::buildProgram(kUiVertex, kUiFragment, error) : 0;
  if (!uiProgram_ || !particles_.init(error)) return false;

  glGenBuffers(1, &instanceBuffer_);
  for (int i = 0; i < static_cast<int>(meshes_.size()); ++i) {
    // The array index is the PrimitiveMesh value; drawBatches finds the mesh by the same number.
    const MeshData data = primitiveMesh(static_cast<PrimitiveMesh>(i));
    Mesh& m = meshes_[static_cast<size_t>(i)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    // The index buffer binding is stored in the vertex array, so this has to happen while m.vao is
    // bound. The array buffer binding isn't stored there: each glVertexAttribPointer call records
    // the buffer bound at that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormalAttribute);
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(kUvAttribute);
    glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
    // pointers are left to drawBatches, as they depend on where a batch starts in the instance
    // buffer.
    for (GLuint a = kModelAttribute; a <= kOffsetAttribute; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);

  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The lit shader reads this through a sampler2DShadow, which needs compare mode: a lookup
  // returns whether the reference depth is at or nearer than the stored one, and linear filtering
  // blends neighbouring results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // With only a depth attachment, colour drawing and reading are switched off; otherwise a GL 3.3
  // driver may report the framebuffer as incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map framebuffer is incomplete";
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiBuffer_);

  const std::string fontPath = world_.settings().assetsDir + "/fonts/DejaVuSans-Bold.ttf";
  // A missing font is only a warning and init still succeeds.
  if (std::string fontError; !font_.load(fontPath, fontError))
    world_.log().warning("Font " + fontError + ": text is drawn as blocks");
  return true;
}

// Makes the off-screen image on first use and reallocates it when the screen size changes. New
// storage has undefined contents, so the old picture is lost. The early return binds nothing, so
// callers bind the framebuffer themselves.
void GlRenderBackend::ensureTarget(const Screen& screen) {
  if (framebuffer_ && targetWidth_ == screen.width && targetHeight_ == screen.height) return;
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colorBuffer_);
    glGenRenderbuffers(1, &depthBuffer_);
  }
  targetWidth_ = screen.width;
  targetHeight_ = screen.height;
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, targetWidth_, targetHeight_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, targetWidth_, targetHeight_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthBuffer_);
}

// Groups the renderers by transparency, mesh and texture, so that each group can be one instanced
// draw. Batches survive from the last frame with their instances cleared, which reuses the
// vectors' memory. The stable sort keeps batches of the same kind in their existing order.
void GlRenderBackend::buildBatches(const DrawList& list) {
  for (Batch& b : batches_) b.instances.clear();
  // Rebuilt on every call because the sort and the erase below change the positions it refers to.
  std::map<std::tuple<bool, int, GLuint>, size_t> index;
  for (size_t i = 0; i < batches_.size(); ++i)
    index[{batches_[i].transparent, batches_[i].mesh, batches_[i].texture}] = i;
  for (const MeshRenderer* r : list.renderers) {
    const Transform& t = r->transform();
    const Material& mat = r->material;
    const bool transparent = mat.color.a < kOpaqueAlpha;
    const int mesh = static_cast<int>(r->mesh);
    const GLuint texture = textures_.get(mat.mainTexture);
    // The value offered is the index a new batch will get from the push_back that follows. If the
    // key is already there, try_emplace leaves its index alone.
    auto [it, added] = index.try_emplace({transparent, mesh, texture}, batches_.size());
    if (added) batches_.push_back({mesh, texture, transparent, {}, 0});
    Instance inst;
    // A flat axis keeps a sliver of thickness, so the faces along it still get a normal to light.
    Vector3 scale = t.lossyScale();
    // The sign is kept so that a mirrored axis stays mirrored: -0.00001 becomes -0.0001, and 0
    // becomes 0.0001.
    for (float* axis : {&scale.x, &scale.y, &scale.z})
      if (std::abs(*axis) < kThinnestAxis)
        *axis = std::signbit(*axis) ? -kThinnestAxis : kThinnestAxis;
    const Matrix4x4 model = Matrix4x4::trs(t.position(), t.rotation(), scale);
    std::memcpy(inst.model, model.m, sizeof inst.model);
    const Color c = mat.color;
    inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
    inst.offset[0] = mat.mainTextureOffset.x, inst.offset[1] = mat.mainTextureOffset.y;
    inst.offset[2] = mat.mainTextureScale.x, inst.offset[3] = mat.mainTextureScale.y;
    batches_[it->second].instances.push_back(inst);
  }
  // Opaque batches first; transparent ones blend over them.
  std::stable_sort(batches_.begin(), batches_.end(),
                   [](const Batch& a, const Batch& b) { return a.transparent < b.transparent; });
  // What is still empty was carried over from the last frame and has no renderer now. Left in, it
  // would cost a draw call for nothing.
  std::erase_if(batches_, [](const Batch& b) { return b.instances.empty(); });
}

// Joins all batches into one buffer and notes where each starts: batches of 3, 5 and 2 instances
// get `first` 0, 3 and 8. Must run after buildBatches, whose sort fixes the order, and before
// drawBatches.
void GlRenderBackend::uploadInstances() {
  uploaded_.clear();
  for (Batch& b : batches_) {
    b.first = uploaded_.size();
    uploaded_.insert(uploaded_.end(), b.instances.begin(), b.instances.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploaded_.size() * sizeof(Instance)),
               uploaded_.data(), GL_STREAM_DRAW);
}

// Draws each batch with one instanced call and returns the number of calls. The shadow pass leaves
// out transparent batches and binds no textures.
int GlRenderBackend::drawBatches(bool shadowPass) {
  int calls = 0;
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  for (const Batch& b : batches_) {
    if (shadowPass && b.transparent) continue;
    const Mesh& m = meshes_[static_cast<size_t>(b.mesh)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GL 3.3 has no draw call with a first instance, so the attribute pointers are moved to the
    // batch's start instead. An Instance is 24 floats, 96 bytes, so a batch with `first` 8 starts
    // at byte 768.
    const size_t base = b.first * sizeof(Instance);
    for (GLuint col = 0; col < 4; ++col)
      glVertexAttribPointer(kModelAttribute + col, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + size_t{col} * 4 * sizeof(float)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(kOffsetAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, offset)));
    if (!shadowPass) {
      glActiveTexture(GL_TEXTURE0 + kTextureUnit);
      glBindTexture(GL_TEXTURE_2D, b.texture);
    }
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instances.size()));
    ++calls;
  }
  glBindVertexArray(0);
  return calls;
}

// Without a camera the image is only cleared, to the list's own clear colour, and the stats are
// returned as they stand.
RenderStats GlRenderBackend::draw(const DrawList& list) {
  RenderStats stats = RenderStats::of(list);
  ensureTarget(list.screen);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, targetWidth_, targetHeight_);
  // glClear obeys the depth mask, so with depth writes off the old depths would stay.
  glDepthMask(GL_TRUE);
  const Color clear = list.cameras.empty() ? list.clearColor : list.settings.skyColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (list.cameras.empty()) return stats;

  // Batches and particles don't depend on the camera, so they are built once, before the camera
  // loop. The instance upload needs the finished batches.
  buildBatches(list);
  uploadInstances();
  particles_.build(list.emitters, textures_);
  stats.particles = particles_.particleCount();

  const Vector3 lightDir = list.sun.direction;
  const Color lightColor = list.sun.color;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  // Clockwise triangles face the viewer here, the opposite of GL's default; the mesh data has to
  // be wound that way or its outer faces are culled.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  for (const Camera* cam : list.cameras) {
    const Transform& ct = cam->transform();
    const Matrix4x4 viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    // The shadow square follows the camera, so the map is drawn again for each one. With the light
    // overhead and a camera at z = 0 looking along +z, it covers z from -40 to 100.
    const Vector3 focus = ct.position() + ct.forward() * kShadowFocusAhead;
    // lookAt needs an up axis that isn't parallel to the view direction. The comparison takes
    // lightDir to have length 1.
    const Vector3 up = std::abs(lightDir.y) > kVerticalLight ? Vector3(0, 0, 1) : Vector3::up();
    const Matrix4x4 lightViewProj =
        orthographic(kShadowHalfSize, kShadowHalfSize, kShadowNear, kShadowFar) *
        Matrix4x4::lookAt(focus - lightDir * kShadowLightDistance, focus, up);
    const bool shadows = list.settings.shadows && list.sun.shadows;
    if (shadows) {
      glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
      glViewport(0, 0, kShadowMapSize, kShadowMapSize);
      glClear(GL_DEPTH_BUFFER_BIT);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(kShadowSlopeOffset, kShadowDepthUnits);
      glUseProgram(shadowProgram_);
      setMatrix(shadowProgram_, "uLightViewProj", lightViewProj);
      stats.drawCalls += drawBatches(true);
      // The offset is meant for the shadow depths only; the lit pass has to write its depths
      // unshifted. The framebuffer and viewport are switched back for the same pass.
      glDisable(GL_POLYGON_OFFSET_FILL);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
      glViewport(0, 0, targetWidth_, targetHeight_);
    }

    glUseProgram(litProgram_);
    setMatrix(litProgram_, "uViewProj", viewProj);
    setMatrix(litProgram_, "uLightViewProj", lightViewProj);
    setVec3(litProgram_, "uLightDir", lightDir.x, lightDir.y, lightDir.z);
    setVec3(litProgram_, "uLightColor", lightColor.r, lightColor.g, lightColor.b);
    const Color amb = list.settings.ambientColor, fog = list.settings.fogColor;
    setVec3(litProgram_, "uAmbient", amb.r, amb.g, amb.b);
    setVec3(litProgram_, "uFogColor", fog.r, fog.g, fog.b);
    setVec3(litProgram_, "uCamera", ct.position().x, ct.position().y, ct.position().z);
    glUniform2f(glGetUniformLocation(litProgram_, "uFog"), list.settings.fogStart,
                list.settings.fogEnd);
    glUniform1i(glGetUniformLocation(litProgram_, "uShadows"), shadows ? 1 : 0);
    glUniform1i(glGetUniformLocation(litProgram_, "uTexture"), kTextureUnit);
    glUniform1i(glGetUniformLocation(litProgram_, "uShadowMap"), kShadowMapUnit);
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    // Blending is on for the opaque batches too, where an alpha of 1 simply replaces what is
    // there. The shader multiplies in the texture's alpha, so a see-through picture blends even on
    // an opaque material.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    stats.drawCalls += drawBatches(false);
    // Particles come after the batches, when the scene's colours and depths are already in the
    // image.
    stats.drawCalls +=
        particles_.draw(viewProj, ct.position(), ct.right(), ct.up(), ct.forward(), list.settings);
    // Texture uploads bind to whichever unit is active, so unit 0 is selected again rather than
    // the shadow map's.
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  return stats;
}

// Copies a rectangle, given in pixels from the bottom-left corner, out of the off-screen image. It
// is clipped to the image first, and what lies outside keeps the fill of Color::clear().
Bitmap GlRenderBackend::readPixels(const Screen& screen, Color, int x, int y, int width,
                                   int height) {
  Bitmap image = Bitmap::filled(width, height, Color::clear());
  ensureTarget(screen);
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, targetWidth_), y1 = std::min(y + height, targetHeight_);
  if (x1 <= x0 || y1 <= y0) return image;
  std::vector<uint8_t> rows(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL rows run from the bottom, bitmap rows from the top.
  for (int sy = y0; sy < y1; ++sy) {
    // Worked example: for y = -2 and height 10, the first row read is sy = 0 and lands in row 10 -
    // 1 - 2 = 7. Rows 8 and 9, below the image, keep the fill. In the same way x0 - x skips the
    // columns left of it.
    const int row = image.height - 1 - (sy - y);
    const uint8_t* src = &rows[static_cast<size_t>(sy - y0) * (x1 - x0) * 4];
    const auto start = (static_cast<std::ptrdiff_t>(row) * image.width + (x0 - x)) * 4;
    std::copy(src, src + static_cast<std::ptrdiff_t>(x1 - x0) * 4, image.rgba.begin() + start);
  }
  return image;
}

std::string GlRenderBackend::deviceName() {
  // glGetString returns null on an error, and a std::string can't be made from null.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown";
}

void GlRenderBackend::finish() {
  glFinish();
}

// To be called once the frame and its UI are drawn. The blit reads from one binding and writes to
// the other, so the two are set separately; the last line points both at the window again.
void GlRenderBackend::present(int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, windowWidth, windowHeight,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace mc
