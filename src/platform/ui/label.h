#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace mc {

// A text label on screen.
class Label : public Component {
  MC_COMPONENT(Label)
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 24;

  void setText(std::string value) { text = std::move(value); }
};

}  // namespace mc
