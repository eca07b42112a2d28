#include "enemies/starting_form.h"

#include "enemies/police_ai_spawner.h"
#include "enemies/transformable_ai_spawner.h"
#include "flow/game_dialogs.h"
#include "flow/player_spawner.h"
#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "player/camera_rotate.h"
#include "progress/choice_keys.h"

namespace mc {

MC_REFLECT(StartingForm) {
  t.field("forms", &StartingForm::forms)
      .field("controls", &StartingForm::controls)
      .field("playerSpawner", &StartingForm::playerSpawner)
      .field("cameraRig", &StartingForm::cameraRig)
      .field("dialogs", &StartingForm::dialogs)
      .field("robotSpawner", &StartingForm::robotSpawner)
      .field("policeSpawner", &StartingForm::policeSpawner);
}

void StartingForm::awake() {
  if (forms.empty() || !forms[0]) return;  // refused at load
  const int index = ChoiceKeys::read(world(), ChoiceKeys::Player, static_cast<int>(forms.size()));
  Object* chosen = forms[static_cast<size_t>(index)].get();
  Object* first = forms[0].get();
  if (!chosen) return;
  for (const Ref<Object>& form : forms)
    if (form && form.get() != chosen) form->setActive(false);
  // The player spawner may have placed the first form already, or may place the chosen one
  // later in this load: either way the chosen form ends at the drawn spawn point.
  if (chosen != first) {
    chosen->transform().setPosition(first->transform().position());
    chosen->transform().setRotation(first->transform().rotation());
  }
  chosen->setActive(true);
  if (playerSpawner) playerSpawner->player = chosen;
  if (cameraRig) cameraRig->targetObject = chosen;
  if (dialogs) {
    dialogs->Player = chosen;
    // Otherwise Play would show the robot's controls beside the dragon's.
    if (static_cast<size_t>(index) < controls.size() && controls[static_cast<size_t>(index)])
      dialogs->mobileControls = controls[static_cast<size_t>(index)];
  }
  // As a transformation retargets them: the robot spawner first.
  if (robotSpawner) robotSpawner->SwitchTarget(chosen);
  if (policeSpawner) policeSpawner->SwitchTarget(chosen);
  log().info("starting form: " + chosen->name());
}

void StartingForm::onValidate(LoadContext& ctx, const std::string& path) const {
  if (forms.empty()) ctx.error(path + ".forms", "expected the player's forms, the robot first");
  for (size_t i = 0; i < forms.size(); ++i)
    if (!forms[i]) ctx.error(path + ".forms[" + std::to_string(i) + "]", "expected a form object");
  if (!controls.empty() && controls.size() != forms.size())
    ctx.error(path + ".controls", "expected one control group per form, or none");
}

}  // namespace mc
