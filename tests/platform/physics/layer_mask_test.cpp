/*
 * Checks that a layer mask can be written in data as names, numbers or one integer, that bad
 * values are reported with their path, and that the mask then filters ray casts. A probe component
 * carries the mask as a reflected field; the fixture reads it from JSON into the world, and the
 * tests compare the stored bits or cast its ray. The last test looks layers up by name and number
 * directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/layers.h"
#include "platform/core/object_reader.h"
#include "platform/core/reflect.h"
#include "platform/physics/layer_mask_field.h"
#include "platform/physics/physics_scene.h"

namespace mc::test {

// Casts straight down from its object against its mask, as a ground probe does.
class MaskedProbe : public Component {
  MC_COMPONENT(MaskedProbe)
 public:
  LayerMask mask = kAllLayers;

  // From a probe at y = 10 the 20 m ray reaches y = -10, past both the roof and the ground of the
  // query test.
  const Collider* hit() const {
    auto h =
        world().system<PhysicsWorld>().raycast(transform().position(), Vector3::down(), 20, mask);
    return h ? h->collider : nullptr;
  }
};

MC_REFLECT(MaskedProbe) {
  t.field("mask", &MaskedProbe::mask);
}

namespace {

class LayerMasks : public PhysicsScene {
 protected:
  // A probe object read from data with `mask` as its field's value.
  MaskedProbe* read(const std::string& mask, std::vector<std::string>* errors = nullptr) {
    // The mask is spliced in as raw JSON, so a case can pass a string, an array or a number.
    const auto j = nlohmann::json::parse(R"({"name": "probe", "position": [0, 10, 0],
      "components": [{"type": "MaskedProbe", "fields": {"mask": )" +
                                         mask + "}}]}");
    ObjectReader reader(*world, "probe.json");
    reader.readObject(j, "objects[0]");
    reader.resolveFields();
    if (errors) *errors = reader.errors();
    // Errors are copied out before this return, and a failed read commits nothing to the world.
    if (reader.failed()) return nullptr;
    world->commit(reader.takeObjects());
    return world->find("probe")->getComponent<MaskedProbe>();
  }
};

TEST_F(LayerMasks, DataWritesMasksAsNamesNumbersOrOneInteger) {
  // Ground is layer 9 and Building 10. Negative integers are taken as their 32-bit pattern: -4101
  // is ~4100, every bit but 2 and 12.
  const std::pair<const char*, LayerMask> cases[] = {
      {R"("Ground")", 1u << 9},
      {R"(["Ground", "Building", 3])", (1u << 9) | (1u << 10) | (1u << 3)},
      {R"([])", 0},
      {R"(-1)", kAllLayers},
      {R"(-4101)", static_cast<LayerMask>(-4101)},
      {R"(4294967295)", kAllLayers},
  };
  for (auto [data, expected] : cases) {
    SCOPED_TRACE(data);
    MaskedProbe* p = read(data);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->mask, expected);
    // Removed so that find("probe") meets only the next case's probe.
    world->destroy(p->object());
    frames(1);
  }
}

TEST_F(LayerMasks, BadMasksAreRejectedWithTheirPath) {
  // 8589934592 is 2 to the 33rd, too large for 32 bits. The expected texts may be just a part of
  // the message, as they are searched for in it.
  const char* cases[][2] = {
      {R"("Water")", "fields.mask: expected a layer name from layers.json, found \"Water\""},
      {R"(["Ground", 32])", "fields.mask[1]: expected a layer name from layers.json or a number"},
      {R"(["Ground", "Sky"])", "fields.mask[1]: expected a layer name"},
      {R"(1.5)", "fields.mask: expected a layer mask"},
      {R"(8589934592)", "fields.mask: expected a layer mask"},
  };
  for (auto [data, message] : cases) {
    SCOPED_TRACE(data);
    std::vector<std::string> errors;
    EXPECT_FALSE(read(data, &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find(message), std::string::npos) << errors.front();
  }
}

TEST_F(LayerMasks, AQueryThroughTheFieldSeesOnlyItsLayers) {
  box("roof", {0, 5, 0}, {4, 1, 4}, 10);
  box("ground", {0, -0.5f, 0}, {40, 1, 40}, 9);
  MaskedProbe* p = read(R"("Ground")");
  ASSERT_TRUE(p);
  steps(1);
  EXPECT_EQ(p->hit(), world->find("ground")->getComponent<BoxCollider>());
  const FieldInfo& field = *MaskedProbe::staticType().field("mask");
  // Names and numbers mix in the text form: 512 + 1024 = 1536. With layer 10 let in, the roof's
  // top at y = 5.5 is met before the ground.
  ASSERT_TRUE(field.parse(p, "Building, 9", *world));
  EXPECT_EQ(p->hit(), world->find("roof")->getComponent<BoxCollider>());
  EXPECT_EQ(field.format(p), std::to_string((1u << 9) | (1u << 10)));
  EXPECT_TRUE(field.equals(p, "1536", *world));
  EXPECT_FALSE(field.parse(p, "Sky", *world));
}

TEST_F(LayerMasks, TheLayerTableNamesLayersForCode) {
  const Layers& layers = Layers::of(*world);
  EXPECT_EQ(layers.layer("Ground"), 9);
  EXPECT_EQ(layers.layer("Sky"), -1);
  EXPECT_EQ(layers.name(0), "Default");
  EXPECT_EQ(layers.name(31), "");
  // An unknown name adds no bit: 256 + 512.
  EXPECT_EQ(layers.mask({"Enemy", "Ground", "Sky"}), (1u << 8) | (1u << 9));
}

}  // namespace
}  // namespace mc::test
