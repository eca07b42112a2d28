#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_info.h"

namespace mc {

void Scheduler::schedule(Component& target, std::string_view method, double due, double repeatRate,
                         int64_t readyFrame) {
  calls_.push_back(
      {nextSequence_++, &target, target.life(), std::string(method), due, repeatRate, readyFrame});
}

void Scheduler::cancel(const Component& target) {
  for (Call& c : calls_)
    if (c.target == &target) c.cancelled = true;
}

void Scheduler::cancel(const Component& target, std::string_view method) {
  for (Call& c : calls_)
    if (c.target == &target && c.method == method) c.cancelled = true;
}

bool Scheduler::isScheduled(const Component& target) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.target == &target && !c.cancelled && c.life->alive;
  });
}

bool Scheduler::isScheduled(const Component& target, std::string_view method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return c.target == &target && c.method == method && !c.cancelled && c.life->alive;
  });
}

void Scheduler::runDue(double now, int64_t frame, Log& log) {
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.life->alive; });
  std::vector<uint64_t> due;
  for (const Call& c : calls_)
    if (Time::reached(now, c.due) && c.readyFrame <= frame) due.push_back(c.sequence);
  if (due.empty()) return;
  auto order = [&](uint64_t a, uint64_t b) {
    auto ca =
        std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.sequence == a; });
    auto cb =
        std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.sequence == b; });
    return ca->due != cb->due ? ca->due < cb->due : a < b;
  };
  std::sort(due.begin(), due.end(), order);
  for (uint64_t seq : due) {
    // Looked up again each time: an earlier call may have scheduled or cancelled calls.
    auto it = std::find_if(calls_.begin(), calls_.end(),
                           [&](const Call& c) { return c.sequence == seq; });
    if (it == calls_.end() || it->cancelled || !it->life->alive) continue;
    Component* target = it->target;
    std::string method = it->method;
    if (it->repeatRate >= 0) {
      // Never due twice in one frame, even with a zero rate.
      it->due = it->due + it->repeatRate;
      it->readyFrame = frame + 1;
    } else {
      it->cancelled = true;
    }
    if (!target->call(method))
      log.error("Scheduled call " + method + " not found on " + target->type().name);
  }
}

}  // namespace mc
