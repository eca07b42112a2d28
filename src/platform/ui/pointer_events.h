#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world_system.h"

namespace mc {

class Object;
class World;

// UI pointer events, queued by a device (window, runner) and delivered in frame step 2 to the
// components of the pointed object that take them.
class PointerEvents : public WorldSystem {
 public:
  enum class Kind { Down, Up, Click };

  explicit PointerEvents(World& world) : world_(world) {}
  static PointerEvents& of(World& world);
  int priority() const override { return -90; }  // right after the input sample
  void sampleInput() override;

  void queue(Object& target, Kind kind);
  // Down, up and click, as a tap on the object.
  void queueClick(Object& target);

 private:
  struct Event {
    Ref<Object> target;
    Kind kind;
  };
  World& world_;
  std::vector<Event> queue_;
};

}  // namespace mc
