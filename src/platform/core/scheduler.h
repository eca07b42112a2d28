#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"

namespace mc {

class Component;
class Log;

// Method calls by registered name that fall due in scaled time.
class Scheduler {
 public:
  // A call never falls due in the frame it was scheduled in (a zero delay means the next frame).
  void schedule(Component& target, std::string_view method, double due, double repeatRate,
                int64_t readyFrame);
  void cancel(const Component& target);
  void cancel(const Component& target, std::string_view method);
  bool isScheduled(const Component& target) const;
  bool isScheduled(const Component& target, std::string_view method) const;

  // Runs the calls due at `now`, in due order; calls scheduled meanwhile wait for the next run.
  void runDue(double now, int64_t frame, Log& log);

 private:
  struct Call {
    uint64_t sequence;
    Component* target;
    std::shared_ptr<Life> life;
    std::string method;
    double due;
    double repeatRate;  // < 0: runs once
    int64_t readyFrame;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t nextSequence_ = 1;
};

}  // namespace mc
