// The dialog and selection cards hide what lies below them (the city, the HUD, another card):
// a card that lets them through is hard to read.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace mc {
namespace {

using nlohmann::json;

void collectCards(const json& object, const std::set<std::string>& names,
                  std::map<std::string, double>& alphas) {
  // A match does not end the search: the children are still visited, so a card inside another card
  // is found as well.
  if (names.count(object.value("name", ""))) {
    for (const json& c : object.value("components", json::array()))
      if (c.value("type", "") == "RectLayout") {
        const json bg = c.value("fields", json::object()).value("background", json::array());
        // The fourth number is the alpha, so [0, 0, 0, 0.9] gives 0.9. A missing or empty
        // background counts as 0, see-through, and any other length as 1, opaque.
        alphas[object["name"]] = bg.size() == 4 ? bg[3].get<double>() : bg.empty() ? 0 : 1;
      }
  }
  for (const json& child : object.value("children", json::array()))
    collectCards(child, names, alphas);
}

TEST(OpaqueCards, ThePauseLevelAndMenuCardsAreOpaque) {
  const struct {
    const char* scene;
    std::set<std::string> cards;
  } scenes[] = {
      {"Gameplay", {"PausedPanel", "FailedPanel", "SuccessPanel"}},
      {"MainMenu",
       {"PlayerSelection", "ModelSelection", "EnvironmentSelection", "PlayModePanel", "LevelScreen",
        "ExitDialog"}},
  };
  for (const auto& s : scenes) {
    std::ifstream in(std::string(MECHCITY_ASSETS_DIR "/scenes/") + s.scene + ".json");
    const json scene = json::parse(in);
    std::map<std::string, double> alphas;
    for (const json& o : scene["objects"]) collectCards(o, s.cards, alphas);
    // A card that is missing, renamed or without a RectLayout gets no entry, and the loop below
    // would pass over it silently. Comparing the sizes catches that.
    EXPECT_EQ(alphas.size(), s.cards.size()) << s.scene << ": every card is there";
    // The small margin allows for an alpha that is written slightly under 1.
    for (const auto& [name, alpha] : alphas) EXPECT_GE(alpha, 0.999) << s.scene << " " << name;
  }
}

}  // namespace
}  // namespace mc
