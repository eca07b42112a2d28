#pragma once

#include <string>

#include "platform/core/ref.h"

namespace mc {

class Label;
class Object;
class World;

// A line of text in a bar across the top of the screen, over every other canvas: what a player
// must know now and no screen of the game says (the run's progress is not being saved). Made on
// first need, made again when a scene change took it, and hidden when the text is empty.
class NoticeBar {
 public:
  void show(World& world, const std::string& text);
  // The bar's object while it is up, else null.
  Object* object() const;

 private:
  Ref<Object> bar_;
  Ref<Label> label_;
};

}  // namespace mc
