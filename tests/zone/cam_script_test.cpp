/*
 * Runs world frames to check three parts that work with the main camera: a screenshot writer that
 * is asked for a shot by setting its filename, a goal that closes on a target, and a board that
 * faces as the camera does. The screenshot tests judge by the files left in a temporary directory,
 * which the fixture creates and removes.
 */
#include "zone/cam_script.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/bitmap.h"
#include "platform/render/render_system.h"
#include "zone/billboard2.h"
#include "zone/cam_goal.h"
#include "zone/zone_scene.h"

namespace mc::test {
namespace {

namespace fs = std::filesystem;

// The directory name carries the process id, so test processes running side by side do not count
// each other's files. It is emptied first in case an earlier run with the same id left something
// behind.
class CameraParts : public ZoneScene {
 protected:
  CameraParts() : dir(fs::temp_directory_path() / ("zone_shots_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    Object& o = world->createObject("Main Camera");
    o.setTag("MainCamera");
    o.addComponent<Camera>();
    shooter = &o.addComponent<zone::CamScript>();
    RenderSystem::of(*world).setScreenSize(320, 200);
    // Opaque blue tells the rendered background apart from the transparent black of the unused
    // part of a shot.
    RenderSystem::of(*world).clearColor = Color(0, 0, 1, 1);
  }
  ~CameraParts() override { fs::remove_all(dir); }
  std::string file(const std::string& name) const { return (dir / name).string(); }
  size_t filesWritten() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
  }

  fs::path dir;
  zone::CamScript* shooter;
};

TEST_F(CameraParts, EachRequestWritesOneSquarePngOfTheRenderedImage) {
  shooter->filename = file("one.png");
  frames(1);
  EXPECT_EQ(shooter->filename, "") << "one capture per request";
  frames(3);
  EXPECT_EQ(filesWritten(), 1u);
  std::string error;
  const auto shot = Bitmap::readPng(file("one.png"), error);
  ASSERT_TRUE(shot) << error;
  EXPECT_EQ(shot->width, 2048);
  EXPECT_EQ(shot->height, 2048);
  EXPECT_EQ(shot->pixel(0, 2047), Bitmap::pack(Color(0, 0, 1, 1))) << "the lower-left corner";
  EXPECT_EQ(shot->pixel(400, 0), 0u) << "beyond the render target: transparent black";

  shooter->filename = file("a.png");
  frames(1);
  shooter->filename = file("b.png");
  frames(1);
  // One file from the first request plus one for each of the two requests made on consecutive
  // frames.
  EXPECT_EQ(filesWritten(), 3u);
  EXPECT_TRUE(fs::exists(file("b.png")));
}

TEST_F(CameraParts, AnUnwritablePathIsOneLogLine) {
  shooter->filename = file("missing/dir/shot.png");
  frames(3);
  int lines = 0;
  // rfind from position 0 matches only at the start of the line, and the comparison adds 1 for
  // each match. Three frames with one line show that a failed request is dropped, not retried.
  for (const LogLine& line : world->log().lines())
    lines += line.text.rfind("CamScript: screenshot not written: " + file("missing/dir/shot.png"),
                             0) == 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(shooter->filename, "");
  EXPECT_EQ(filesWritten(), 0u);
}

TEST_F(CameraParts, GoalsCloseOnTheirTargetInRealTimeAndLookAlongTheCamera) {
  Object& cam = *world->find("Main Camera");
  cam.transform().setRotation(Quaternion::euler(40, 90, 0));
  Object& target = world->createObject("Target");
  target.transform().setPosition({12, 0, 0});
  auto& goal = world->createObject("Goal").addComponent<zone::CamGoal>();
  goal.target = target;
  auto& board = world->createObject("Board").addComponent<zone::Billboard2>();
  // With game time stopped, only a goal that moves by real time can pass the check below.
  world->setTimeScale(0);
  for (double fps : {60.0, 60.0}) world->frame(1 / fps);
  // The gap starts at 12 and shrinks to 11/12 of itself each frame: x is 1 after the first and
  // about 1.917 after the second.
  EXPECT_NEAR(goal.transform().position().x, 12 * (1 - std::pow(11.0 / 12, 2)), 1e-4)
      << "1/12 of the gap a frame at 60 fps, paused as well";
  EXPECT_NEAR(dot(goal.transform().forward(), Vector3::right()), 1, 1e-5)
      << "the camera's heading, level";
  EXPECT_NEAR(dot(board.transform().forward(), cam.transform().forward()), 1, 1e-5);
  // Looking straight down leaves no level part of the view direction to turn towards.
  cam.transform().setRotation(Quaternion::euler(90, 0, 0));  // straight down
  const Quaternion kept = goal.transform().rotation();
  world->frame(1 / 60.0);
  EXPECT_EQ(goal.transform().rotation(), kept) << "no horizontal direction: it keeps its turn";
}

}  // namespace
}  // namespace mc::test
