/*
 * Connects the runner to a real display: it opens the window device, decides whether a failure
 * means a headless run or an exit code, and adds the script commands that need rendering. Once a
 * device is open, losing the display ends the process through a handler that first flushes the
 * preferences of the watched world.
 */
#include "app/desktop.h"

#include <cstdio>
#include <cstdlib>

#include "app/runner.h"
#include "platform/core/preference_store.h"
#include "platform/core/world.h"
#include "platform/render/render_system.h"
#include "platform/window/desktop.h"
#include "platform/window/display_loss.h"

namespace mc {

namespace {

// Not owned. The handler dereferences it, so it has to be set to null or to another world before
// this one is destroyed.
World* watchedWorld = nullptr;

[[noreturn]] void displayLost() {
  // Progress is written at every frame end; this catches the frame the display went in.
  if (watchedWorld) watchedWorld->prefs().flush();
  std::fprintf(stderr,
               "mechcity: lost the display (the window system closed the connection); the game "
               "stops here, its progress up to now is saved\n");
  // Ends the process without running destructors or exit handlers, so whatever must be kept has to
  // be written before this line.
  std::_Exit(kExitDisplayLost);
}

}  // namespace

int openDesktopFor(RunnerOptions& options, std::unique_ptr<FrameDevice>& device) {
  std::string error;
  DesktopFailure failure = DesktopFailure::None;
  device = openDesktop(DesktopOptions{}, error, failure);
  if (device) {
    setDisplayLostHandler(displayLost);
    return kExitOk;
  }
  // Success is returned here with a null device, so the caller has to test the device, not just
  // the code. An explicit --window rules this fallback out and ends in the error below.
  if (failure == DesktopFailure::NoDisplay && !options.window) {
    options.headlessReason = error;
    return kExitOk;
  }
  std::fprintf(stderr, "mechcity: %s\n", error.c_str());
  if (failure == DesktopFailure::NoDisplay)
    std::fprintf(stderr,
                 "mechcity: without --window the run goes on headless (--headless never opens a "
                 "window); for a window without a display, run under a virtual one: xvfb-run -a "
                 "scripts/play --window ...\n");
  return kExitNoGraphics;
}

void watchDisplayLoss(World* world) {
  watchedWorld = world;
}

void registerDisplayCommands(Runner& runner) {
  // The runner is captured by reference and must outlive its commands; its world is looked up when
  // a command runs, not at registration.
  runner.addCommand("screenshot", [&runner](const ScriptCommand& c) {
    if (c.words.size() != 2) return runner.bad(c, "expected: screenshot FILE");
    std::string error;
    if (!RenderSystem::of(runner.world()).screenshot().writePng(c.words[1], error))
      return runner.fail(c, error);
    return kExitOk;
  });
  runner.addCommand("resize", [&runner](const ScriptCommand& c) {
    int w = 0, h = 0;
    // The word count is tested first, because the reads after it index words 1 and 2.
    if (c.words.size() != 3 || std::sscanf(c.words[1].c_str(), "%d", &w) != 1 ||
        std::sscanf(c.words[2].c_str(), "%d", &h) != 1 || w < 1 || h < 1 || w > 8192 || h > 8192)
      return runner.bad(c, "expected: resize WIDTH HEIGHT (1 to 8192 pixels)");
    RenderSystem::of(runner.world()).setScreenSize(w, h);
    return kExitOk;
  });
}

}  // namespace mc
