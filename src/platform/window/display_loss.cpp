#include "platform/window/display_loss.h"

// Xlib's own header: kept out of every other file, since it defines None, Bool and Status.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace mc {

namespace {

DisplayLostHandler lostHandler = nullptr;

// Xlib calls this once the connection is gone and exits the process if it returns: without a
// handler that is exit 1, which a run reserves for a failed expectation.
int connectionLost(Display*) {
  if (lostHandler) lostHandler();
  std::fprintf(stderr, "lost the connection to the display\n");
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

void setDisplayLostHandler(DisplayLostHandler handler) {
  lostHandler = handler;
}

void watchX11Display() {
  XSetIOErrorHandler(connectionLost);
}

}  // namespace mc
