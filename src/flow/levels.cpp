/*
 * Turns the stored level selection into mission state and then watches for the end of the mission.
 * awake() writes the chosen entry's targets into the static counters of ScoreScript, RobotDestroy
 * and PoliceDestroy and its time into the Timer. update() reads the same values back, does nothing
 * while time remains, and then opens the success dialog itself or asks GameManager for a delayed
 * failure.
 */
#include "flow/levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "flow/police_destroy.h"
#include "flow/robot_destroy.h"
#include "flow/score_script.h"
#include "flow/timer.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/set_shown.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"
#include "progress/progress_keys.h"

namespace mc {

MC_REFLECT(Levels) {
  t.field("m_Timer", &Levels::m_Timer)
      .field("TimerObj", &Levels::TimerObj)
      .field("TrafficCarKillsObj", &Levels::TrafficCarKillsObj)
      .field("RobotKillsObj", &Levels::RobotKillsObj)
      .field("PoliceKillsObj", &Levels::PoliceKillsObj)
      .field("Level", &Levels::Level)
      .field("IsTimed", &Levels::IsTimed)
      .field("Statment", &Levels::Statment)
      .field("NextButton", &Levels::NextButton);
}

namespace {

// The shortest text that reads back as the same 32-bit float: 60 gives "60", 45.5 "45.5".
// Plain digits within the general form's fixed range, so 100000 never reads "1e+05".
std::string generalFloat(float value) {
  char buffer[64];
  const float magnitude = std::fabs(value);
  // The range is half open: 9999999 is written in fixed digits, while 1e7 takes the other branch,
  // where to_chars picks the shorter form, "1e+07". Zero also goes there and gives "0".
  auto [end, ec] =
      magnitude >= 1e-5f && magnitude < 1e7f
          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
          : std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the string is built up to the returned end.
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// A target of 0 or less arms its counter at 0, so a count left over from an earlier level
// never blocks this one's success.
void arm(int32_t& counter, int32_t target, const Ref<Object>& holder) {
  counter = std::max(target, 0);
  setShown(holder, target > 0);
}

}  // namespace

// Needs a count of at least 1, as std::clamp is undefined when its upper bound lies below the
// lower; both users return early on an empty table. With 5 entries, 7 plays entry 4 and -1 plays
// entry 0.
int Levels::entryIndex(int selected, int count) {
  return std::clamp(selected, 0, count - 1);
}

std::string Levels::statement(const mc::Level& e) {
  std::string s;
  if (e.TargetTime > 0) s += "Survive for " + generalFloat(e.TargetTime) + " seconds\n";
  if (e.TargetTrafficCarsKills > 0)
    s += "Destroy " + std::to_string(e.TargetTrafficCarsKills) + " Traffic Cars\n";
  if (e.TargetRobotKills > 0) s += "Destroy " + std::to_string(e.TargetRobotKills) + " Robots\n";
  if (e.TargetPoliceKills > 0)
    s += "Destroy " + std::to_string(e.TargetPoliceKills) + " Police Men\n";
  return s;
}

// Reads the stored selection afresh on each call, while the counters keep what awake() armed.
// Changing SelectedLevel during play would therefore change the free mode test but not the
// targets.
const mc::Level& Levels::selectedEntry() {
  const int selected = ProgressKeys::get(world(), ProgressKeys::SelectedLevel);
  return Level[entryIndex(selected, static_cast<int>(Level.size()))];
}

void Levels::awake() {
  const int count = static_cast<int>(Level.size());
  if (count == 0) return;  // rejected at load; a scene built in code without a table does nothing
  const int selected = ProgressKeys::get(world(), ProgressKeys::SelectedLevel);
  const int index = entryIndex(selected, count);
  if (index != selected)
    log().warning("Levels: selected level " + std::to_string(selected) +
                      " is not in the level table (" + std::to_string(count) +
                      " entries), playing level " + std::to_string(index),
                  &object());
  const mc::Level& e = Level[index];

  // Replaces whatever m_Timer was loaded with; TimerObj decides which Timer is used.
  m_Timer = TimerObj ? TimerObj->getComponent<Timer>() : nullptr;
  if (e.TargetTime <= 0) {
    setShown(TimerObj, false);
  } else {
    IsTimed = true;
    if (m_Timer) m_Timer->currenttime = e.TargetTime;
  }
  arm(ScoreScript::DeadTrafficCarCount, e.TargetTrafficCarsKills, TrafficCarKillsObj);
  arm(RobotDestroy::robotscore, e.TargetRobotKills, RobotKillsObj);
  arm(PoliceDestroy::policescore, e.TargetPoliceKills, PoliceKillsObj);
  if (!e.freemode && Statment) Statment->setText(statement(e));

  // After the last playable entry there is no level to go on to.
  const bool nextPlayable = index + 1 < count && !Level[index + 1].freemode;
  // With three entries and the last in free mode, index 1 hides the button: entry 2 exists but is
  // not playable. Nothing here shows the button again.
  if (!nextPlayable) setShown(NextButton, false);
}

void Levels::update() {
  if (Level.empty()) return;
  // Meeting the kill targets early does not end a timed level; the decision waits until the
  // countdown is at 0 or below.
  if (m_Timer && m_Timer->currenttime > 0) return;
  if (selectedEntry().freemode) return;
  GameDialogs* dialogs = GameDialogs::instance.get();
  if (!dialogs) return;
  // Tested before failure, so a countdown that ends with the three counters at 0 or below is a
  // win.
  if (ScoreScript::DeadTrafficCarCount <= 0 && RobotDestroy::robotscore <= 0 &&
      PoliceDestroy::policescore <= 0 && !dialogs->checkSuccess) {
    dialogs->Dia_Success();
    log().info("in update success ");
    return;
  }
  // Without a time target nothing fails here; missing kills just leave the level running.
  if (!IsTimed) return;
  if (!dialogs->checkfail) {
    if (GameManager* manager = GameManager::instance.get()) manager->OnFailAfter(2);
    log().info("in update fail ");
    // Latches the request. Without it every frame of the 2 s delay would schedule another failure.
    dialogs->checkfail = true;
  }
}

void Levels::onValidate(LoadContext& ctx, const std::string& path) const {
  if (Level.empty()) ctx.error(path + ".Level", "expected a level table of at least one entry");
  if (!TimerObj || !TimerObj->getComponent<Timer>())
    ctx.error(path + ".TimerObj", "expected an object with a Timer component");
  if (!TrafficCarKillsObj) ctx.error(path + ".TrafficCarKillsObj", "expected a scene object");
  if (!RobotKillsObj) ctx.error(path + ".RobotKillsObj", "expected a scene object");
  if (!PoliceKillsObj) ctx.error(path + ".PoliceKillsObj", "expected a scene object");
  if (!Statment) ctx.error(path + ".Statment", "expected an object with a Label component");
}

}  // namespace mc
