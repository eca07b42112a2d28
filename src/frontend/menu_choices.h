#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace mc {

class LoadContext;
class RectLayout;

// The choices of the menu's selection panels: the player's form, the robot's colour scheme and
// the city's light. A choice button stores its index under the panel's key at once and marks its
// card; the menu's own panel chain does not change. When the menu opens, each panel's stored
// choice is marked (the first card when it names none).
class MenuChoices : public Component {
  MC_COMPONENT(MenuChoices)
 public:
  // The cards of each panel, in choice order; their backgrounds show which one is chosen.
  std::vector<Ref<RectLayout>> players;
  std::vector<Ref<RectLayout>> colors;
  std::vector<Ref<RectLayout>> environments;
  Color chosenColor{1, 0.82f, 0.3f, 1};
  Color idleColor{0.3f, 0.34f, 0.46f, 1};
  AudioClip buttonSound;

  void start();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void ChoosePlayer(int i);
  void ChooseColors(int i);
  void ChooseEnvironment(int i);

 private:
  void choose(std::string_view key, const std::vector<Ref<RectLayout>>& cards, int i);
  void mark(const std::vector<Ref<RectLayout>>& cards, int chosen) const;
};

}  // namespace mc
