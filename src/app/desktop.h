#pragma once

#include <memory>

#include "app/command_line.h"
#include "platform/window/frame_device.h"

namespace mc {

class Runner;
class World;

constexpr int kExitNoGraphics = 3;   // a window was needed but no display or GL 3.3 context
constexpr int kExitDisplayLost = 4;  // the window system went away under a window run

// Opens the desktop window for the run into `device`. Without a display a default run goes on
// headless (the runner's line says why, from `options.headlessReason`); an explicit --window,
// or a display without usable graphics, is exit 3.
int openDesktopFor(RunnerOptions& options, std::unique_ptr<FrameDevice>& device);

// From now on, losing the display (the X server quit) saves the progress of `world` (none when
// null) and ends the process with exit 4 and one line that says so.
void watchDisplayLoss(World* world);

// Runner commands that need a rendered image: `screenshot FILE`, `resize W H`.
void registerDisplayCommands(Runner& runner);

}  // namespace mc
