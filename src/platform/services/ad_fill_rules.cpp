/*
 * Parses comma-separated fill rules and answers whether an ad load fills. apply() splits the text,
 * edits a copy of the rules entry by entry and commits it only if all entries parse; fills() looks
 * up the result, from the narrowest rule to the default. Entries work left to right on top of the
 * rules already held, so repeated calls add up.
 */
#include "platform/services/ad_fill_rules.h"

#include <vector>

namespace mc {

namespace {

bool formatByName(std::string_view name, AdFormat& out) {
  for (AdFormat f : {AdFormat::Banner, AdFormat::Rect, AdFormat::Interstitial, AdFormat::Rewarded})
    if (adFormatName(f) == name) {
      out = f;
      return true;
    }
  return false;
}

// Leaves `fill` as it was when the word is neither of the two.
bool outcome(std::string_view word, bool& fill) {
  if (word != "fill" && word != "fail") return false;
  fill = word == "fill";
  return true;
}

// Keeps empty parts: "" gives one and "fill," gives two, and apply() rejects the empty one as
// malformed.
std::vector<std::string_view> splitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

}  // namespace

std::string_view adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Rect:
      return "rect";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "unknown";
}

bool AdFillRules::apply(std::string_view text, std::string& error) {
  AdFillRules next = *this;
  for (std::string_view entry : splitCommas(text)) {
    bool fill = true;
    if (outcome(entry, fill)) {
      next.defaultFill_ = fill;
      // A bare word wipes the rules before it: "banner=fail,fill" lets banners fill,
      // "fill,banner=fail" does not.
      next.rules_.clear();
      continue;
    }
    if (entry == "log") {
      next.log_ = true;
      continue;
    }
    size_t eq = entry.find('=');
    std::string_view target = entry.substr(0, eq);
    size_t colon = target.find(':');
    AdFormat format{};
    int floor = -1;
    bool ok = eq != std::string_view::npos && outcome(entry.substr(eq + 1), fill) &&
              formatByName(target.substr(0, colon), format);
    if (ok && colon != std::string_view::npos) {
      std::string_view f = target.substr(colon + 1);
      // Exactly one digit below kFloors: "rewarded:1=fail" is stored under (3, 1), while
      // "rewarded=fail" goes under (3, -1).
      ok = f.size() == 1 && f[0] >= '0' && f[0] < '0' + kFloors;
      floor = ok ? f[0] - '0' : -1;
    }
    if (!ok) {
      error = "fill rule \"" + std::string(entry) +
              "\": expected fill, fail, log or FORMAT[:FLOOR]=fill|fail with FORMAT one of "
              "banner, rect, interstitial, rewarded and FLOOR 0, 1 or 2";
      return false;
    }
    next.rules_[{static_cast<int>(format), floor}] = fill;
  }
  *this = std::move(next);
  return true;
}

bool AdFillRules::fills(AdFormat format, int floor) const {
  if (auto it = rules_.find({static_cast<int>(format), floor}); it != rules_.end())
    return it->second;
  if (auto it = rules_.find({static_cast<int>(format), -1}); it != rules_.end()) return it->second;
  return defaultFill_;
}

}  // namespace mc
