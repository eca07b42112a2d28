/*
 * Checks how clip JSON becomes an AnimationClip and how its channels, looping, root motion and
 * events come out. Each test passes inline text to Clips::read, which returns the clip or null and
 * leaves the reader's messages in errors. Key times are in seconds, while timeAt and rootDelta
 * take a position counted in plays of the clip, where 1 is one full length.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_clip_reader.h"
#include "platform/animation/animation_test_world.h"

namespace mc::test {
namespace {

void expectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

float degreesBetween(Quaternion a, Quaternion b) {
  return Quaternion::angle(a, b);
}

class Clips : public AnimationTest {
 protected:
  // Replaces errors on each call, so a loop over bad inputs sees only the messages of the latest
  // one. The text must be valid JSON, since parse throws on a syntax error before the reader runs.
  std::unique_ptr<AnimationClip> read(const std::string& text) {
    AnimationClipReader reader(*world, "c.json");
    auto clip = reader.read(nlohmann::json::parse(text), "c");
    errors = reader.errors();
    return clip;
  }
  std::vector<std::string> errors;
};

TEST_F(Clips, SampleAtKeysBetweenThemAndHoldBeyond) {
  auto clip = read(R"({"length": 2, "tracks": [{"part": "P",
    "position": {"keys": [[0.5, [0, 0, 0]], [1.5, [4, 2, 0]]]},
    "rotation": {"keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}}]})");
  ASSERT_TRUE(clip) << errors.front();
  const ClipTrack& t = clip->tracks[0];
  expectNear(sample(t.position, 0.5f), {0, 0, 0});
  // Halfway between the keys at 0.5 and 1.5, so half of (4, 2, 0).
  expectNear(sample(t.position, 1.0f), {2, 1, 0});
  expectNear(sample(t.position, 1.5f), {4, 2, 0});
  expectNear(sample(t.position, 0.1f), {0, 0, 0});  // before the first key: held
  expectNear(sample(t.position, 2.0f), {4, 2, 0});  // after the last: held
  // Three numbers are read as Euler degrees: half of the second toward 90° is 45°, a quarter is
  // 22.5°.
  EXPECT_LT(degreesBetween(sample(t.rotation, 0.5f), Quaternion::euler(0, 45, 0)), 0.01f);
  EXPECT_LT(degreesBetween(sample(t.rotation, 0.25f), Quaternion::euler(0, 22.5f, 0)), 0.01f);
}

TEST_F(Clips, SlerpTakesTheShortArc) {
  // 170° and 190° about up are 20° apart through 180°, and the second key is written negated.
  const Quaternion a = Quaternion::angleAxis(170, Vector3::up());
  // a has y about 0.996 and w about 0.087; b written negated has y about -0.996 and w about 0.087.
  // Their dot product is near -0.985, so the sampler must flip one sign, or it would turn through
  // 340° the other way.
  const Quaternion b = Quaternion::angleAxis(190, Vector3::up());
  auto clip =
      read(R"({"length": 1, "tracks": [{"part": "P", "rotation": {"keys": [[0, [)" +
           std::to_string(a.x) + "," + std::to_string(a.y) + "," + std::to_string(a.z) + "," +
           std::to_string(a.w) + "]], [1, [" + std::to_string(-b.x) + "," + std::to_string(-b.y) +
           "," + std::to_string(-b.z) + "," + std::to_string(-b.w) + "]]]}}]}");
  ASSERT_TRUE(clip) << errors.front();
  const RotationChannel& r = clip->tracks[0].rotation;
  // The bound is wider than for the Euler keys because std::to_string writes just six decimals.
  EXPECT_LT(degreesBetween(sample(r, 0.5f), Quaternion::angleAxis(180, Vector3::up())), 0.05f);
  EXPECT_LT(degreesBetween(sample(r, 0.25f), Quaternion::angleAxis(175, Vector3::up())), 0.05f);
}

TEST_F(Clips, CubicPassesThroughItsKeysAndEasesBetween) {
  auto clip = read(R"({"length": 3, "tracks": [{"part": "P", "position": {"interpolation": "cubic",
    "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]], [2, [1, 0, 0]], [3, [0, 0, 0]]]}}]})");
  ASSERT_TRUE(clip) << errors.front();
  const auto& p = clip->tracks[0].position;
  // The keys sit at times 0, 1, 2 and 3, so a key's time is also its index in values.
  for (float key : {0.0f, 1.0f, 2.0f, 3.0f})
    expectNear(sample(p, key), p.values[static_cast<int>(key)]);
  // Between two equal keys a held pose stays held, and nothing overshoots the keys.
  expectNear(sample(p, 1.5f), {1, 0, 0});
  for (float t = 0; t <= 3; t += 0.05f) {
    EXPECT_GE(sample(p, t).x, 0);
    EXPECT_LE(sample(p, t).x, 1);
  }
  // A straight line would give 0.25 here.
  EXPECT_LT(sample(p, 0.25f).x, 0.2f);  // eased, not a straight line
}

TEST_F(Clips, LoopingClipsWrapAndOneShotsHoldTheirEnds) {
  auto clip = read(R"({"length": 2, "loop": true,
    "rootMotion": {"keys": [[0, [0, 0, 0]], [1, [0, 0, 1]], [2, [0, 0, 4]]]}})");
  ASSERT_TRUE(clip) << errors.front();
  // 1.25 plays wrap to 0.25 of a 2 s clip, which is 0.5 s; exactly 2 plays wrap to 0.
  EXPECT_FLOAT_EQ(clip->timeAt(1.25f), 0.5f);
  EXPECT_FLOAT_EQ(clip->timeAt(2.0f), 0.0f);
  // Whole loops add the motion of one play; a part loop adds its piece.
  expectNear(clip->rootDelta(0, 1), {0, 0, 4});
  // 0.75 of the clip is 1.5 s, where z is 2.5; play 2.5 is two loops (8) plus 1 s, where z is 1.
  // The delta is 9 - 2.5 = 6.5.
  expectNear(clip->rootDelta(0.75f, 2.5f), {0, 0, 4 * 2 - 2.5f + 1});
  clip->loop = false;
  EXPECT_FLOAT_EQ(clip->timeAt(1.7f), 2.0f);
  // Without the loop, 3 is held at the end: z goes from 1 at 1 s to 4 at 2 s.
  expectNear(clip->rootDelta(0.5f, 3), {0, 0, 3});
}

TEST_F(Clips, MalformedFilesNameTheFileThePathAndWhatWasExpected) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"([])", "c.json: (root): expected an animation clip"},
      {R"({"tracks": []})", "c.json: length: expected the clip's length in seconds"},
      {R"({"length": 0})", "c.json: length: expected a positive number of seconds"},
      {R"({"length": 1, "speed": 2})", "c.json: speed: expected one of length, loop"},
      {R"({"length": 1, "tracks": [{"part": "P"}]})",
       "c.json: tracks[0]: expected keys for position, rotation or scale"},
      {R"({"length": 1, "tracks": [{"position": {"keys": [[0, [0, 0, 0]]]}}]})",
       "c.json: tracks[0].part: expected a name"},
      {R"({"length": 1, "tracks": [{"part": "P", "position": {"keys": [[0, [0, 0]]]}}]})",
       "c.json: tracks[0].position.keys[0]: expected a value [x, y, z]"},
      {R"({"length": 1, "tracks": [{"part": "P", "position": {"keys": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}}]})",
       "c.json: tracks[0].position.keys[1]: expected keys in increasing time order"},
      {R"({"length": 1, "tracks": [{"part": "P", "scale": {"keys": [[2, [1, 1, 1]]]}}]})",
       "c.json: tracks[0].scale.keys[0]: expected a time from 0 to the clip's length"},
      {R"({"length": 1, "tracks": [{"part": "P", "rotation": {"keys": [[0, [0, 0, 0, 0]]]}}]})",
       "c.json: tracks[0].rotation.keys[0]: expected a rotation [x, y, z, w] (not zero)"},
      {R"({"length": 1, "tracks": [{"part": "P", "rotation": {"interpolation": "step", "keys": [[0, [0, 0, 0]]]}}]})",
       "c.json: tracks[0].rotation.interpolation: expected linear or cubic"},
      {R"({"length": 1, "rootMotion": {"keys": [[0, [0, 0, 0]], [0.5, [0, 0, 1]]]}})",
       "c.json: rootMotion.keys: expected keys from time 0 to the clip's length"},
      {R"({"length": 1, "events": [{"time": 1.5, "method": "M"}]})",
       "c.json: events[0].time: expected a time from 0 to the clip's length"},
      {R"({"length": 1, "events": [{"time": 0.5, "method": "M", "arg": [1]}]})",
       "c.json: events[0].arg: expected true, false, a number or a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_FALSE(read(c.json));
    ASSERT_FALSE(errors.empty());
    // Only the first message counts, so each case must fail on its intended fault before any
    // other.
    EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
  }
}

TEST_F(Clips, EventsGoOntoTheNormalizedTimeLineInOrder) {
  // Times are divided by the length: 0.5 s of 2 s is 0.25, and 1.5 s is 0.75. The file lists B
  // first, so the checks also prove that reading sorts.
  auto clip = read(R"({"length": 2, "events": [{"time": 1.5, "method": "B"},
    {"time": 0.5, "method": "A", "arg": 3}]})");
  ASSERT_TRUE(clip) << errors.front();
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].method, "A");
  EXPECT_FLOAT_EQ(clip->events[0].time, 0.25f);
  EXPECT_FLOAT_EQ(clip->events[1].time, 0.75f);
}

}  // namespace
}  // namespace mc::test
