#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/fade_out.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_layout.h"

namespace mc {
namespace {

// The objective over the Play button: full while the world stands still, then read for `delay`
// seconds of play, faded over `duration`, and back at full strength while the pause card is up.
TEST(FadeOutTest, ShowsWhilePausedAndForTheDelayThenFadesAndComesBackWithItsPanel) {
  World world;
  Object& panel = world.createObject("PausedPanel");
  panel.setActive(false);
  Object& statement = world.createObject("Statement");
  Label& label = statement.addComponent<Label>();
  label.color = {1, 0.8f, 0.3f, 0.8f};
  statement.addComponent<RectLayout>().background = {0, 0, 0, 0.5f};
  FadeOut& fade = statement.addComponent<FadeOut>();
  fade.delay = 2;
  fade.duration = 1;
  fade.showWhile = Ref<Object>(panel);

  const float dt = 0.05f;
  auto runFor = [&](float seconds) {
    for (long i = 0; i < std::lround(seconds / dt); ++i) world.frame(dt);
  };
  world.setTimeScale(0);  // the Play button holds the level
  runFor(30);
  EXPECT_FLOAT_EQ(label.color.a, 0.8f);
  world.setTimeScale(1);
  struct Step {
    float seconds;  // run this much more
    float alpha;    // label alpha after it
  };
  const Step steps[] = {{1.9f, 0.8f}, {0.6f, 0.4f}, {0.5f, 0}, {5, 0}};
  float at = 0;
  for (const Step& s : steps) {
    runFor(s.seconds);
    at += s.seconds;
    EXPECT_NEAR(label.color.a, s.alpha, 0.05f) << "after " << at << " s of play";
  }
  EXPECT_NEAR(statement.getComponent<RectLayout>()->background.a, 0, 1e-6f);
  EXPECT_FLOAT_EQ(label.color.r, 1);  // only the alpha fades

  panel.setActive(true);
  world.setTimeScale(0);
  runFor(0.2f);
  EXPECT_FLOAT_EQ(label.color.a, 0.8f);
  EXPECT_FLOAT_EQ(statement.getComponent<RectLayout>()->background.a, 0.5f);
  panel.setActive(false);
  world.setTimeScale(1);
  runFor(0.1f);
  EXPECT_FLOAT_EQ(label.color.a, 0);
}

}  // namespace
}  // namespace mc
