#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace mc {

// A picture on screen, by its name under assets/textures, shown filled to `fillAmount`.
class Image : public Component {
  MC_COMPONENT(Image)
 public:
  std::string picture;
  float fillAmount = 1;
  Color color = Color::white();
};

}  // namespace mc
