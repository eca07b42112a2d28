/*
 * Drives on-screen buttons and sticks with queued pointer events and reads them back as named
 * buttons and axes. Input takes effect when a frame runs, so the tests queue or set something, run
 * a frame and then read. The fixture starts with empty bindings, which leaves the controls as the
 * sole source of each name until a test sets keys of its own. The tests at the end do without the
 * fixture: they parse binding files, compare the error texts and start a world on a bad file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_input.h"
#include "platform/input/touch_joystick.h"
#include "platform/ui/pointer_events.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

// A screen of on-screen controls: two "Jump" buttons (robot and dragon sets), a "Fire" button
// and a stick on the usual axes.
class TouchInputTest : public WorldTest {
 protected:
  TouchInputTest() {
    jump = &button("JumpButton", "Jump");
    fire = &button("FireButton", "Fire");
    stick = &world->createObject("Stick").addComponent<TouchJoystick>();
    kit().setBindings({});  // the repository's bindings are tested on their own
  }

  TouchInput& kit() { return TouchInput::of(*world); }
  TouchButton& button(const std::string& object, const std::string& name) {
    TouchButton& b = world->createObject(object).addComponent<TouchButton>();
    b.buttonName = name;
    return b;
  }
  // Events are addressed to the control's object, so buttons and sticks can share this helper. It
  // only queues: a frame has to run before state() shows a difference.
  void pointer(Component& control, PointerEvents::Kind kind) {
    PointerEvents::of(*world).queue(control.object(), kind);
  }
  // held, pressed this frame, released this frame
  std::tuple<bool, bool, bool> state(const std::string& name) {
    return {kit().getButton(name), kit().getButtonDown(name), kit().getButtonUp(name)};
  }
  using S = std::tuple<bool, bool, bool>;

  TouchButton* jump;
  TouchButton* fire;
  TouchJoystick* stick;
};

TEST_F(TouchInputTest, ButtonIsPressedInTheFrameOfThePointerDownAndHeldUntilUp) {
  pointer(*jump, PointerEvents::Kind::Down);
  EXPECT_EQ(state("Jump"), S(false, false, false)) << "pointer events wait for the frame";
  frames(1);
  EXPECT_EQ(state("Jump"), S(true, true, false));
  // The press edge lasts one frame while the hold goes on, so after three more frames only the
  // first of the three flags is still set.
  frames(3);
  EXPECT_EQ(state("Jump"), S(true, false, false));
  EXPECT_EQ(state("Fire"), S(false, false, false));
  pointer(*jump, PointerEvents::Kind::Up);
  frames(1);
  EXPECT_EQ(state("Jump"), S(false, false, true));
  frames(1);
  EXPECT_EQ(state("Jump"), S(false, false, false));
  EXPECT_EQ(state("NoSuchButton"), S(false, false, false));
}

TEST_F(TouchInputTest, TapWithinOneFrameIsHeldForExactlyOneFrame) {
  // No other event is queued before the second frame, so the release seen there comes from this
  // same click. Putting it off by a frame lets code that polls once per frame see the tap.
  PointerEvents::of(*world).queueClick(jump->object());
  frames(1);
  EXPECT_EQ(state("Jump"), S(true, true, false));
  frames(1);
  EXPECT_EQ(state("Jump"), S(false, false, true));
}

TEST_F(TouchInputTest, ButtonIsHeldWhileAnyControlOfItsNameHoldsIt) {
  TouchButton& dragonJump = button("DragonJump", "Jump");
  pointer(*jump, PointerEvents::Kind::Down);
  frames(1);
  // The second button goes down in the same frame in which the first goes up. The name is held
  // throughout, so neither a new press nor a release is reported, and the release comes only when
  // the last holder lets go.
  pointer(dragonJump, PointerEvents::Kind::Down);
  pointer(*jump, PointerEvents::Kind::Up);
  frames(1);
  EXPECT_EQ(state("Jump"), S(true, false, false));
  pointer(dragonJump, PointerEvents::Kind::Up);
  frames(1);
  EXPECT_EQ(state("Jump"), S(false, false, true));
}

TEST_F(TouchInputTest, DisabledOrInactiveControlsAnswerNothingAndReleaseWhatTheyHeld) {
  // Two ways to switch a control off, each with the step that undoes it. The fixture's controls
  // are reused, so the second case also relies on the first one leaving them at rest.
  struct Case {
    const char* how;
    std::function<void(Component&)> off, on;
  };
  const Case cases[] = {
      {"disabled", [](Component& c) { c.setEnabled(false); },
       [](Component& c) { c.setEnabled(true); }},
      {"inactive", [](Component& c) { c.object().setActive(false); },
       [](Component& c) { c.object().setActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    pointer(*jump, PointerEvents::Kind::Down);
    pointer(*stick, PointerEvents::Kind::Down);
    frames(1);
    // 50 units of drag give 0.5 on the vertical axis, which means a range of 100 by default. The
    // drag comes a frame after the pointer down because a stick that is not held ignores it.
    stick->drag({100, 50});
    frames(1);
    ASSERT_EQ(state("Jump"), S(true, false, false));
    ASSERT_FLOAT_EQ(kit().getAxis("Vertical"), 0.5f);

    // Both controls are switched off while held and no pointer up is sent, so the release and the
    // centring below must come from the switching off itself.
    c.off(*jump);
    c.off(*stick);
    EXPECT_TRUE(kit().getButton("Jump")) << "answers hold for the rest of the frame";
    frames(1);
    EXPECT_EQ(state("Jump"), S(false, false, true)) << "the held button is released";
    EXPECT_EQ(kit().getAxis("Horizontal"), 0);
    EXPECT_EQ(kit().getAxis("Vertical"), 0);
    // The lookups pass over controls that are off, so a caller has to expect null even for a name
    // whose control still exists.
    EXPECT_EQ(kit().findButton("Jump"), nullptr);
    EXPECT_EQ(kit().findJoystick("Vertical"), nullptr);

    // This press reaches a control that is off. It is dropped and not kept for later, as the check
    // after switching back on shows.
    pointer(*jump, PointerEvents::Kind::Down);
    frames(1);
    EXPECT_EQ(state("Jump"), S(false, false, false)) << "a switched-off control takes no press";

    c.on(*jump);
    c.on(*stick);
    frames(1);
    EXPECT_EQ(state("Jump"), S(false, false, false)) << "switching on does not press";
    EXPECT_EQ(kit().getAxis("Horizontal"), 0) << "the stick came back centred";
  }
}

TEST_F(TouchInputTest, DestroyedControlReleasesItsButton) {
  pointer(*fire, PointerEvents::Kind::Down);
  frames(1);
  // The first frame after this call still finds the button held, since the object lives until that
  // frame ends. The second frame finds it gone and reports the release.
  world->destroy(fire->object());
  frames(1);
  EXPECT_TRUE(kit().getButton("Fire")) << "destruction takes effect at the end of the frame";
  frames(1);
  EXPECT_EQ(state("Fire"), S(false, false, true));
}

TEST_F(TouchInputTest, StickAxesFollowTheDragOverItsRange) {
  stick->drag({80, 0});
  frames(1);
  EXPECT_EQ(kit().getAxis("Horizontal"), 0) << "no pointer down: the drag is ignored";

  pointer(*stick, PointerEvents::Kind::Down);
  frames(1);
  // With a range of 100 this is 0.5 across and -2.5 down, and the second value is clamped to -1.
  stick->drag({50, -250});
  EXPECT_EQ(kit().getAxis("Horizontal"), 0) << "read at the next sample";
  frames(1);
  EXPECT_FLOAT_EQ(kit().getAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(kit().getAxis("Vertical"), -1);

  // A second stick on the same horizontal axis adds to it, clamped to -1..1.
  TouchJoystick& other = world->createObject("Other").addComponent<TouchJoystick>();
  // Renaming one axis leaves the two sticks sharing only "Horizontal", so the sum can be checked
  // there while "Vertical" stays with the first stick.
  other.verticalAxisName = "Look";
  // Sets the value without any pointer on the stick. The sum is 0.5 + 0.75 = 1.25, clamped to 1,
  // and 0.75 remains once the first stick is released.
  other.setAxisValue("Horizontal", 0.75f);
  EXPECT_FALSE(other.setAxisValue("Vertical", 1)) << "not one of its axes";
  frames(1);
  EXPECT_FLOAT_EQ(kit().getAxis("Horizontal"), 1);
  EXPECT_EQ(kit().getAxis("Look"), 0);

  pointer(*stick, PointerEvents::Kind::Up);
  frames(1);
  EXPECT_FLOAT_EQ(kit().getAxis("Horizontal"), 0.75f) << "letting go centres the first stick";
  EXPECT_EQ(kit().getAxis("Vertical"), 0);

  // Dividing a drag of 10 by this range would give infinity, which a clamp would turn into full
  // deflection. The axis has to stay at 0 instead.
  stick->range = 0;
  pointer(*stick, PointerEvents::Kind::Down);
  frames(1);
  stick->drag({10, 10});
  frames(1);
  EXPECT_EQ(kit().getAxis("Vertical"), 0) << "a stick without range cannot be deflected";
}

TEST_F(TouchInputTest, BindingsFeedOnlyNamesWithAnActiveEnabledControl) {
  TouchBindings b;
  b.buttons["Jump"].keys = {Key::Space};
  b.buttons["Fire"].mouseButtons = {0};
  b.buttons["Hidden"].keys = {Key::H};  // no control has this name
  // The first list holds the keys that push the axis towards -1 and the second those towards 1, so
  // holding D alone reads 1.
  b.axes["Horizontal"] = {{Key::A}, {Key::D}};
  kit().setBindings(b);
  Input& input = Input::of(*world);

  // These keys and the mouse button stay down to the end of the test. Later changes in the answers
  // therefore come from switching controls or bindings, not from the input.
  input.setKey(Key::Space, true);
  input.setKey(Key::H, true);
  input.setMouseButton(0, true);
  input.setKey(Key::D, true);
  frames(1);
  EXPECT_EQ(state("Jump"), S(true, true, false));
  EXPECT_EQ(state("Fire"), S(true, true, false));
  EXPECT_EQ(state("Hidden"), S(false, false, false));
  EXPECT_EQ(kit().getAxis("Horizontal"), 1);

  // Space is still down, yet "Jump" is released: a binding feeds a name only as long as a control
  // of that name is on.
  jump->setEnabled(false);
  stick->object().setActive(false);
  frames(1);
  EXPECT_EQ(state("Jump"), S(false, false, true)) << "its control is off, so is the binding";
  EXPECT_EQ(kit().getAxis("Horizontal"), 0);

  stick->object().setActive(true);
  pointer(*stick, PointerEvents::Kind::Down);
  frames(1);
  // The stick gives -50 / 100 = -0.5 and the held D key gives 1, which add up to 0.5. Without the
  // bindings only the stick's -0.5 is left.
  stick->drag({-50, 0});
  frames(1);
  EXPECT_FLOAT_EQ(kit().getAxis("Horizontal"), 0.5f) << "stick and keys add up";

  kit().setBindingsEnabled(false);
  frames(1);
  EXPECT_FLOAT_EQ(kit().getAxis("Horizontal"), -0.5f);
  EXPECT_FALSE(kit().getButton("Fire"));
}

TEST(TouchBindingsFile, TheRepositoryBindingsLoadAndAnswerTheGamesNames) {
  std::string error;
  auto b = TouchBindings::load(MECHCITY_ASSETS_DIR "/input/touch_bindings.json", error);
  // An assertion, because the checks below dereference the result. The message carries the
  // loader's reason.
  ASSERT_TRUE(b) << error;
  for (const char* axis : {"Horizontal", "Vertical"}) EXPECT_TRUE(b->axes.count(axis)) << axis;
  for (const char* button : {"Jump", "kick", "GroundPunch", "Crouch", "Sprint", "Fire", "Up",
                             "Down", "Accelerate", "Brake", "SteerLeft", "SteerRight"})
    EXPECT_TRUE(b->buttons.count(button)) << button;
  // operator[] would add an empty entry for a missing name, so the names are counted before this
  // line looks into them.
  EXPECT_EQ(b->buttons["Fire"].mouseButtons, std::vector<int>{1});
  EXPECT_EQ(b->buttons["Fire"].keys, std::vector<Key>{Key::LeftControl});
  EXPECT_EQ(b->controllerButton(PadButton::B), "kick");
  EXPECT_EQ(b->controllerButton(PadButton::RightTrigger), "Fire");
  EXPECT_EQ(b->controllerButton(PadButton::DpadUp), "Accelerate") << "the vehicles' pedals";
  EXPECT_EQ(b->controllerButton(PadButton::LeftTrigger), "");
  // Vectors compare in order, so moving an entry in the file's list fails here just as removing
  // one does.
  EXPECT_EQ(b->rebindable, (std::vector<std::string>{"Jump", "kick", "GroundPunch", "Crouch",
                                                     "Sprint", "Fire", "Up", "Down"}));
}

TEST(TouchBindingsFile, ControllerButtonsAndTheRebindableListAreData) {
  std::string error;
  // "Zap" and "Hop" are made-up names, which shows that the parser takes names from the data and
  // not from a fixed list. A single key may be given as a plain string.
  auto b = TouchBindings::parse(nlohmann::json::parse(R"({
      "buttons": {"Zap": "Z", "Hop": "H"},
      "controller": {"DpadLeft": "Zap", "LeftTrigger": "Hop"},
      "rebindable": ["Hop", "Zap"]})"),
                                "f.json", error);
  ASSERT_TRUE(b) << error;
  EXPECT_EQ(b->controller, (std::map<PadButton, std::string>{{PadButton::DpadLeft, "Zap"},
                                                             {PadButton::LeftTrigger, "Hop"}}));
  EXPECT_EQ(b->rebindable, (std::vector<std::string>{"Hop", "Zap"})) << "in the file's order";
}

TEST(TouchBindingsFile, BadDataIsRejectedWithWhereAndWhat) {
  // Each text is well-formed JSON, since nlohmann's parser would throw on anything else before the
  // bindings code saw it. A message gives the file name, the path to the bad value, what was
  // expected and, in many cases, what was found. List entries count from 0, so the 3 in ["Space",
  // 3] is reported at buttons.Jump[1].
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"([])", "f.json: (root): expected an object, found []"},
      {R"({"buttons": {"Jump": "Spaec"}})",
       "f.json: buttons.Jump: expected a key name or Mouse0..Mouse2, found \"Spaec\""},
      {R"({"buttons": {"Jump": ["Space", 3]}})",
       "f.json: buttons.Jump[1]: expected a key name, found 3"},
      {R"({"axes": {"Horizontal": {"left": "A"}}})",
       "f.json: axes.Horizontal.left: expected \"negative\" or \"positive\""},
      {R"({"axes": {"Horizontal": {"negative": "Mouse0"}}})",
       "f.json: axes.Horizontal.negative: expected a key name, found \"Mouse0\""},
      {R"({"axis": {}})",
       "f.json: axis: expected \"axes\", \"buttons\", \"controller\" or \"rebindable\""},
      {R"({"controller": {"Start": "Jump"}})",
       "f.json: controller.Start: expected a controller button (A, B, X, Y, LeftShoulder, "
       "RightShoulder, LeftStick, RightStick, DpadUp, DpadDown, DpadLeft, DpadRight, "
       "LeftTrigger, RightTrigger)"},
      {R"({"controller": {"A": ""}})", "f.json: controller.A: expected a button name, found \"\""},
      {R"({"controller": ["A"]})", "f.json: controller: expected an object, found [\"A\"]"},
      {R"({"rebindable": "Jump"})",
       "f.json: rebindable: expected an array of button names, found \"Jump\""},
      {R"({"buttons": {"Jump": "Space"}, "rebindable": ["Jump", "Fire"]})",
       "f.json: rebindable[1]: expected a name of \"buttons\", found \"Fire\""},
  };
  for (const auto& c : cases) {
    std::string error;
    // A rejected file gives an empty result and fills in the error. The name "f.json" is only a
    // label for the message, as the text is passed in already parsed.
    EXPECT_FALSE(TouchBindings::parse(nlohmann::json::parse(c.text), "f.json", error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(TouchBindingsFile, TheKitLogsABadFileAndRunsWithoutBindings) {
  // The process id keeps test runs that go on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("mechcity-touch-bindings-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "input");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the world below can look for the file.
  std::ofstream(dir / "input" / "touch_bindings.json") << R"({"buttons": {"Jump": 5}})";
  WorldSettings settings;
  settings.assetsDir = dir.string();
  World world(settings);
  TouchInput& kit = TouchInput::of(world);
  EXPECT_TRUE(kit.bindings().buttons.empty());
  ASSERT_EQ(world.log().lines().size(), 1u);
  EXPECT_EQ(world.log().lines()[0].level, LogLevel::Error);
  // Searching instead of comparing the whole line leaves room for text in front of the file name,
  // such as the directory, which differs from run to run.
  EXPECT_NE(world.log().lines()[0].text.find("touch_bindings.json: buttons.Jump: expected a key"),
            std::string::npos)
      << world.log().lines()[0].text;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mc::test
