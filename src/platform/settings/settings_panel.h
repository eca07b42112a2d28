#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class Label;
class Object;

// The options overlay: loudness, display and key bindings over whatever screen is up. It adds
// to the menus without changing their chain: a gear button or the options key (F1) opens it,
// Close or the key hides it again. Built on first opening, so scenes that never open it carry
// no extra objects.
class SettingsPanel : public Component {
  MC_COMPONENT(SettingsPanel)
 public:
  void Open();
  void Close();
  void Toggle();
  // "master+", "music-", ...: one tenth up or down.
  void Adjust(const std::string& what);
  // "fullscreen", "vsync", "shadows".
  void Flip(const std::string& what);
  // Waits for the next key to stand in for that touch kit button.
  void Rebind(const std::string& button);
  void update();

  bool isOpen() const;
  const std::string& waitingForKey() const { return capturing_; }

  // The touch kit's buttons whose keys the panel offers to change: the touch bindings'
  // "rebindable" list.
  const std::vector<std::string>& rebindable();

 private:
  void build();
  void refresh();

  Ref<Object> overlay_;
  std::vector<std::pair<std::string, Ref<Label>>> values_;  // what it shows: its label
  std::string capturing_;
};

}  // namespace mc
