#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "motion_clips.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_clip_library.h"
#include "platform/animation/animator_library.h"
#include "platform/core/world.h"

namespace mc::test {
namespace {

std::string committed(const std::string& name) {
  std::ifstream in(MECHCITY_ASSETS_DIR "/animations/" + name + ".json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The committed clips are what tools/make_animations writes, and nothing else is there.
TEST(AnimationClips, TheCommittedClipsAreTheGeneratedOnes) {
  const auto clips = motion::allClips(MECHCITY_ASSETS_DIR);
  std::set<std::string> names;
  for (const auto& [name, text] : clips) {
    names.insert(name);
    EXPECT_EQ(committed(name), text)
        << name << ": run build/release/tools/make_animations assets after changing a clip or a "
        << "model's template";
  }
  for (const auto& entry : std::filesystem::directory_iterator(MECHCITY_ASSETS_DIR "/animations"))
    EXPECT_TRUE(names.count(entry.path().stem().string())) << entry.path() << " is not generated";
}

class ShippedClips : public ::testing::Test {
 protected:
  ShippedClips() {
    WorldSettings settings;
    settings.assetsDir = MECHCITY_ASSETS_DIR;
    world = std::make_unique<World>(settings);
  }
  const AnimationClip& clip(const std::string& name) {
    const AnimationClip* c = AnimationClipLibrary::of(*world).get(name);
    EXPECT_TRUE(c) << name;
    return *c;
  }
  // A part's position (model space for the parts at the model's root) at a normalized time.
  Vector3 at(const std::string& clipName, const std::string& part, float normalizedTime) {
    const AnimationClip& c = clip(clipName);
    for (const ClipTrack& t : c.tracks)
      if (t.part == part) return sample(t.position, c.timeAt(normalizedTime));
    ADD_FAILURE() << clipName << " has no position track for " << part;
    return {};
  }
  Quaternion turnAt(const std::string& clipName, const std::string& part, float normalizedTime) {
    const AnimationClip& c = clip(clipName);
    for (const ClipTrack& t : c.tracks)
      if (t.part == part) return sample(t.rotation, c.timeAt(normalizedTime));
    ADD_FAILURE() << clipName << " has no rotation track for " << part;
    return {};
  }
  // The normalized time in [from, to] where f is largest, in steps of 0.01.
  template <class F>
  static float peak(F f, float from = 0, float to = 1) {
    float best = from, value = f(from);
    for (float t = from; t <= to + 1e-4f; t += 0.01f)
      if (f(t) > value) value = f(t), best = t;
    return best;
  }
  std::unique_ptr<World> world;
};

// Every state that plays a clip keeps its own length: the clips change no timing.
TEST_F(ShippedClips, StatesLastAsLongAsTheirClips) {
  for (const char* name : {"Robot", "Dragon", "police_man", "enemy_robot_humanoid",
                           "enemy_robot_car", "police_car", "Morph"}) {
    const AnimatorController* c = AnimatorLibrary::of(*world).get(name);
    ASSERT_TRUE(c) << name;
    for (const LayerDef& layer : c->layers)
      for (const StateDef& s : layer.states)
        for (const ClipUse& use : s.motion.clips)
          EXPECT_FLOAT_EQ(use.clip->length, s.length) << name << ": " << s.name;
  }
}

TEST_F(ShippedClips, TheRobotsTimingWindowsMatchItsMotion) {
  // The kick is fully out from 38 % to 48 %, when its trigger closes.
  auto foot = [&](float t) { return at("robot_kick", "RightFoot", t).z; };
  const float out = foot(peak(foot));
  EXPECT_GT(out, 2.5f);
  for (float t : {0.38f, 0.43f, 0.48f}) EXPECT_GT(foot(t), out - 0.05f) << t;
  EXPECT_LT(foot(0.3f), out - 0.3f);
  EXPECT_LT(at("robot_kick", "RightFoot", 0.9f).z, 0.6f);
  // The fists reach the ground at 31 %, where the impact is made.
  auto fist = [&](float t) { return at("robot_ground_punch", "RightHand", t).y; };
  const float ground = fist(peak([&](float t) { return -fist(t); }));
  EXPECT_LT(fist(0.31f), ground + 0.05f);
  EXPECT_GT(fist(0.27f), ground + 1);
  EXPECT_GT(at("robot_ground_punch", "RightHand", 0.2f).y, 8);
  // The car is overhead on the left arm before the throw button shows (past 90 % of "car
  // pick"), and the hand out in front at the grip; the right hand, which holds the car's pose,
  // stays put.
  EXPECT_LT(at("robot_car_pick", "LeftHand", 0.45f).y, 5);
  EXPECT_GT(at("robot_car_pick", "LeftHand", 0.45f).z, 2);
  for (float t : {0.85f, 0.9f, 1.0f, 1.5f}) EXPECT_GT(at("robot_car_pick", "LeftHand", t).y, 9);
  for (float t : {0.0f, 0.5f, 1.0f})
    EXPECT_LT(distance(at("robot_car_pick", "RightHand", t), {2.1f, 3.7f, 0.2f}), 1e-3f);
  // The throw lets go at 21 %: the hand has come over the head and is in front; by 90 %
  // ("got-") the arm is back down.
  EXPECT_LT(at("robot_car_throw", "LeftHand", 0.12f).z, 0);
  EXPECT_GT(at("robot_car_throw", "LeftHand", 0.21f).z, 2);
  EXPECT_GT(at("robot_car_throw", "LeftHand", 0.21f).y, 6.6f);
  EXPECT_LT(distance(at("robot_car_throw", "LeftHand", 0.9f), {-2.1f, 3.7f, 0.2f}), 0.35f);
  // A planted foot slides back exactly as fast as the root moves forward (4 m/s in the walk).
  const float step = at("robot_walk", "RightFoot", 0.25f).z - at("robot_walk", "RightFoot", 0).z;
  EXPECT_NEAR(step, -4 * 0.25f * 1.1f, 0.05f);
}

TEST_F(ShippedClips, TheOthersTimingWindowsMatchTheirMotion) {
  // The dragon's head is lunged forward over its whole fire window (0.2, 0.9).
  const float rest = at("dragon_fire", "Head", 0).z;
  for (float t = 0.21f; t < 0.9f; t += 0.05f)
    EXPECT_GT(at("dragon_fire", "Head", t).z, rest + 0.6f);
  EXPECT_LT(at("dragon_fire", "Head", 0.1f).z, rest);
  EXPECT_LT(at("dragon_fire", "Head", 1).z, rest + 0.05f);
  // The police man shoves the door at 60 % and stands squared up at 98 %; his gun is level
  // once "rifle idle" is past 10 %.
  auto twist = [&](float t) { return Quaternion::angle(turnAt("police_get_out", "Torso", t), {}); };
  EXPECT_NEAR(peak(twist, 0.5f, 1), 0.6f, 0.03f);
  EXPECT_LT(twist(0.98f), 1);
  EXPECT_GT(Quaternion::angle(turnAt("police_rifle_idle", "RightHand", 0), {}), 20);
  for (float t : {0.1f, 0.5f, 1.0f, 3.0f})
    EXPECT_LT(Quaternion::angle(turnAt("police_rifle_idle", "RightHand", t), {}), 0.5f);
  // The enemy robot's cannon likewise, and its car form's transformation ends on its event.
  for (float t : {0.1f, 0.5f, 1.0f})
    EXPECT_LT(Quaternion::angle(turnAt("enemy_rifle_idle", "ArmRight", t), {}), 0.5f);
  const AnimationClip& transform = clip("enemy_car_transform");
  ASSERT_EQ(transform.events.size(), 1u);
  EXPECT_EQ(transform.events[0].method, "TransformationComplete");
  EXPECT_FLOAT_EQ(transform.events[0].time, 1);
  // The morph reaches the vehicle's shape exactly at 1, when the transformation completes, and
  // the way back ends on the robot's rest pose; both still move just before.
  for (const char* part : {"ArmL", "ArmR", "Head"}) {
    const Vector3 robot = at("morph_robot_to_vehicle", part, 0);
    const Vector3 vehicle = at("morph_robot_to_vehicle", part, 1);
    EXPECT_GT((vehicle - robot).magnitude(), 1.5f) << part;
    EXPECT_LT((at("morph_vehicle_to_robot", part, 0) - vehicle).magnitude(), 1e-4f) << part;
    EXPECT_LT((at("morph_vehicle_to_robot", part, 1) - robot).magnitude(), 1e-4f) << part;
    EXPECT_LT((at("morph_robot_to_vehicle", part, 2) - vehicle).magnitude(), 1e-4f) << part;
  }
  EXPECT_GT((at("morph_robot_to_vehicle", "Head", 0.9f) - at("morph_robot_to_vehicle", "Head", 1))
                .magnitude(),
            0.01f);
}

}  // namespace
}  // namespace mc::test
