#pragma once

#include "app/command_line.h"

namespace mc {

class Runner;

constexpr int kExitNoGraphics = 3;  // a window was needed but no display or GL 3.3 context

// Opens the desktop window for the run. Without a display a default run goes on headless (one
// line says so); an explicit --window, or a display without usable graphics, is exit 3.
int attachDesktop(Runner& runner, const RunnerOptions& options);

// Runner commands that need a rendered image: `screenshot FILE`, `resize W H`.
void registerDisplayCommands(Runner& runner);

}  // namespace mc
