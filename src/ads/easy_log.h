#pragma once

#include <string_view>

namespace mc {

// The ad manager's log: a line is written only while the shared manager's showLogs is on.
class EasyLog {
 public:
  static void Log(std::string_view text);
};

}  // namespace mc
