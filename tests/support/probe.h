#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/world_system.h"

namespace mc::test {

// Every moment a probe or the probe system receives, as "name:moment", in order.
std::vector<std::string>& journal();
void clearJournal();
// The entries for one name, without the name.
std::vector<std::string> entriesOf(const std::string& name);

// Records the component moments it takes part in.
class Probe : public Component {
  MC_COMPONENT(Probe)
 public:
  int counter = 0;
  float speed = 0;
  std::string label;
  Ref<Object> target;
  Ref<Probe> partner;

  void awake();
  void onEnable();
  void start();
  void fixedUpdate();
  void update();
  void lateUpdate();
  void onAfterRender();
  void onGui();
  void onDisable();
  void onDestroy();
  void onApplicationQuit();

  void Count() { ++counter; }
  void Add(int n) { counter += n; }
  void Say(const std::string& text);
  Routine Blink();

 private:
  void note(const char* moment);
};

// Records the system moments of the frame.
class ProbeSystem : public WorldSystem {
 public:
  explicit ProbeSystem(World&) {}
  void sampleInput() override;
  void simulate(float) override;
  void deliverContacts() override;
  void animate(float) override;
  void render() override;
  void endFrame() override;
};

}  // namespace mc::test
