#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/runner.h"
#include "platform/core/reflect.h"
#include "platform/input/input.h"
#include "platform/input/touch_input.h"

namespace mc::test {

// What the game would read from the kit and the devices, kept in fields for `expect`.
class TouchProbe : public Component {
  MC_COMPONENT(TouchProbe)
 public:
  bool jumpHeld = false;
  int jumpDowns = 0;
  int jumpUps = 0;
  float horizontal = 0;
  float vertical = 0;
  float inputHorizontal = 0;
  float mouseX = 0;
  int mouseDowns = 0;

  void update() {
    TouchInput& kit = TouchInput::of(world());
    Input& input = Input::of(world());
    jumpHeld = kit.getButton("Jump");
    jumpDowns += kit.getButtonDown("Jump");
    jumpUps += kit.getButtonUp("Jump");
    horizontal = kit.getAxis("Horizontal");
    vertical = kit.getAxis("Vertical");
    inputHorizontal = input.getAxis("Horizontal");
    mouseX = input.getAxis("Mouse X");
    mouseDowns += input.getMouseButtonDown(0);
  }
};

MC_REFLECT(TouchProbe) {
  t.field("jumpHeld", &TouchProbe::jumpHeld)
      .field("jumpDowns", &TouchProbe::jumpDowns)
      .field("jumpUps", &TouchProbe::jumpUps)
      .field("horizontal", &TouchProbe::horizontal)
      .field("vertical", &TouchProbe::vertical)
      .field("inputHorizontal", &TouchProbe::inputHorizontal)
      .field("mouseX", &TouchProbe::mouseX)
      .field("mouseDowns", &TouchProbe::mouseDowns);
}

namespace {

// Runs a script against the Touch scene: a Jump button, a stick, a disabled "kick" button and
// an inactive "Fire" button whose object is also named Jump.
int runScript(const std::string& name, const std::string& text) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("mechcity-runner-touch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string script = (dir / (name + ".script")).string();
  std::ofstream(script) << text;
  RunnerOptions options;
  options.headless = true;
  options.script = script;
  // Not from __FILE__: a compiler cache may hand the compiler a relative source path.
  options.assetsDir = MECHCITY_TEST_DATA "/../platform/input/data/assets";
  const int code = Runner(options).run();
  std::filesystem::remove(script);
  return code;
}

TEST(RunnerTouchCommands, DriveTheKitAndTheDevices) {
  const char* script = R"(frames 1
tap Jump
frames 1
expect TouchProbe.jumpDowns == 1
expect TouchProbe.jumpHeld == true
frames 1
expect TouchProbe.jumpHeld == false
expect TouchProbe.jumpUps == 1
press Jump
frames 3
expect TouchProbe.jumpDowns == 2
expect TouchProbe.jumpHeld == true
release Jump
frames 1
expect TouchProbe.jumpHeld == false
pointer-down Controls/Jump
frames 1
expect TouchProbe.jumpHeld == true
pointer-up Controls/Jump
hold-key Space
frames 1
expect TouchProbe.jumpHeld == true
release-key Space
frames 1
expect TouchProbe.jumpHeld == false
axis Vertical 0.5
axis Horizontal -2
frames 2
expect TouchProbe.vertical == 0.5
expect TouchProbe.horizontal == -1
expect TouchProbe.inputHorizontal == 0
pointer-up Controls/Stick
frames 1
expect TouchProbe.vertical == 0
set TouchJoystick.horizontalAxisName Steer
axis Horizontal 0.25
frames 2
expect TouchProbe.inputHorizontal == 0.25
expect TouchProbe.horizontal == 0
mouse-button 0 down
mouse-axis "Mouse X" 4
frames 1
expect TouchProbe.mouseDowns == 1
expect TouchProbe.mouseX == 4
mouse-button 0 up
frames 1
expect TouchProbe.mouseX == 0
axis "Mouse X" 2
frames 1
expect TouchProbe.mouseX == 2
)";
  EXPECT_EQ(runScript("drive", script), kExitOk);
}

TEST(RunnerTouchCommands, MissingControlsFailAndBadWordsAreBadInput) {
  const struct {
    const char* command;
    int exit;
  } cases[] = {
      {"press kick", kExitFailed},  // its control is disabled
      {"tap Fire", kExitFailed},    // its control is inactive
      {"release Nothing", kExitFailed},
      {"axis Look 1", kExitFailed},  // no stick has it, and no device axis either
      {"pointer-down Controls/Nope", kExitFailed},
      {"pointer-down Jump", kExitFailed},       // two objects are named Jump
      {"pointer-up Dragon/Jump", kExitFailed},  // inactive
      {"press", kExitBadInput},
      {"axis Vertical fast", kExitBadInput},
      {"mouse-button 3 down", kExitBadInput},
      {"mouse-button 0 pressed", kExitBadInput},
      {"mouse-axis Horizontal 1", kExitBadInput},
  };
  for (const auto& c : cases)
    EXPECT_EQ(runScript("fail", std::string("frames 1\n") + c.command + "\n"), c.exit) << c.command;
}

}  // namespace
}  // namespace mc::test
