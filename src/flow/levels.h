#pragma once

#include <string>
#include <vector>

#include "flow/level.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Label;
class LoadContext;
class Timer;

// Arms the mission counters and the countdown from the level table entry at "selected level"
// when the gameplay scene is created, and decides success or failure every frame.
class Levels : public Component {
  MC_COMPONENT(Levels)
 public:
  Ref<Timer> m_Timer;
  Ref<Object> TimerObj;
  Ref<Object> TrafficCarKillsObj;
  Ref<Object> RobotKillsObj;
  Ref<Object> PoliceKillsObj;
  std::vector<mc::Level> Level;

 private:
  bool IsTimed = false;

 public:
  Ref<Label> Statment;
  // The success panel's Next button; hidden when no playable entry follows this one.
  Ref<Object> NextButton;

  void awake();
  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  bool isTimed() const { return IsTimed; }
  // The objective text of an entry: one line per target, each ending in a line break.
  static std::string statement(const mc::Level& entry);
  // The table index that "selected level" plays: stored values outside the table play the
  // nearest entry.
  static int entryIndex(int selected, int count);

 private:
  const mc::Level& selectedEntry();
};

}  // namespace mc
