/*
 * Checks how particle emitters emit, age, draw and load. Most simulation tests first install a
 * null backend that asks for particles, then build emitters and step the world by frames or
 * seconds, comparing the emitter's own counts with the render system's frame statistics. The
 * remaining tests sample the over-life curves directly, or feed scene text and field text through
 * the loaders and compare the values or the exact error messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_system.h"
#include "support/scene_text.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

class Particles : public WorldTest {
 protected:
  // A null backend that simulates particles, as a drawing backend makes the render system do.
  void simulating() {
    // The flag asks for particle simulation. The backend is set on the current world's render
    // system, so a test that replaces the world has to call this again.
    RenderSystem::of(*world).setBackend(std::make_unique<NullRenderBackend>(true));
  }
  // The default lifetime of 100 s outlasts the runs here, and the cap is raised to its limit, so
  // unless a test changes either, the number alive equals the number emitted.
  ParticleEmitter& emitter(float rate, int burst, float lifetime = 100) {
    auto& e = world->createObject("Emitter").addComponent<ParticleEmitter>();
    e.rate = rate;
    e.burst = burst;
    e.lifetime = {lifetime, lifetime};
    e.maxParticles = ParticleEmitter::kMaxParticlesLimit;
    return e;
  }
};

// One row of the emission table. A duration of 0 sets no end to the rate; a positive one stops it
// after that many seconds.
struct Emission {
  float rate;
  int burst;
  float duration;
  double seconds;
  int expected;
};

// The burst comes once, the rate's particles by the frame clock: the same count at any rate.
TEST_F(Particles, RateAndBurstEmitTheSameCountAt30And60FramesASecond) {
  // Expected is the burst plus the whole particles the rate yields: 5 + 30 * 1 = 35 and 12.5 * 2 =
  // 25. In the third row the rate stops after 0.5 s, giving 3 + 20 * 0.5 = 13. In the fourth 7 *
  // 0.5 = 3.5 counts as 3, since half a particle is not emitted.
  const Emission cases[] = {
      {30, 5, 0, 1, 35}, {12.5f, 0, 0, 2, 25}, {20, 3, 0.5f, 1, 13},
      {7, 0, 0, 0.5, 3}, {0, 40, 0, 1, 40},    {100, 0, 0, 0.3, 30},
  };
  for (const Emission& c : cases)
    for (double fps : {30.0, 60.0}) {
      SCOPED_TRACE("rate " + std::to_string(c.rate) + " burst " + std::to_string(c.burst) + " at " +
                   std::to_string(fps) + " fps");
      world.reset();  // one world at a time
      world = std::make_unique<World>(WorldSettings{});
      simulating();
      ParticleEmitter& e = emitter(c.rate, c.burst);
      e.duration = c.duration;
      runFor(c.seconds, 1 / fps);
      // The total emitted, the particles alive and the frame's statistic must agree, because
      // nothing dies within these runs.
      EXPECT_EQ(e.emitted(), c.expected);
      EXPECT_EQ(static_cast<int>(e.particles().size()), c.expected);
      EXPECT_EQ(RenderSystem::of(*world).lastFrame().particles, c.expected);
    }
}

TEST_F(Particles, NoMoreThanMaxParticlesLiveAndTheDroppedOnesAreNotMadeUpLater) {
  simulating();
  ParticleEmitter& e = emitter(60, 40, 0.5f);
  // The burst of 40 meets a cap of 25, so 15 are dropped at once, and what the rate adds is
  // dropped too while the burst lives.
  e.maxParticles = 25;
  frames(1);
  EXPECT_EQ(e.particles().size(), 25u);
  // This makes 25 frames, about 0.42 s at 60 frames a second, which is still inside the 0.5 s
  // lifetime.
  frames(24);
  EXPECT_EQ(e.particles().size(), 25u) << "full while the burst lives";
  // Dropped particles are not counted as emitted.
  EXPECT_EQ(e.emitted(), 25);
  frames(7);  // the burst is 0.53 s old: gone, and the rate goes on at one a frame
  // By frame 32 the burst has expired and only the rate's particles from the last few frames
  // remain. Had the dropped ones been owed, they would fill the freed room and push the count well
  // above 3.
  EXPECT_LE(e.particles().size(), 3u);
  EXPECT_GE(e.particles().size(), 1u);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetimeAtAnyFrameRate) {
  for (double fps : {30.0, 60.0}) {
    SCOPED_TRACE(fps);
    world.reset();  // one world at a time
    world = std::make_unique<World>(WorldSettings{});
    simulating();
    // The checks fall at 0.1, 0.4, 0.6 and 0.7 s. The fixed burst lives 0.5 s, so it is whole at
    // 0.4 and gone at 0.6. The ranged one may live up to 0.6 s, so it is checked for emptiness
    // only at 0.7, clear of the frame on which the last could die.
    ParticleEmitter& fixed = emitter(0, 10, 0.5f);
    ParticleEmitter& ranged = emitter(0, 50);
    ranged.lifetime = {0.2f, 0.6f};
    runFor(0.1, 1 / fps);
    // At 0.1 s even the shortest lifetime of 0.2 s has not run out, so the loop sees the whole
    // burst.
    for (const Particle& p : ranged.particles()) {
      EXPECT_GE(p.lifetime, 0.2f);
      EXPECT_LE(p.lifetime, 0.6f);
    }
    runFor(0.3, 1 / fps);
    EXPECT_EQ(fixed.particles().size(), 10u) << "0.4 s old";
    EXPECT_LT(ranged.particles().size(), 50u) << "some lived less than 0.4 s";
    EXPECT_GT(ranged.particles().size(), 0u);
    runFor(0.2, 1 / fps);
    EXPECT_EQ(fixed.particles().size(), 0u) << "0.6 s old";
    runFor(0.1, 1 / fps);
    EXPECT_EQ(ranged.particles().size(), 0u);
  }
}

// Compares the next random number of two worlds after 30 frames each, one without simulation and
// one with it. Equal values show that emitters draw from a source of their own, so showing
// particles does not alter what the rest of the world computes.
TEST_F(Particles, HeadlessRunsSimulateNothingAndLeaveTheWorldsRandomNumbersAlone) {
  ParticleEmitter& idle = emitter(50, 10);
  frames(30);
  EXPECT_EQ(idle.emitted(), 0) << "the null backend shows no particles";
  // The emitter still counts in the frame's statistics although it simulates nothing.
  EXPECT_EQ(RenderSystem::of(*world).lastFrame().emitters, 1);
  // Must be read before the reset below, which destroys this world and its generator.
  const float headless = world->random().value();

  world.reset();  // one world at a time
  world = std::make_unique<World>(WorldSettings{});
  simulating();
  ParticleEmitter& busy = emitter(50, 10);
  frames(30);
  EXPECT_GT(busy.emitted(), 0);
  EXPECT_EQ(world->random().value(), headless);
}

TEST_F(Particles, TheSameSeedGivesTheSameParticlesAndEnablingAgainStartsOver) {
  simulating();
  ParticleEmitter& a = emitter(0, 20);
  ParticleEmitter& b = emitter(0, 20);
  ParticleEmitter& other = emitter(0, 20);
  for (ParticleEmitter* e : {&a, &b, &other}) {
    // A range of speeds and a wide cone make positions depend on the random draws; without such
    // spread different seeds could give equal positions.
    e->speed = {1, 5};
    e->coneAngle = 180;
    // The first two emitters share seed 7 and the third takes 8.
    e->seed = e == &other ? 8 : 7;
    e->setEnabled(false);  // the seed is taken when enabled
    e->setEnabled(true);
  }
  frames(5);
  ASSERT_EQ(a.particles().size(), 20u);
  for (size_t i = 0; i < 20; ++i)
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position) << i;
  EXPECT_NE(a.particles()[0].position, other.particles()[0].position);

  a.object().setActive(false);
  // Deactivating drops the live particles at once, with no frame in between.
  EXPECT_TRUE(a.particles().empty());
  a.object().setActive(true);
  frames(1);
  // The count starts again as well: 20, not 40.
  EXPECT_EQ(a.emitted(), 20) << "the burst again";
}

TEST_F(Particles, NullBackendCountsADrawPerCameraForEachEmitterWithParticles) {
  simulating();
  world->createObject("Camera").addComponent<Camera>();
  emitter(0, 3);
  // Emits nothing, so it adds to the emitter count but not to the draw calls: one camera times one
  // emitter with particles is 1.
  emitter(0, 0);
  frames(1);
  const RenderStats s = RenderSystem::of(*world).lastFrame();
  EXPECT_EQ(s.emitters, 2);
  EXPECT_EQ(s.particles, 3);
  EXPECT_EQ(s.drawCalls, 1);
}

struct Sample {
  float t, size;
  Color color;
};

TEST(ParticleOverLife, KeysAreLinearBetweenAndLevelBeyond) {
  const SizeOverLife size{{{0.2f, 1}, {0.5f, 3}, {1, 2}}};
  const ColorOverLife color{{{0, Color(1, 1, 0, 1)}, {0.5f, Color(1, 0, 0, 0.5f)}}};
  // At 0.35, halfway between the size keys at 0.2 and 0.5, the size is 1 + 0.5 * 2 = 2. The colour
  // is 0.7 of the way from 0 to 0.5, so green is 1 - 0.7 = 0.3 and alpha 1 - 0.7 * 0.5 = 0.65. The
  // rows at 0 and 0.75 lie outside one curve's keys and take its nearest key.
  const Sample samples[] = {
      {0, 1, Color(1, 1, 0, 1)},
      {0.2f, 1, Color(1, 0.6f, 0, 0.8f)},
      {0.35f, 2, Color(1, 0.3f, 0, 0.65f)},
      {0.5f, 3, Color(1, 0, 0, 0.5f)},
      {0.75f, 2.5f, Color(1, 0, 0, 0.5f)},
      {1, 2, Color(1, 0, 0, 0.5f)},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.t);
    EXPECT_NEAR(size.sample(s.t), s.size, 1e-5f);
    const Color c = color.sample(s.t);
    // Only green and alpha are compared: red stays 1 and blue 0 in both keys.
    EXPECT_NEAR(c.g, s.color.g, 1e-5f);
    EXPECT_NEAR(c.a, s.color.a, 1e-5f);
  }
  EXPECT_EQ(SizeOverLife::constant(4).sample(0.7f), 4);
  EXPECT_EQ(SizeOverLife{}.sample(0.5f), 0) << "no keys";
}

TEST_F(Particles, EmittersLoadFromSceneData) {
  const auto errors = loadObjectsText(*world, "fx.json", R"([{"name": "Fire", "components": [
      {"type": "ParticleEmitter", "fields": {"rate": 40, "burst": 12, "lifetime": [0.5, 1],
       "speed": 3, "coneAngle": 180, "size": [0.5, 1.5], "sizeOverLife": [[0, 1], [1, 2.5]],
       "colorOverLife": [[0, [1, 0.8, 0.3]], [1, [0.2, 0.2, 0.2, 0]]], "blend": "alpha",
       "gravity": -2, "drag": 1.5, "maxParticles": 300, "seed": 5}}]}])");
  // The message is evaluated only when the assertion fails, so errors[0] is not read from an empty
  // list.
  ASSERT_TRUE(errors.empty()) << errors[0];
  auto* e = world->find("Fire")->getComponent<ParticleEmitter>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->lifetime, (FloatRange{0.5f, 1}));
  // A single number in the data sets both ends of a range.
  EXPECT_EQ(e->speed, (FloatRange{3, 3}));
  EXPECT_EQ(e->blend, ParticleBlend::Alpha);
  ASSERT_EQ(e->colorOverLife.keys.size(), 2u);
  // The first colour key lists three numbers, and its alpha becomes 1.
  EXPECT_EQ(e->colorOverLife.keys[0].value, Color(1, 0.8f, 0.3f, 1));
  // Halfway between the factors 1 and 2.5: 1 + 0.5 * 1.5 = 1.75, which a float holds exactly.
  EXPECT_EQ(e->sizeOverLife.sample(0.5f), 1.75f);
}

// The runner's set, expect and print use the text form: the data form's JSON.
TEST_F(Particles, RangesAndOverLifeKeysReadBackFromTheirText) {
  EXPECT_EQ(FieldCodec<FloatRange>::format({0.5f, 2}), "[0.5, 2]");
  // A range with equal ends is written as one number, matching the short form the scene data
  // accepts.
  EXPECT_EQ(FieldCodec<FloatRange>::format({3, 3}), "3");
  FloatRange range;
  EXPECT_TRUE(FieldCodec<FloatRange>::parse("[0.5, 2]", range, *world));
  EXPECT_EQ(range, (FloatRange{0.5f, 2}));
  // Ranges with the minimum above the maximum are refused, as are curve keys whose life fractions
  // go down, as in the last check.
  EXPECT_FALSE(FieldCodec<FloatRange>::parse("[2, 1]", range, *world));
  const ColorOverLife colors{{{0, Color(1, 0.5f, 0, 1)}, {1, Color(0, 0, 0, 0)}}};
  ColorOverLife read;
  ASSERT_TRUE(
      FieldCodec<ColorOverLife>::parse(FieldCodec<ColorOverLife>::format(colors), read, *world));
  EXPECT_EQ(read, colors);
  SizeOverLife sizes;
  EXPECT_FALSE(FieldCodec<SizeOverLife>::parse("[[0.5, 1], [0.2, 2]]", sizes, *world));
}

// Holds the inside of a JSON fields object without its braces, and the expected message without
// the path prefix that the cases share.
struct BadEmitter {
  const char* fields;
  const char* error;
};

TEST_F(Particles, BadEmitterDataIsRejectedWithItsPath) {
  const std::string at = "fx.json: objects[0].components[0].fields.";
  // Indexes in a message count from 0: sizeOverLife[1][0] is the life fraction of the second key,
  // and [1][1] its size factor. Equal fractions are refused too, since each must lie above the one
  // before.
  const BadEmitter cases[] = {
      {R"("rate": -1)", "rate: expected 0 or more particles a second"},
      {R"("burst": -2)", "burst: expected 0 or more particles"},
      {R"("duration": -1)", "duration: expected 0 or more seconds"},
      {R"("lifetime": 0)", "lifetime: expected a lifetime above 0 seconds"},
      {R"("lifetime": [1, 0.5])",
       "lifetime: expected a number or [min, max] with min <= max, found [1,0.5]"},
      {R"("speed": [1, 2, 3])",
       "speed: expected a number or [min, max] with min <= max, found [1,2,3]"},
      {R"("speed": -3)", "speed: expected a speed of 0 or more m/s"},
      {R"("coneAngle": 190)", "coneAngle: expected an angle from 0 to 180 degrees"},
      {R"("radius": -1)", "radius: expected a radius of 0 or more metres"},
      {R"("size": [-1, 1])", "size: expected a size of 0 or more metres"},
      {R"("drag": -0.5)", "drag: expected a drag of 0 or more"},
      {R"("maxParticles": 0)", "maxParticles: expected from 1 to 10000 particles"},
      {R"("maxParticles": 20000)", "maxParticles: expected from 1 to 10000 particles"},
      {R"("blend": "glow")", R"(blend: expected one of "alpha", "additive", found "glow")"},
      {R"("sizeOverLife": [])",
       "sizeOverLife: expected an array of [life fraction, size factor] keys, found []"},
      {R"("sizeOverLife": [[0, 1], 2])",
       "sizeOverLife[1]: expected a [life fraction, size factor] pair, found 2"},
      {R"("sizeOverLife": [[0, 1], [0, 2]])",
       "sizeOverLife[1][0]: expected a life fraction above the previous key's"},
      {R"("sizeOverLife": [[1.5, 1]])",
       "sizeOverLife[0][0]: expected a life fraction from 0 to 1, found 1.5"},
      {R"("sizeOverLife": [[0, 1], [1, -1]])",
       "sizeOverLife[1][1]: expected a size factor of 0 or more"},
      {R"("colorOverLife": [[0, [1, 1, 1]], [1, [1, 1]]])",
       "colorOverLife[1][1]: expected colour [r, g, b(, a)], found [1,1]"},
      {R"("colorOverLife": [[0, [1, 1, 1, 2]]])",
       "colorOverLife[0][1]: expected colour values of 0 or more and an alpha from 0 to 1"},
  };
  for (const BadEmitter& c : cases) {
    SCOPED_TRACE(c.fields);
    world.reset();  // one world at a time
    world = std::make_unique<World>(WorldSettings{});
    const auto errors =
        loadObjectsText(*world, "fx.json",
                        std::string(R"([{"name": "Fx", "components": [)") +
                            R"({"type": "ParticleEmitter", "fields": {)" + c.fields + "}}]}]");
    // Exactly one error is expected, and the assertion also protects the index on the following
    // line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], at + c.error);
    // One bad field keeps the whole object out of the world, not just the component.
    EXPECT_EQ(world->find("Fx"), nullptr);
  }
}

}  // namespace
}  // namespace mc::test
