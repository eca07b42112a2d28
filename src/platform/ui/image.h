#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace mc {

// A picture on screen, by its name under assets/textures, shown filled to `fillAmount`. With
// `preserveAspect` (the default) the picture keeps its own shape, as large as fits its rect and
// centred in it; without, it stretches over the rect (full-screen backdrops).
class Image : public Component {
  MC_COMPONENT(Image)
 public:
  std::string picture;
  float fillAmount = 1;
  Color color = Color::white();
  bool preserveAspect = true;
};

}  // namespace mc
