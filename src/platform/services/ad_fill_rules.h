#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/ad_types.h"

namespace mc {

// Whether a load of a format at a floor fills or fails. A rule for one floor beats a rule for
// the whole format, which beats the default (fill).
class AdFillRules {
 public:
  static constexpr int kFloors = 3;

  // "fill", "fail", or a comma list of FORMAT:FLOOR=fill|fail, FORMAT=fill|fail, fill,
  // fail and log. False (rules unchanged) with `error` set when the text is malformed.
  bool apply(std::string_view text, std::string& error);
  bool fills(AdFormat format, int floor) const;
  // The rules asked for a log line per request and result.
  bool logRequests() const { return log_; }

 private:
  bool defaultFill_ = true;
  bool log_ = false;
  std::map<std::pair<int, int>, bool> rules_;  // (format, floor); floor -1: every floor
};

}  // namespace mc
