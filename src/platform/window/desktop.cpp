/*
 * Opens the desktop window from plain options and returns it as a frame device, or null with the
 * error and failure kind the window code set.
 */
#include "platform/window/desktop.h"

#include "platform/window/desktop_window.h"

namespace mc {

std::unique_ptr<FrameDevice> openDesktop(const DesktopOptions& options, std::string& error,
                                         DesktopFailure& failure) {
  DesktopWindow::Options o;
  o.width = options.width;
  o.height = options.height;
  o.fullscreen = options.fullscreen;
  o.vsync = options.vsync;
  o.hidden = options.hidden;
  failure = DesktopFailure::None;
  auto window = DesktopWindow::open(o, error, failure);
  return window;
}

}  // namespace mc
