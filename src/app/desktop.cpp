#include "app/desktop.h"

#include <cstdio>

#include "app/runner.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/window/desktop.h"

namespace mc {

int openDesktopFor(RunnerOptions& options, std::unique_ptr<FrameDevice>& device) {
  std::string error;
  DesktopFailure failure = DesktopFailure::None;
  device = openDesktop(DesktopOptions{}, error, failure);
  if (device) return kExitOk;
  if (failure == DesktopFailure::NoDisplay && !options.window) {
    options.headlessReason = error;
    return kExitOk;
  }
  std::fprintf(stderr, "mechcity: %s\n", error.c_str());
  return kExitNoGraphics;
}

void registerDisplayCommands(Runner& runner) {
  runner.addCommand("screenshot", [&runner](const ScriptCommand& c) {
    if (c.words.size() != 2) return runner.bad(c, "expected: screenshot FILE");
    std::string error;
    if (!RenderSystem::of(runner.world()).screenshot().writePng(c.words[1], error))
      return runner.fail(c, error);
    return kExitOk;
  });
  runner.addCommand("resize", [&runner](const ScriptCommand& c) {
    int w = 0, h = 0;
    if (c.words.size() != 3 || std::sscanf(c.words[1].c_str(), "%d", &w) != 1 ||
        std::sscanf(c.words[2].c_str(), "%d", &h) != 1 || w < 1 || h < 1 || w > 8192 || h > 8192)
      return runner.bad(c, "expected: resize WIDTH HEIGHT (1 to 8192 pixels)");
    RenderSystem::of(runner.world()).setScreenSize(w, h);
    return kExitOk;
  });
}

}  // namespace mc
