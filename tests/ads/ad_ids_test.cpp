/*
 * Checks how an ad manager's identifier lists and banner positions are read from scene JSON. Each
 * test hands `read` a fragment for the adIds field; it wraps this in a one-object scene, runs the
 * object reader and returns the errors. Good data is judged by the resulting values, bad data by
 * the error's path and wording.
 */
#include "ads/ad_ids.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "platform/core/object_reader.h"
#include "support/test_world.h"

namespace mc::test {
namespace {

class AdIdsTest : public WorldTest {
 protected:
  // Reads an ad manager whose adIds field is `ids`; the errors, or the manager's data.
  std::vector<std::string> read(const std::string& ids, AdIds* out = nullptr) {
    // `ids` is spliced in as raw JSON, so a case can pass the wrong kind of value altogether, such
    // as an array.
    nlohmann::json description = nlohmann::json::parse(
        R"({"name": "Ads", "components": [{"type": "AdsManager", "fields": {"testModeAds": false,
        "adIds": )" +
        ids + "}}]}");
    ObjectReader reader(*world, "scene.json");
    Object* o = reader.readObject(description, "json.objects[0]");
    reader.resolveFields();
    // The result is copied only when reading succeeded; otherwise `out` keeps its former content.
    if (out && o && !reader.failed()) *out = o->getComponent<AdsManager>()->adIds;
    return reader.errors();
  }
};

TEST_F(AdIdsTest, ReadsPositionsAndThreeIdentifiersPerFormat) {
  AdIds ids;
  EXPECT_TRUE(read(R"({"initialBannerPosition": 3, "initialRectBannerPosition": 6,
                        "InterstitialAdIds": ["i0", "i1", "i2"]})",
                   &ids)
                  .empty());
  EXPECT_EQ(ids.initialBannerPosition, AdPosition::TopRight);
  EXPECT_EQ(ids.initialRectBannerPosition, AdPosition::Center);
  EXPECT_EQ(ids.InterstitialAdIds, (std::vector<std::string>{"i0", "i1", "i2"}));
  EXPECT_EQ(ids.BannerAdIds, std::vector<std::string>(3)) << "unset lists keep 3 empty entries";
}

TEST_F(AdIdsTest, BadDataIsRejectedWithWhereAndWhat) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"BannerAdIds": ["a", "b"]})",
       "scene.json: json.objects[0].components[0].fields.adIds.BannerAdIds: expected an array of "
       "3 texts, found"},
      {R"({"RewardedAdIDs": ["a", 2, "c"]})", ".adIds.RewardedAdIDs: expected an array of 3 texts"},
      {R"({"initialBannerPosition": 7})",
       ".adIds.initialBannerPosition: expected a banner position"},
      {R"(["a"])", ".adIds: expected an object of ad identifiers"},
  };
  for (auto [ids, expected] : cases) {
    std::vector<std::string> errors = read(ids);
    // Exactly one error is required, so a bad value must not set off follow-on errors; the
    // expected text may be any part of it.
    ASSERT_EQ(errors.size(), 1u) << ids;
    EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace mc::test
