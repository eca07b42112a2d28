#pragma once

#include <memory>

#include "app/command_line.h"
#include "platform/window/frame_device.h"

namespace mc {

class Runner;

constexpr int kExitNoGraphics = 3;  // a window was needed but no display or GL 3.3 context

// Opens the desktop window for the run into `device`. Without a display a default run goes on
// headless (the runner's line says why, from `options.headlessReason`); an explicit --window,
// or a display without usable graphics, is exit 3.
int openDesktopFor(RunnerOptions& options, std::unique_ptr<FrameDevice>& device);

// Runner commands that need a rendered image: `screenshot FILE`, `resize W H`.
void registerDisplayCommands(Runner& runner);

}  // namespace mc
