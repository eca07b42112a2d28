/*
 * Hands rule strings to a fresh AdFillRules and reads the outcome back through fills() and
 * logRequests(). Accepted strings go through a table of format, floor and expected answer. Refused
 * strings are applied on top of a rule already in force, and apply() answers them with false and a
 * message in its error argument.
 */
#include "platform/services/ad_fill_rules.h"

#include <gtest/gtest.h>

namespace mc::test {
namespace {

struct FillCase {
  const char* rules;
  AdFormat format;
  int floor;
  bool fills;
};

TEST(AdFillRules, RulesDecidePerFormatAndFloor) {
  // A rule naming a floor beats one for the whole format in either order: with banner=fail and
  // banner:1=fill, floor 1 fills whichever comes first.
  const FillCase cases[] = {
      {"fill", AdFormat::Interstitial, 0, true},
      {"fail", AdFormat::Rewarded, 2, false},
      {"interstitial:0=fail", AdFormat::Interstitial, 0, false},
      {"interstitial:0=fail", AdFormat::Interstitial, 1, true},
      {"interstitial:0=fail", AdFormat::Banner, 0, true},
      {"banner=fail", AdFormat::Banner, 2, false},
      {"banner=fail", AdFormat::Rect, 0, true},
      {"banner=fail,banner:1=fill", AdFormat::Banner, 1, true},
      {"banner:1=fill,banner=fail", AdFormat::Banner, 1, true},
      {"fail,rect:2=fill", AdFormat::Rect, 2, true},
      {"fail,rect:2=fill", AdFormat::Rect, 1, false},
      {"rect:2=fill,fail", AdFormat::Rect, 2, false},  // a later bare outcome resets the list
      {"rewarded:0=fail,log", AdFormat::Rewarded, 0, false},
  };
  for (const FillCase& c : cases) {
    AdFillRules rules;
    std::string error;
    ASSERT_TRUE(rules.apply(c.rules, error)) << c.rules << ": " << error;
    EXPECT_EQ(rules.fills(c.format, c.floor), c.fills) << c.rules << " floor " << c.floor;
  }
}

TEST(AdFillRules, MalformedRulesAreRejectedAndKeepsTheRules) {
  for (const char* text :
       {"", "nope", "banner:3=fail", "banner:-1=fail", "video:0=fail", "banner:0=maybe", "banner:0",
        "interstitial:0=fail,,", "banner:01=fail"}) {
    AdFillRules rules;
    std::string error;
    // Interstitials fill when no rule speaks of them, so this first rule is what lets the last
    // check tell kept rules from cleared ones.
    ASSERT_TRUE(rules.apply("interstitial=fail", error));
    EXPECT_FALSE(rules.apply(text, error)) << text;
    EXPECT_NE(error.find("expected fill, fail, log or FORMAT[:FLOOR]=fill|fail"), std::string::npos)
        << error;
    EXPECT_FALSE(rules.fills(AdFormat::Interstitial, 0)) << text;
  }
}

TEST(AdFillRules, LogWordTurnsOnTheRequestLog) {
  AdFillRules rules;
  std::string error;
  EXPECT_FALSE(rules.logRequests());
  ASSERT_TRUE(rules.apply("log", error));
  EXPECT_TRUE(rules.logRequests());
  EXPECT_TRUE(rules.fills(AdFormat::Banner, 0));
}

}  // namespace
}  // namespace mc::test
