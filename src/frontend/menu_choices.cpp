/*
 * Stores and shows which card is picked on the player, colour and environment panels. On start
 * each panel's stored index is read back and its card coloured; after that a button's call goes
 * through one shared path that checks the index, writes it, recolours the panel and plays a sound.
 * The choice itself lives under the world's keys, so this component keeps no copy and the card
 * colours merely follow.
 */
#include "frontend/menu_choices.h"

#include "platform/audio/audio_source.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/rect_layout.h"
#include "progress/choice_keys.h"

namespace mc {

MC_REFLECT(MenuChoices) {
  t.field("players", &MenuChoices::players)
      .field("colors", &MenuChoices::colors)
      .field("environments", &MenuChoices::environments)
      .field("chosenColor", &MenuChoices::chosenColor)
      .field("idleColor", &MenuChoices::idleColor)
      .field("buttonSound", &MenuChoices::buttonSound)
      .method("ChoosePlayer", &MenuChoices::ChoosePlayer)
      .method("ChooseColors", &MenuChoices::ChooseColors)
      .method("ChooseEnvironment", &MenuChoices::ChooseEnvironment);
}

namespace {

int count(const std::vector<Ref<RectLayout>>& cards) {
  return static_cast<int>(cards.size());
}

}  // namespace

void MenuChoices::start() {
  mark(players, ChoiceKeys::read(world(), ChoiceKeys::Player, count(players)));
  mark(colors, ChoiceKeys::read(world(), ChoiceKeys::Colors, count(colors)));
  mark(environments, ChoiceKeys::read(world(), ChoiceKeys::Environment, count(environments)));
}

void MenuChoices::ChoosePlayer(int i) {
  choose(ChoiceKeys::Player, players, i);
}

void MenuChoices::ChooseColors(int i) {
  choose(ChoiceKeys::Colors, colors, i);
}

void MenuChoices::ChooseEnvironment(int i) {
  choose(ChoiceKeys::Environment, environments, i);
}

// The index is checked against the panel's own card count before anything changes: with four
// cards, 0 to 3 pass, while -1 and 4 leave both the stored value and the colours as they were.
void MenuChoices::choose(std::string_view key, const std::vector<Ref<RectLayout>>& cards, int i) {
  // A binding that names no card of its panel is a scene fault: store nothing.
  if (i < 0 || i >= count(cards)) {
    log().warning(std::string(key) + ": no choice " + std::to_string(i));
    return;
  }
  ChoiceKeys::write(world(), key, i);
  mark(cards, i);
  if (AudioSource* source = getComponent<AudioSource>()) source->playOneShot(buttonSound);
  log().info(std::string(key) + ": " + std::to_string(i));
}

// Repaints the whole panel, so the earlier card turns idle without being remembered; empty slots
// are skipped.
void MenuChoices::mark(const std::vector<Ref<RectLayout>>& cards, int chosen) const {
  for (int k = 0; k < count(cards); ++k)
    if (cards[static_cast<size_t>(k)])
      cards[static_cast<size_t>(k)]->background = k == chosen ? chosenColor : idleColor;
}

void MenuChoices::onValidate(LoadContext& ctx, const std::string& path) const {
  const std::pair<const char*, const std::vector<Ref<RectLayout>>*> panels[] = {
      {"players", &players}, {"colors", &colors}, {"environments", &environments}};
  // The error path names the slot, such as players[2]; a panel without cards passes.
  for (const auto& [name, cards] : panels)
    for (size_t k = 0; k < cards->size(); ++k)
      if (!(*cards)[k])
        ctx.error(path + "." + name + "[" + std::to_string(k) + "]", "expected a choice card");
}

}  // namespace mc
