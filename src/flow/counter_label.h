#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Label;
class LoadContext;

// Shows a process-wide count of kills still to make on the label of its own object, as
// "CAPTION: COUNT". The counters of the level table derive from it.
class CounterLabel : public Component {
 public:
  void awake();
  void onValidate(LoadContext& ctx, const std::string& path) const;

 protected:
  CounterLabel(int32_t& count, const char* caption) : count_(count), caption_(caption) {}
  // The label is written before the clamp, so a surplus kill can show once as a negative count.
  void refresh();

 private:
  int32_t& count_;
  const char* caption_;
  Ref<Label> label_;
};

}  // namespace mc
