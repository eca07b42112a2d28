#pragma once

#include <memory>
#include <string>

#include "platform/window/frame_device.h"

namespace mc {

struct DesktopOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;
};

enum class DesktopFailure { None, NoDisplay, NoGraphics };

// The desktop window as a frame device, without naming the window library to callers. Null
// with the reason and the kind of failure when it cannot open.
std::unique_ptr<FrameDevice> openDesktop(const DesktopOptions& options, std::string& error,
                                         DesktopFailure& failure);

}  // namespace mc
