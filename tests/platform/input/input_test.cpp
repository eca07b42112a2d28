/*
 * Checks how raw key, mouse, wheel and touch input turns into the state that game code reads
 * during a frame. A test feeds raw input between frames, runs one or more frames so that it is
 * sampled, and then asks for held, pressed and released states or axis values. Raw input has no
 * effect before that sample, so the order of feeding, running and asking matters throughout. A
 * probe component asks from inside update and fixedUpdate, to show that both see the same press
 * within one frame.
 */
#include <gtest/gtest.h>

#include "platform/core/reflect.h"
#include "platform/input/input.h"
#include "support/test_world.h"

namespace mc::test {

// Records, per frame, whether update and fixedUpdate saw Space pressed this frame.
class KeyDownProbe : public Component {
  MC_COMPONENT(KeyDownProbe)
 public:
  int updatesSeeingDown = 0;
  int fixedStepsSeeingDown = 0;
  int fixedSteps = 0;

  void fixedUpdate() {
    ++fixedSteps;
    // Counts steps and not presses, so one press in a frame with two physics steps adds 2.
    if (Input::of(world()).getKeyDown(Key::Space)) ++fixedStepsSeeingDown;
  }
  void update() {
    if (Input::of(world()).getKeyDown(Key::Space)) ++updatesSeeingDown;
  }
};

MC_REFLECT(KeyDownProbe) {}

namespace {

class InputTest : public WorldTest {
 protected:
  Input& input() { return Input::of(*world); }
};

TEST_F(InputTest, PressedThisFrameHoldsForTheWholeFrameIncludingItsPhysicsSteps) {
  // At 100 fps a physics step runs every second frame: frames 2, 4, ...
  KeyDownProbe& p = world->createObject("probe").addComponent<KeyDownProbe>();
  // Two frames of 0.01 s reach the first physics step at 0.02 s.
  frames(2, 0.01f);
  ASSERT_EQ(p.fixedSteps, 1);

  input().tapKey(Key::Space);
  frames(1, 0.01f);  // frame 3: no physics step
  EXPECT_EQ(p.updatesSeeingDown, 1);
  EXPECT_EQ(p.fixedSteps, 1);
  EXPECT_EQ(p.fixedStepsSeeingDown, 0) << "a frame without a step shows its press to update only";
  frames(1, 0.01f);  // frame 4: a step, but the press belongs to frame 3
  EXPECT_EQ(p.fixedSteps, 2);
  EXPECT_EQ(p.fixedStepsSeeingDown, 0);

  frames(1, 0.01f);  // frame 5: no step
  input().tapKey(Key::Space);
  frames(1, 0.01f);  // frame 6: a step
  EXPECT_EQ(p.updatesSeeingDown, 2);
  EXPECT_EQ(p.fixedStepsSeeingDown, 1) << "the step of the pressing frame sees it";

  // At 25 fps a frame holds two steps; every step of the frame sees the press.
  frames(1, 0.01f);
  input().tapKey(Key::Space);
  const int before = p.fixedSteps;
  // Time goes from 0.07 to 0.11 s, so steps fall due at 0.08 and 0.10. Both see the press, which
  // takes the count from 1 to 3.
  frames(1, 0.04f);
  EXPECT_EQ(p.fixedSteps - before, 2);
  EXPECT_EQ(p.fixedStepsSeeingDown, 3);
}

struct EdgeCase {
  const char* what;
  bool useMouse;
};

class InputEdges : public InputTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  // Sets the raw hold, which lasts until it is set back. A tap needs no release of its own.
  void press(bool down) {
    if (GetParam().useMouse)
      input().setMouseButton(1, down);
    else
      input().setKey(Key::E, down);
  }
  void tap() {
    if (GetParam().useMouse)
      input().tapMouseButton(1);
    else
      input().tapKey(Key::E);
  }
  // held, pressed this frame, released this frame
  std::tuple<bool, bool, bool> state() {
    if (GetParam().useMouse)
      return {input().getMouseButton(1), input().getMouseButtonDown(1),
              input().getMouseButtonUp(1)};
    return {input().getKey(Key::E), input().getKeyDown(Key::E), input().getKeyUp(Key::E)};
  }
};

TEST_P(InputEdges, HeldPressedAndReleasedFollowTheSampledFrames) {
  using S = std::tuple<bool, bool, bool>;
  // The pressed and released flags last one sampled frame each, while held stays true until a
  // sample finds the key up.
  press(true);
  EXPECT_EQ(state(), S(false, false, false)) << "raw input waits for the next sample";
  frames(1);
  EXPECT_EQ(state(), S(true, true, false));
  frames(1);
  EXPECT_EQ(state(), S(true, false, false));
  press(false);
  frames(1);
  EXPECT_EQ(state(), S(false, false, true));
  frames(1);
  EXPECT_EQ(state(), S(false, false, false));

  press(true);
  press(false);
  frames(1);
  EXPECT_EQ(state(), S(false, false, false)) << "a hold released before any sample is not seen";

  // Unlike the press and release above, a tap made between two samples is not lost: the next frame
  // shows it as held and the one after as released.
  tap();
  frames(1);
  EXPECT_EQ(state(), S(true, true, false)) << "a tap is held for exactly one frame";
  frames(1);
  EXPECT_EQ(state(), S(false, false, true));
}

INSTANTIATE_TEST_SUITE_P(KeysAndMouse, InputEdges,
                         ::testing::Values(EdgeCase{"key", false}, EdgeCase{"mouse", true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(InputTest, MouseAxesAreThisFramesMotion) {
  // Motion fed between two samples adds up: 3 + 2 gives 5 on X, and -1 + 4 gives 3 on Y.
  input().moveMouse({3, -1});
  input().moveMouse({2, 4});
  input().scrollWheel(0.1f);
  frames(1);
  EXPECT_FLOAT_EQ(input().getAxis("Mouse X"), 5);
  EXPECT_FLOAT_EQ(input().getAxis("Mouse Y"), 3);
  EXPECT_FLOAT_EQ(input().getAxis("Mouse ScrollWheel"), 0.1f);
  frames(1);
  EXPECT_EQ(input().getAxis("Mouse X"), 0) << "no motion in this frame";
  EXPECT_EQ(input().getAxis("Mouse ScrollWheel"), 0);

  input().moveMouse({7, 7});
  // Only X is replaced. Y keeps the 7 that was added to it.
  input().setAxis("Mouse X", -2);  // replaces what was added
  frames(1);
  EXPECT_EQ(input().getAxis("Mouse X"), -2);
  EXPECT_EQ(input().getAxis("Mouse Y"), 7);
  // An axis name that is not known reads as 0 and is not an error.
  EXPECT_EQ(input().getAxis("Unknown"), 0);
}

TEST_F(InputTest, HorizontalAndVerticalComeFromKeysUnlessSet) {
  struct Case {
    std::vector<Key> keys;
    float set;  // 0: not set
    float horizontal, vertical;
  };
  // Opposite keys cancel out, as A and D do, and two keys for the same direction still give 1, not
  // 2. In the last row A alone would give -1, but the set value of 0.25 takes its place.
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{Key::D}, 0, 1, 0},
      {{Key::LeftArrow, Key::S}, 0, -1, -1},
      {{Key::A, Key::D}, 0, 0, 0},
      {{Key::W, Key::UpArrow}, 0, 0, 1},
      {{Key::A}, 0.25f, 0.25f, 0},
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) input().setKey(k, true);
    // Setting 0 also clears a value left by an earlier row, so every row starts with the keys in
    // charge.
    input().setAxis("Horizontal", c.set);
    frames(2);  // a set value is held, not a one-frame delta
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), c.horizontal) << c.keys.size() << " keys";
    EXPECT_FLOAT_EQ(input().getAxis("Vertical"), c.vertical);
    // Released before the next row, whose own frames sample the change; a key left down would add
    // to that row's axes.
    for (Key k : c.keys) input().setKey(k, false);
  }
  // The last row left 0.25 set, which would otherwise hide the D key pressed next.
  input().setAxis("Horizontal", 0);
  input().setKey(Key::D, true);
  frames(1);
  EXPECT_EQ(input().getAxis("Horizontal"), 1) << "setting 0 hands the axis back to the keys";
}

TEST_F(InputTest, Fire1GoesDownWithItsFirstSourceAndUpWithItsLast) {
  // The left mouse button and Left Control both feed Fire1. They count as one hold, so the pressed
  // flag comes with the first source and the released flag with the last.
  input().setMouseButton(0, true);
  frames(1);
  EXPECT_TRUE(input().getButtonDown("Fire1"));
  input().setKey(Key::LeftControl, true);
  frames(1);
  EXPECT_TRUE(input().getButton("Fire1"));
  EXPECT_FALSE(input().getButtonDown("Fire1")) << "already held by the mouse";
  input().setMouseButton(0, false);
  frames(1);
  EXPECT_FALSE(input().getButtonUp("Fire1")) << "still held by Left Control";
  input().setKey(Key::LeftControl, false);
  frames(1);
  EXPECT_TRUE(input().getButtonUp("Fire1"));
  EXPECT_FALSE(input().getButton("Fire1"));
  EXPECT_FALSE(input().getButton("Jump")) << "Input answers Fire1 only";
}

TEST_F(InputTest, PrimaryPointerIsTheLeftButtonOrTheFirstTouch) {
  // The ids are chosen so that the first touch has the higher one: touches are listed in the order
  // they went down, so 7 keeps index 0 when 3 joins it.
  input().setTouch(7, true, {10, 20});
  frames(1);
  EXPECT_TRUE(input().getPrimaryPointer());
  EXPECT_TRUE(input().getPrimaryPointerDown());
  EXPECT_EQ(input().touchCount(), 1);
  EXPECT_FLOAT_EQ(input().touchPosition(0).x, 10);

  input().setTouch(3, true, {50, 60});
  input().setTouch(7, true, {11, 21});  // moves, stays first
  input().setMouseButton(0, true);
  frames(1);
  EXPECT_FALSE(input().getPrimaryPointerDown()) << "already held by the first touch";
  EXPECT_EQ(input().touchCount(), 2);
  EXPECT_FLOAT_EQ(input().touchPosition(0).x, 11);
  EXPECT_FLOAT_EQ(input().touchPosition(1).x, 50);
  // An index past the last touch gives a position with x at 0 and does not fail.
  EXPECT_FLOAT_EQ(input().touchPosition(2).x, 0) << "no third touch";

  // Both touches lift while the mouse button is down, so the pointer stays held as it passes from
  // one source to the other.
  input().setTouch(7, false);
  input().setTouch(3, false);
  frames(1);
  EXPECT_TRUE(input().getPrimaryPointer()) << "still held by the mouse";
  EXPECT_EQ(input().touchCount(), 0);
  input().setMouseButton(0, false);
  frames(1);
  // The release is reported once, when the last source lets go, and is gone in the next frame.
  EXPECT_TRUE(input().getPrimaryPointerUp());
  EXPECT_FALSE(input().getPrimaryPointer());
  frames(1);
  EXPECT_FALSE(input().getPrimaryPointerUp());
}

}  // namespace
}  // namespace mc::test
