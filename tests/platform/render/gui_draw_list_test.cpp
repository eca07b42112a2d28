/*
 * Checks how GUI drawing travels from a component to the backend. During a frame GuiDrawer::onGui
 * adds commands to the render system's list, which the backend then receives through drawGui after
 * the scene's draw. RecordingBackend logs those two calls in a vector shared with the fixture, so
 * the tests can check both the commands and their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/render_system.h"
#include "support/test_world.h"

namespace mc::test {

// Draws a 50 x 50 crosshair in the screen centre and a bar along the top in its GUI pass.
class GuiDrawer : public Component {
  MC_COMPONENT(GuiDrawer)
 public:
  std::string crosshair = "crosshair";

  // On the fixture's 800 x 600 screen the texture's corner falls at 400 - 25 = 375 and 300 - 25 =
  // 275. The texture is added first, so it is command 0 and the bar command 1.
  void onGui() {
    RenderSystem& render = RenderSystem::of(world());
    const Screen& screen = render.screen();
    render.gui().drawTexture({screen.width * 0.5f - 25, screen.height * 0.5f - 25, 50, 50},
                             crosshair);
    render.gui().drawRect({0, 0, 100, 10}, Color::black());
  }
};

MC_REFLECT(GuiDrawer) {}

namespace {

// Keeps what the frame drew, in the order the backend was called.
class RecordingBackend : public NullRenderBackend {
 public:
  // Holds a reference to the caller's log, so entries stay readable after the backend has been
  // handed over.
  explicit RecordingBackend(std::vector<std::string>& order) : order_(order) {}
  RenderStats draw(const DrawList& list) override {
    order_.push_back("scene");
    return NullRenderBackend::draw(list);
  }
  void drawGui(const Screen& screen, const GuiDrawList& gui) override {
    // The entry carries the number of commands at the time of the call, so "gui:0" shows a pass
    // that ran with an empty list.
    order_.push_back("gui:" + std::to_string(gui.commands().size()));
    NullRenderBackend::drawGui(screen, gui);
  }

 private:
  std::vector<std::string>& order_;
};

class GuiDrawListTest : public WorldTest {
 protected:
  GuiDrawListTest() {
    auto recording = std::make_unique<RecordingBackend>(order);
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    backend = recording.get();
    render().setBackend(std::move(recording));
    render().setScreenSize(800, 600);
  }
  RenderSystem& render() { return RenderSystem::of(*world); }

  std::vector<std::string> order;
  // Not owned: it is valid only while the render system keeps this backend.
  RecordingBackend* backend;
};

TEST_F(GuiDrawListTest, TheGuiPassIsRecordedInCallOrderAndDrawnOverTheFrame) {
  GuiDrawer& drawer = world->createObject("Shooter").addComponent<GuiDrawer>();
  frames(2);  // starts, then a full frame with the GUI pass
  ASSERT_EQ(backend->recordedGui().size(), 2u);
  const GuiCommand& cross = backend->recordedGui()[0];
  EXPECT_EQ(cross.kind, GuiCommand::Kind::Texture);
  EXPECT_EQ(cross.texture, "crosshair");
  EXPECT_EQ(cross.rect, (GuiRect{375, 275, 50, 50})) << "top-left origin, screen pixels";
  EXPECT_EQ(backend->recordedGui()[1].kind, GuiCommand::Kind::Rect);
  EXPECT_EQ(render().lastGui().commands().size(), 2u);
  EXPECT_EQ(order.back(), "gui:2");
  EXPECT_EQ(order[order.size() - 2], "scene") << "the GUI goes over the scene of its frame";

  // Only the texture command drops out when its name is empty; the bar is still recorded, which
  // leaves one command of the two.
  drawer.crosshair.clear();
  frames(1);
  EXPECT_EQ(backend->recordedGui().size(), 1u) << "an unset texture draws nothing";
  drawer.setEnabled(false);
  frames(1);
  EXPECT_TRUE(backend->recordedGui().empty()) << "each frame starts an empty list";
  EXPECT_EQ(order.back(), "gui:0");
}

}  // namespace
}  // namespace mc::test
