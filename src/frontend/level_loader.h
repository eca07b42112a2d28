#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace mc {

class LoadContext;
class ProgressBar;

// Loads a scene by build index in the background and shows the load's real progress on a bar.
class LevelLoader : public Component {
  MC_COMPONENT(LevelLoader)
 public:
  Ref<Object> LoadScreen;
  Ref<ProgressBar> slider;
  // A build index to load as soon as the scene starts (a loading screen); -1 waits for a button.
  int loadOnStart = -1;

  void start();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void Loadlevel(int sceneIndex);

 private:
  Routine LoadAsynchronously(int sceneIndex);
};

}  // namespace mc
