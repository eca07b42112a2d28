#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class CameraRotate;
class GameDialogs;
class LoadContext;
class PlayerSpawner;
class PoliceAISpawner;
class TransformableAISpawner;

// Starts the gameplay scene in the player's form that the menu chose ("SelectedPlayer", an index
// into `forms`; the first, the robot, when the choice is missing or names no form), when the
// scene loads: the chosen form alone is shown, in the place of the first, and the player
// spawner, the orbit camera, the result dialogs and both enemy spawners take it as the player.
// The result dialogs show the chosen form's controls at Play (`controls`, one per form).
class StartingForm : public Component {
  MC_COMPONENT(StartingForm)
 public:
  std::vector<Ref<Object>> forms;
  std::vector<Ref<Object>> controls;
  Ref<PlayerSpawner> playerSpawner;
  Ref<CameraRotate> cameraRig;
  Ref<GameDialogs> dialogs;
  Ref<TransformableAISpawner> robotSpawner;
  Ref<PoliceAISpawner> policeSpawner;

  void awake();
  void onValidate(LoadContext& ctx, const std::string& path) const;
};

}  // namespace mc
