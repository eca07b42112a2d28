/*
 * Starts a background scene load, from start() or a call to Loadlevel(), and polls it once a frame
 * to move the bar until the load is done.
 */
#include "frontend/level_loader.h"

#include <algorithm>

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/ui/progress_bar.h"

namespace mc {

MC_REFLECT(LevelLoader) {
  t.field("LoadScreen", &LevelLoader::LoadScreen)
      .field("slider", &LevelLoader::slider)
      .field("loadOnStart", &LevelLoader::loadOnStart)
      .method("Loadlevel", &LevelLoader::Loadlevel);
}

void LevelLoader::start() {
  // 0 is a valid build index and loads; any negative value waits, not just -1.
  if (loadOnStart >= 0) Loadlevel(loadOnStart);
}

void LevelLoader::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!LoadScreen) ctx.error(path + ".LoadScreen", "expected a scene object");
  if (!slider) ctx.error(path + ".slider", "expected an object with a ProgressBar component");
  // The count is one past the last index: with 3 scenes, 2 passes and 3 is an error.
  if (loadOnStart >= ctx.world().scenes().sceneCount())
    ctx.error(path + ".loadOnStart", "expected -1 or a build index of assets/build.json");
}

void LevelLoader::Loadlevel(int sceneIndex) {
  startRoutine(LoadAsynchronously(sceneIndex));
}

Routine LevelLoader::LoadAsynchronously(int sceneIndex) {
  std::shared_ptr<SceneLoad> operation = world().scenes().loadSceneAsync(sceneIndex);
  if (LoadScreen) LoadScreen->setActive(true);
  // A bad index was refused with a log line; the loading screen stays up.
  if (!operation) co_return;
  while (!operation->isDone()) {
    if (slider) slider->setValue(std::clamp(operation->progress(), 0.0f, 1.0f));
    // Hands control back until the next frame; without it the loop would spin inside a single
    // frame.
    co_await NextFrame{};
  }
}

}  // namespace mc
