#pragma once

#include <string>

#include "platform/core/component.h"

namespace mc::zone {

// The screenshot camera: writing a path into `filename` asks for one capture. After the frame
// is rendered, the 2048 x 2048 block at the lower-left corner of the render target (pixels
// beyond it read as transparent black) is written there as a PNG, through a temporary file
// renamed over the old one, and `filename` is emptied. A file that cannot be written is one log
// line.
class CamScript : public Component {
  MC_COMPONENT(CamScript)
 public:
  static constexpr int kSide = 2048;
  std::string filename;

  void onAfterRender();
};

}  // namespace mc::zone
