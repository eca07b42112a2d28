/*
 * Checks the render system as scripts and scene files see it: main camera look-up, projection,
 * frame statistics, sun and environment, material data, and screenshots. The fixtures build
 * objects in the test world; some tests then step frames and read the statistics, while others ask
 * the camera or render system directly, without a frame. Data tests go through scene text or an
 * ObjectReader, and must give either the loaded values or an error that names the exact path of
 * the bad field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/object_reader.h"
#include "platform/core/type_info.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/text_mesh.h"
#include "support/scene_text.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

class RenderTest : public WorldTest {
 protected:
  RenderSystem& render() { return RenderSystem::of(*world); }
  // Uses the MainCamera tag unless told otherwise, so a test passes "Untagged" for a camera that
  // the main camera look-up must ignore.
  Camera& camera(const std::string& name, const std::string& tag = "MainCamera") {
    Object& o = world->createObject(name);
    o.setTag(tag);
    return o.addComponent<Camera>();
  }
};

TEST_F(RenderTest, MainCameraIsTheEarliestActiveEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(*world), nullptr) << "no render state yet";
  camera("Untagged", "Untagged");
  Camera& disabled = camera("Disabled");
  disabled.setEnabled(false);
  Camera& inactive = camera("Inactive");
  inactive.object().setActive(false);
  EXPECT_EQ(Camera::main(*world), nullptr);

  // Created last, yet it is the main camera as long as the two before it are disabled or inactive.
  Camera& later = camera("Later");
  EXPECT_EQ(Camera::main(*world), &later);
  inactive.object().setActive(true);
  EXPECT_EQ(Camera::main(*world), &inactive) << "created earlier, so it wins once active";
  disabled.setEnabled(true);
  EXPECT_EQ(Camera::main(*world), &disabled);
  disabled.object().setTag("Untagged");
  EXPECT_EQ(Camera::main(*world), &inactive) << "the tag is read at the look-up";
  world->destroy(inactive.object());
  world->destroy(later.object());
  // The look-up is made after a frame has passed since the two destroy calls. The cameras that
  // remain are both untagged.
  frames(1);
  EXPECT_EQ(Camera::main(*world), nullptr);
}

// Uses a camera that is off the origin and turned on two axes, so a mistake in position, rotation
// or axis order shows in the results. With a field of view of 50 degrees the half angle is 25.
class Projection : public RenderTest {
 protected:
  Projection() {
    render().setScreenSize(800, 600);
    cam = &camera("Camera");
    cam->fieldOfView = 50;
    cam->transform().setPosition({3, 2, -10});
    cam->transform().setRotation(Quaternion::euler(15, 30, 0));
  }
  // Owned by its object in the world; the fixture only refers to it.
  Camera* cam;
};

TEST_F(Projection, WorldToScreenAndBackIsTheSamePoint) {
  const Vector3 points[] = {{0, 0, 0}, {5, 1, 2}, {-4, 7, 30}, {3.5f, 1.5f, -9.0f}};
  for (Vector3 p : points) {
    const Vector3 s = cam->worldToScreenPoint(p);
    const Vector3 back = cam->screenToWorldPoint(s);
    EXPECT_NEAR(distance(back, p), 0, 1e-3f) << p.x << "," << p.y << "," << p.z;
    const Ray ray = cam->screenPointToRay(s);
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
    // The direction has length 1, so this dot product is the distance along the ray to the spot
    // nearest the point. If the ray passes through the point, the two coincide.
    const float along = dot(p - ray.origin, ray.direction);
    EXPECT_NEAR(distance(ray.getPoint(along), p), 0, 1e-3f) << "the ray passes through the point";
    // The tolerance is wide because a near-plane point away from the view axis is farther from the
    // camera than the near distance itself.
    EXPECT_NEAR(distance(ray.origin, cam->transform().position()), 0.3f, 0.2f)
        << "the ray starts on the near plane";
  }
}

TEST_F(Projection, ScreenPointsArePixelsFromTheLowerLeftWithDepthAlongTheView) {
  const Transform& t = cam->transform();
  // Straight ahead of the camera, so it lands in the middle of the 800 x 600 screen, with z equal
  // to the distance of 20.
  const Vector3 ahead = t.position() + t.forward() * 20;
  const Vector3 centre = cam->worldToScreenPoint(ahead);
  EXPECT_NEAR(centre.x, 400, 1e-2f);
  EXPECT_NEAR(centre.y, 300, 1e-2f);
  EXPECT_NEAR(centre.z, 20, 1e-3f);

  // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
  const Vector3 top = ahead + t.up() * (20 * std::tan(25 * kDeg2Rad));
  EXPECT_NEAR(cam->worldToScreenPoint(top).y, 600, 1e-2f);
  // The field of view is vertical, so the half width is the half height times the aspect ratio:
  // 9.33 * 800 / 600 is about 12.4.
  const Vector3 right = ahead + t.right() * (20 * std::tan(25 * kDeg2Rad) * 800 / 600);
  EXPECT_NEAR(cam->worldToScreenPoint(right).x, 800, 1e-2f);
  EXPECT_LT(cam->worldToScreenPoint(t.position() - t.forward() * 5).z, 0) << "behind the camera";

  const Ray ray = cam->screenPointToRay({400, 300, 0});
  EXPECT_NEAR(distance(ray.direction, t.forward()), 0, 1e-5f);

  // Zero and negative sizes become 1, so the screen always has at least one pixel.
  render().setScreenSize(0, -5);
  EXPECT_EQ(render().screen().width, 1);
  EXPECT_EQ(render().screen().height, 1);
}

// Renderers, texts and lights count once a frame however many cameras look on, while draw calls
// multiply by the cameras.
TEST_F(RenderTest, RenderDrawsActiveEnabledRenderersForEveryCamera) {
  EXPECT_EQ(render().screen().width, 1280);
  EXPECT_EQ(render().screen().height, 720);
  auto& shown = world->createObject("Shown").addComponent<MeshRenderer>();
  auto& hidden = world->createObject("Hidden").addComponent<MeshRenderer>();
  hidden.setEnabled(false);
  Object& inactive = world->createObject("Inactive");
  inactive.addComponent<MeshRenderer>();
  inactive.addComponent<TextMesh>();
  inactive.setActive(false);
  world->createObject("Text").addComponent<TextMesh>();
  world->createObject("Sun").addComponent<Light>();
  frames(1);
  EXPECT_EQ(render().lastFrame().drawCalls, 0) << "no camera, nothing drawn";
  // The enabled renderer is counted even though no camera drew it.
  EXPECT_EQ(render().lastFrame().renderers, 1);

  camera("Main");
  camera("Minimap", "Untagged");
  frames(1);
  RenderStats s = render().lastFrame();
  EXPECT_EQ(s.cameras, 2);
  EXPECT_EQ(s.renderers, 1);
  EXPECT_EQ(s.texts, 1);
  EXPECT_EQ(s.lights, 1);
  // Two cameras each draw one mesh and one text: 2 * (1 + 1) = 4. The light adds no draw call.
  EXPECT_EQ(s.drawCalls, 4);

  hidden.setEnabled(true);
  shown.setEnabled(false);
  // Activating this object brings in its mesh and its text together. With the hidden mesh enabled
  // and the shown one disabled, that makes two meshes and two texts, so 2 * (2 + 2) = 8 draw
  // calls.
  inactive.setActive(true);
  frames(1);
  EXPECT_EQ(render().lastFrame().renderers, 2);
  EXPECT_EQ(render().lastFrame().drawCalls, 8);
}

// A scene without a directional light is lit by the default sun, never left black; the
// scene's earliest active, enabled directional light is its sun.
TEST_F(RenderTest, TheSunIsTheScenesFirstDirectionalLightElseTheDefault) {
  camera("Main");
  // Asks for the sun anew on each call, so it follows changes made to the scene in between.
  // Besides the flag it requires a sun that is bright, points steeply down and casts shadows.
  auto isDefault = [&] {
    const SunLight sun = render().sun();
    return sun.isDefault && sun.shadows && sun.color.r > 0.5f && sun.direction.y < -0.5f;
  };
  EXPECT_TRUE(isDefault()) << "no light at all";
  world->createObject("Lamp").addComponent<Light>().type = LightType::Point;
  Light& off = world->createObject("Off").addComponent<Light>();
  off.setEnabled(false);
  EXPECT_TRUE(isDefault()) << "a point light and a disabled sun light nothing";

  Object& o = world->createObject("Sun");
  // A light shines along its object's forward axis, and a pitch of 90 degrees turns that axis
  // straight down, hence the direction y of -1 below.
  o.transform().setEulerAngles({90, 0, 0});  // straight down
  Light& sun = o.addComponent<Light>();
  sun.color = Color(1, 0.5f, 0.25f);
  sun.intensity = 2;
  sun.shadows = false;
  world->createObject("Later").addComponent<Light>();
  const SunLight s = render().sun();
  EXPECT_FALSE(s.isDefault);
  EXPECT_NEAR(s.direction.y, -1, 1e-5f);
  // The intensity is already multiplied into the colour: (1, 0.5, 0.25) * 2. Values above 1 are
  // kept.
  EXPECT_EQ(s.color, Color(2, 1, 0.5f));
  EXPECT_FALSE(s.shadows);
  o.setActive(false);
  EXPECT_FALSE(render().sun().isDefault) << "the later sun takes over";
}

// The scene's Environment sets sky, ambient and fog for the frame; the Shadows option stays.
TEST_F(RenderTest, TheScenesEnvironmentGivesTheFramesLooks) {
  // Set away from the environment's reach on purpose: the check further down needs this value to
  // come through an active Environment unchanged.
  render().settings.shadows = false;
  const RenderSettings plain = render().frameSettings();
  EXPECT_EQ(plain.ambientColor, render().settings.ambientColor);
  auto errors = loadObjectsText(*world, "looks.json", R"([{"name": "Sky", "components": [
      {"type": "Environment", "fields": {"ambientColor": [0.2, 0.1, 0.3], "fogStart": 10,
                                         "fogEnd": 90}}]}])");
  ASSERT_TRUE(errors.empty()) << errors.front();
  RenderSettings s = render().frameSettings();
  EXPECT_EQ(s.ambientColor, Color(0.2f, 0.1f, 0.3f));
  EXPECT_EQ(s.fogStart, 10);
  EXPECT_EQ(s.fogEnd, 90);
  EXPECT_FALSE(s.shadows);
  world->find("Sky")->setActive(false);
  // Nothing was written into the stored settings, so deactivating the object brings the earlier
  // ambient colour back.
  EXPECT_EQ(render().frameSettings().ambientColor, plain.ambientColor);

  errors = loadObjectsText(*world, "looks.json", R"([{"name": "Bad", "components": [
      {"type": "Environment", "fields": {"fogStart": 50, "fogEnd": 40}}]}])");
  // Each value is valid alone; the pair is refused because the fog would end at 40, before it
  // starts at 50. The error is reported on fogEnd.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "looks.json: objects[0].components[0].fields.fogEnd: expected more metres than "
            "fogStart");
}

TEST_F(RenderTest, MaterialsLoadFromSceneDataAsEachRenderersOwnValue) {
  const nlohmann::json scene = nlohmann::json::parse(R"({"name": "Bar", "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "plane", "material": {
        "color": [1, 0, 0], "colors": {"_TintColor": [0, 1, 0, 0.5]},
        "mainTexture": "health0", "mainTextureOffset": [0.85, 0], "mainTextureScale": [0.5, 1]}}},
      {"type": "Light", "fields": {"type": "spot", "intensity": 2}}]})");
  // The order matters: read the object, resolve its fields, check for errors, and only then hand
  // the objects to the world. The pointer returned by readObject is used again after the commit.
  ObjectReader reader(*world, "bar.json");
  Object* bar = reader.readObject(scene, "(root)");
  reader.resolveFields();
  ASSERT_FALSE(reader.failed()) << reader.errors().front();
  world->commit(reader.takeObjects());
  auto* r = bar->getComponent<MeshRenderer>();
  EXPECT_EQ(r->mesh, PrimitiveMesh::Plane);
  EXPECT_EQ(bar->getComponent<Light>()->type, LightType::Spot);
  EXPECT_EQ(r->material.color, Color(1, 0, 0));
  EXPECT_TRUE(r->material.hasColor("_TintColor"));
  EXPECT_FALSE(r->material.hasColor("_EmissionColor"));
  EXPECT_EQ(r->material.getColor("_TintColor"), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(r->material.mainTexture, "health0");
  EXPECT_FLOAT_EQ(r->material.mainTextureOffset.x, 0.85f);
  EXPECT_EQ(r->material.mainTextureScale, Vector2(0.5f, 1));

  // Changes to the copy must not reach the original, which would happen if the two renderers
  // shared one material.
  Object& copy = world->instantiate(*bar);
  auto* c = copy.getComponent<MeshRenderer>();
  c->material.setColor(Material::kMainColor, Color::blue());
  c->material.setColor("_TintColor", Color::white());
  EXPECT_EQ(r->material.color, Color(1, 0, 0)) << "the copy has its own material";
  EXPECT_EQ(r->material.getColor("_TintColor"), Color(0, 1, 0, 0.5f));

  // The text form round-trips (the runner's set and expect).
  const FieldInfo* field = nullptr;
  // Finds the material's field description by name, so that the text conversions run as they do
  // for a caller that knows fields only through reflection.
  for (const FieldInfo& f : MeshRenderer::staticType().fields)
    if (f.name == "material") field = &f;
  ASSERT_TRUE(field);
  const std::string text = field->format(r);
  EXPECT_TRUE(field->equals(r, text, *world)) << text;
  // The copy's colours were changed above, so it must differ until the text is parsed into it.
  // Parsing then has to replace both the main colour and the named one.
  EXPECT_FALSE(field->equals(c, text, *world));
  EXPECT_TRUE(field->parse(c, text, *world));
  EXPECT_EQ(c->material, r->material);
}

TEST_F(RenderTest, BadRenderDataNamesWhereAndWhat) {
  // Each row pairs a fields object with its full message. The path goes down to the bad entry,
  // such as colors._Tint, while an unknown key in a material is answered with the list of keys it
  // accepts.
  const struct {
    const char* fields;
    const char* error;
  } cases[] = {
      {R"({"mesh": "cube"})",
       "r.json: (root).components[0].fields.mesh: expected one of \"box\", \"sphere\", "
       "\"capsule\", \"cylinder\", \"plane\", found \"cube\""},
      {R"({"material": {"color": [1, 0]}})",
       "r.json: (root).components[0].fields.material.color: expected an array of 3 to 4 "
       "numbers, found [1,0]"},
      {R"({"material": {"colors": {"_Tint": "red"}}})",
       "r.json: (root).components[0].fields.material.colors._Tint: expected an array of 3 to 4 "
       "numbers, found \"red\""},
      {R"({"material": {"texture": "x"}})",
       "r.json: (root).components[0].fields.material.texture: expected color, colors, "
       "mainTexture, mainTextureOffset or mainTextureScale"},
  };
  for (const auto& c : cases) {
    // The extra braces around the component make a JSON array with one object in it.
    nlohmann::json d = {
        {"name", "R"},
        {"components", {{{"type", "MeshRenderer"}, {"fields", nlohmann::json::parse(c.fields)}}}}};
    ObjectReader reader(*world, "r.json");
    reader.readObject(d, "(root)");
    reader.resolveFields();
    ASSERT_TRUE(reader.failed()) << c.fields;
    // Only the first error is compared, and the objects are never committed, so the cases leave
    // the shared world as it was.
    EXPECT_EQ(reader.errors().front(), c.error);
  }
}

class Screenshot : public RenderTest {
 protected:
  Screenshot() {
    // The running test's name is part of the folder's name, so each test of this fixture writes to
    // its own folder, which the destructor removes with its contents.
    dir = std::filesystem::temp_directory_path() /
          ("mechcity-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  ~Screenshot() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(Screenshot, PngOfTheScreenIsWrittenAndReadsBack) {
  render().setScreenSize(64, 32);
  render().clearColor = Color(1, 0.5f, 0, 1);
  camera("Main");
  frames(1);
  const Bitmap shot = render().screenshot();
  ASSERT_EQ(shot.width, 64);
  ASSERT_EQ(shot.height, 32);

  const std::string path = (dir / "shot.png").string();
  // Puts a file in the way first: the write has to replace it, not fail or append to it.
  std::ofstream(path) << "an older file of that name";
  std::string error;
  ASSERT_TRUE(shot.writePng(path, error)) << error;
  auto read = Bitmap::readPng(path, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->width, 64);
  EXPECT_EQ(read->height, 32);
  // Pixels are packed with red in the highest byte and alpha in the lowest. Green 0.5 * 255 =
  // 127.5 is rounded to 128, or 0x80.
  EXPECT_EQ(read->pixel(0, 0), 0xff8000ffu);
  EXPECT_EQ(read->pixel(63, 31), 0xff8000ffu);
  EXPECT_EQ(read->rgba, shot.rgba);
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(Screenshot, ReadingBeyondTheScreenGivesTransparentBlack) {
  render().setScreenSize(100, 50);
  render().clearColor = Color::white();
  // A 2048 x 2048 capture from the lower-left corner of a smaller screen.
  const Bitmap big = render().readPixels(0, 0, 2048, 2048);
  ASSERT_EQ(big.width, 2048);
  ASSERT_EQ(big.height, 2048);
  EXPECT_EQ(big.pixel(0, 2047), 0xffffffffu) << "bottom-left pixel is on the screen";
  EXPECT_EQ(big.pixel(99, 2048 - 50), 0xffffffffu) << "top-right pixel of the screen";
  EXPECT_EQ(big.pixel(100, 2047), 0u);
  EXPECT_EQ(big.pixel(0, 2048 - 51), 0u);
  EXPECT_EQ(big.pixel(0, 0), 0u);
  // Starts 10 pixels left of the screen, so columns 0 to 9 are off it and column 10 is screen
  // column 0. The ten rows begin at screen row 45, which puts rows 45 to 49 at bitmap rows 9 to 5.
  const Bitmap shifted = render().readPixels(-10, 45, 20, 10);
  EXPECT_EQ(shifted.pixel(9, 9), 0u);
  EXPECT_EQ(shifted.pixel(10, 9), 0xffffffffu);
  EXPECT_EQ(shifted.pixel(10, 5), 0xffffffffu);
  EXPECT_EQ(shifted.pixel(10, 4), 0u) << "the sixth row from the bottom is screen row 50, off";
}

TEST_F(Screenshot, FailedWritesReportAndKeepNoPartialFile) {
  const Bitmap shot = render().readPixels(0, 0, 4, 4);
  std::string error;
  // The parent folder does not exist, so the file cannot be created, and the error has to name the
  // full path.
  const std::string path = (dir / "missing" / "shot.png").string();
  EXPECT_FALSE(shot.writePng(path, error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // A bitmap without pixels is refused, and no file is left behind for it.
  EXPECT_FALSE(Bitmap().writePng((dir / "empty.png").string(), error));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
  EXPECT_FALSE(Bitmap::readPng(path, error));
}

}  // namespace
}  // namespace mc::test
