/*
 * Draws a small lit scene and judges the renderer by the pixels and by its draw-call and particle
 * counts. The fixture builds the camera, sun, ground and box; a test changes settings or adds
 * objects, runs frames, takes a shot and reads it at points projected through the main camera.
 * Colour checks compare channels with each other or within a tolerance, since lighting changes the
 * exact values. Batching checks compare the last frame's counts with those of an earlier frame.
 */
#include <gtest/gtest.h>

#include "display/display_fixture.h"
#include "platform/core/object.h"
#include "platform/render/bitmap.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_system.h"
#include "platform/render/text_mesh.h"

namespace mc::test {

namespace {

// A grey ground, a red box standing on it at the origin, a camera looking at it from the south
// and above, and a low sun from the camera's right, so the box's shadow falls to its left.
class SceneDisplayTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    Object& cam = world->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 6, -12});
    cam.transform().lookAt({0, 1, 0});
    cam.addComponent<Camera>();
    Object& sun = world->createObject("Sun");
    sun.transform().setEulerAngles({50, -70, 0});
    sun.addComponent<Light>();
    ground = &add("Ground", PrimitiveMesh::Plane, {0, 0, 0}, {4, 1, 4}, {0.7f, 0.7f, 0.7f, 1});
    box = &add("Box", PrimitiveMesh::Box, {0, 1, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
  }

  // Returns the renderer so that a caller can change its material or switch it off later; ground
  // and box are kept for that purpose.
  MeshRenderer& add(const std::string& name, PrimitiveMesh mesh, Vector3 at, Vector3 scale,
                    Color color) {
    Object& o = world->createObject(name);
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material.color = color;
    return r;
  }

  // Drops the depth and returns the point in the lower-left coordinates that pixelAt expects, so
  // the two can be chained.
  Vector2 onScreen(Vector3 p) {
    const Vector3 s = Camera::main(*world)->worldToScreenPoint(p);
    return {s.x, s.y};
  }

  MeshRenderer* ground = nullptr;
  MeshRenderer* box = nullptr;
};

TEST_F(SceneDisplayTest, TheBoxSitsWhereTheCameraProjectsItLitAndOverTheSky) {
  frames(1);
  const Bitmap image = shot();
  keep(image, "scene");
  const uint32_t centre = pixelAt(image, onScreen({0, 1, 0}).x, onScreen({0, 1, 0}).y);
  const uint32_t r = centre >> 24, g = (centre >> 16) & 0xFF, b = (centre >> 8) & 0xFF;
  // The material's red is nine times its green and blue, so a factor of two leaves room for light
  // and sky tints.
  EXPECT_GT(r, 2 * g) << std::hex << centre;
  EXPECT_GT(r, 2 * b) << std::hex << centre;
  // Above the horizon there is sky, below it the ground.
  const Color sky = RenderSystem::of(*world).settings.skyColor;
  // Five pixels below the top edge must match the sky within a wide tolerance, while five above
  // the bottom edge must differ even by a narrow one.
  EXPECT_TRUE(near(pixelAt(image, 5, 355), Bitmap::pack(sky), 40));
  EXPECT_FALSE(near(pixelAt(image, 320, 5), Bitmap::pack(sky), 10));
}

TEST_F(SceneDisplayTest, ShadowsDarkenTheGroundBehindTheBoxOnlyWhenOn) {
  const Vector3 sunDir = world->find("Sun")->transform().forward();
  // Flattening the sun's direction gives the way the shadow runs along the ground. The box is 2
  // units wide, so its corners lie about 1.41 from the centre; a point 1.9 out is past the box yet
  // close enough to be in its shadow.
  const Vector3 shade = Vector3(sunDir.x, 0, sunDir.z).normalized() * 1.9f;
  const Vector2 at = onScreen(shade);
  RenderSystem::of(*world).settings.shadows = true;
  frames(1);
  const Bitmap on = shot();
  keep(on, "shadow_on");
  RenderSystem::of(*world).settings.shadows = false;
  frames(1);
  const Bitmap off = shot();
  keep(off, "shadow_off");
  const uint32_t a = pixelAt(on, at.x, at.y), b = pixelAt(off, at.x, at.y);
  // The ground is grey, so its red channel alone is enough to compare brightness.
  EXPECT_LT(a >> 24, b >> 24) << std::hex << a << " vs " << b;
}

TEST_F(SceneDisplayTest, RenderersOfOneMeshAndTextureDrawInOneCall) {
  // Shadows are off so that the counts compare the drawing of the scene itself.
  RenderSystem::of(*world).settings.shadows = false;
  frames(1);
  // The red box is already in this count, and the crates share its mesh and lack of texture.
  const int before = RenderSystem::of(*world).lastFrame().drawCalls;
  for (int i = 0; i < 50; ++i) {
    const int row = i / 10;
    // Crate 23 lands in row 2 at x = -2, z = 5 with red 0.3. The colours vary on purpose: a
    // different colour must not split the batch.
    add("Crate", PrimitiveMesh::Box, {static_cast<float>(i % 10) - 5, 0.5f, 3.0f + row},
        {0.5f, 0.5f, 0.5f}, {0.1f * static_cast<float>(i % 10), 0.5f, 0.2f, 1});
  }
  frames(1);
  EXPECT_EQ(RenderSystem::of(*world).lastFrame().drawCalls, before);
  // Switching a renderer off hides it.
  box->setEnabled(false);
  frames(1);
  const Vector2 c = onScreen({0, 1, 0});
  const uint32_t px = pixelAt(shot(), c.x, c.y);
  // The same red test as for the visible box, now expected to fail at the box's centre.
  EXPECT_FALSE((px >> 24) > 2 * ((px >> 16) & 0xFF)) << std::hex << px;
}

TEST_F(SceneDisplayTest, AMissingTextureIsOneLogLineAndMagenta) {
  box->material.mainTexture = "no_such_texture";
  box->material.color = Color::white();
  // Three frames, so that a message repeated on each frame would be counted more than once.
  frames(3);
  EXPECT_EQ(world->log().count("Missing texture " + world->settings().assetsDir +
                               "/textures/no_such_texture.png: drawn magenta"),
            1);
  const Vector2 c = onScreen({0, 1, 0});
  const uint32_t px = pixelAt(shot(), c.x, c.y);
  // Magenta means red and blue high with green low; the white material colour keeps the tint from
  // hiding that.
  EXPECT_GT(px >> 24, 0x40u);
  EXPECT_GT((px >> 8) & 0xFF, 0x40u);
  EXPECT_LT((px >> 16) & 0xFF, 0x20u) << std::hex << px;
}

TEST_F(SceneDisplayTest, TheGuiListAndTextMeshesDrawOverTheScene) {
  Object& label = world->createObject("Damage");
  label.transform().setPosition({-3, 3, 0});
  auto& text = label.addComponent<TextMesh>();
  text.text = "88";
  text.color = {1, 1, 0, 1};
  // The GUI list counts from the top-left corner.
  RenderSystem::of(*world).gui().drawRect({10, 10, 40, 30}, {0, 0, 1, 1});
  frames(1);
  const Bitmap image = shot();
  keep(image, "gui_text");
  // The rectangle spans x 10 to 50 and y 10 to 40, so (30, 25) is its centre. Bitmap rows also
  // count from the top, so no flip is needed here.
  EXPECT_TRUE(near(image.pixel(30, 25), 0x0000FFFF)) << std::hex << image.pixel(30, 25);
  const Vector2 at = onScreen({-3, 3, 0});
  // Glyph shapes are not known exactly, so a 61 x 41 pixel area around the label's projected
  // position is searched for enough yellow.
  int yellow = 0;
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -30; dx <= 30; ++dx)
      if (near(pixelAt(image, at.x + static_cast<float>(dx), at.y + static_cast<float>(dy)),
               0xFFFF00FF, 40))
        ++yellow;
  EXPECT_GT(yellow, 20);
}

// Particles are simulated because this backend draws them: additive ones brighten what is behind
// them, alpha ones cover it, one draw for each blend and texture whatever the emitter count.
TEST_F(SceneDisplayTest, EmittersDrawTheirParticlesInOneCallPerBlendAndTexture) {
  RenderSystem::of(*world).settings.shadows = false;
  frames(1);
  const int before = RenderSystem::of(*world).lastFrame().drawCalls;
  const Vector2 at = onScreen({0, 1, 0});
  const uint32_t plain = pixelAt(shot(), at.x, at.y);
  auto emit = [&](const std::string& name, Vector3 where, ParticleBlend blend, Color color) {
    Object& o = world->createObject(name);
    o.transform().setPosition(where);
    auto& e = o.addComponent<ParticleEmitter>();
    // No steady rate and one burst of 40 give a known count; zero speed and a ten-second life keep
    // the particles in place for the shot.
    e.rate = 0;
    e.burst = 40;
    e.speed = {0, 0};
    e.radius = 0.3f;
    e.size = {1.5f, 1.5f};
    e.lifetime = {10, 10};
    e.blend = blend;
    e.colorOverLife = ColorOverLife::constant(color);
    return &e;
  };
  // The glows sit at z -1.5, -1.6 and -1.7, between the box and the camera, so they brighten the
  // box's centre pixel.
  for (int i = 0; i < 3; ++i)
    emit("Glow", {0, 1, -1.5f - static_cast<float>(i) * 0.1f}, ParticleBlend::Additive,
         {0.2f, 0.8f, 0.2f, 1});
  emit("Smoke", {-3, 1, -1}, ParticleBlend::Alpha, {0, 0, 1, 1});
  frames(1);
  const Bitmap image = shot();
  keep(image, "particles");
  const RenderStats s = RenderSystem::of(*world).lastFrame();
  // Three glows and one smoke emitter, 40 particles each.
  EXPECT_EQ(s.particles, 160);
  // One extra call for the three additive emitters together and one for the alpha emitter.
  EXPECT_EQ(s.drawCalls, before + 2);
  const uint32_t lit = pixelAt(image, at.x, at.y);
  // The glow is mostly green, so green is the channel that has to rise above the earlier shot.
  EXPECT_GT((lit >> 16) & 0xFF, ((plain >> 16) & 0xFF) + 60) << std::hex << plain << " " << lit;
  const Vector2 smoke = onScreen({-3, 1, -1});
  const uint32_t blue = pixelAt(image, smoke.x, smoke.y);
  EXPECT_GT((blue >> 8) & 0xFF, 2 * (blue >> 24)) << std::hex << blue;
}

}  // namespace

}  // namespace mc::test
