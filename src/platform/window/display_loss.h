#pragma once

namespace mc {

// What a window run does when its window system goes away under it (the X server quit or its
// connection broke). Nothing of the window can be used again, so the handler must not return;
// it is called outside any frame, from the window system's event or drawing calls.
using DisplayLostHandler = void (*)();
void setDisplayLostHandler(DisplayLostHandler handler);

// Installs the watch on the X connection of the window just opened (SDL's "x11" driver).
void watchX11Display();

}  // namespace mc
