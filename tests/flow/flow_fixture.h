#pragma once

#include <string>

#include "flow/game_dialogs.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "support/test_world.h"

namespace mc::test {

// A gameplay scene in miniature: the controller, the dialogs with their panels and control
// groups, the loading overlay and a Play button; no ad manager unless a test adds one.
class FlowTest : public WorldTest {
 protected:
  FlowTest() {
    Object& dialogsObject = world->createObject("GameDialogs");
    dialogsObject.addComponent<AudioSource>();
    dialogs = &dialogsObject.addComponent<GameDialogs>();
    dialogs->successPanel = hidden("SuccessPanel");
    dialogs->failedPanel = hidden("FailedPanel");
    dialogs->pausedPanel = hidden("PausedPanel");
    dialogs->GameControls = hidden("GameControls");
    dialogs->timer = &world->createObject("Timer");
    dialogs->destroy = &world->createObject("Destroy");
    dialogs->Player = &world->createObject("Player");
    dialogs->PauseBtn = hidden("PauseButton");
    dialogs->mobileControls = hidden("MobileControls");
    dialogs->dragoncontrols = hidden("DragonControls");
    dialogs->lvlComplete = {"level_complete"};
    dialogs->lvlFail = {"level_fail"};
    dialogs->buttonSound = {"button_click"};

    manager = &world->createObject("GameManager").addComponent<GameManager>();
    manager->PlayButton = hidden("PlayButton");
    manager->Quality_loading = hidden("QualityLoading");
    manager->Controls = dialogs->GameControls;
    manager->TimeDelay = 60;
  }

  Object* hidden(const std::string& name) {
    Object& o = world->createObject(name);
    o.setActive(false);
    return &o;
  }
  static bool shown(const Ref<Object>& o) { return o && o->activeInHierarchy(); }
  float timeScale() const { return world->time().timeScale; }
  int played(const std::string& clip) const {
    return AudioSystem::of(*world).count(AudioEvent::Kind::PlayOneShot, clip);
  }
  int logged(const std::string& line) const { return world->log().count(line); }
  // Past the level start: the Play button is up and has been pressed.
  void startPlay() {
    runFor(0.6f);
    manager->StartGame();
    frames(1);
  }

  GameDialogs* dialogs = nullptr;
  GameManager* manager = nullptr;
};

}  // namespace mc::test
