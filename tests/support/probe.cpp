/*
 * Records the order in which a world calls its components and a system, for tests to compare.
 * Component moments are stored as "name:moment" and system phases as "system:phase", all in one
 * list, and entriesOf picks out one name's entries again. The list outlives any world, so it has
 * to be cleared before a stretch that is to be compared.
 */
#include "support/probe.h"

#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace mc::test {

std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

void clearJournal() {
  journal().clear();
}

std::vector<std::string> entriesOf(const std::string& name) {
  std::vector<std::string> out;
  // The colon belongs to the prefix: for "A", the entry "A:awake" yields "awake", while "AB:awake"
  // is passed over.
  for (const std::string& e : journal())
    if (e.rfind(name + ":", 0) == 0) out.push_back(e.substr(name.size() + 1));
  return out;
}

MC_REFLECT(Probe) {
  t.field("counter", &Probe::counter)
      .field("speed", &Probe::speed)
      .field("label", &Probe::label)
      .field("target", &Probe::target)
      .field("partner", &Probe::partner)
      .method("Count", &Probe::Count)
      .method("Add", &Probe::Add)
      .method("Say", &Probe::Say)
      .method("Blink", &Probe::Blink);
}

void Probe::note(const char* moment) {
  journal().push_back(name() + ":" + moment);
}
void Probe::awake() {
  note("awake");
}
void Probe::onEnable() {
  note("enable");
}
void Probe::start() {
  note("start");
}
void Probe::fixedUpdate() {
  note("fixedUpdate");
}
void Probe::update() {
  note("update");
}
void Probe::lateUpdate() {
  note("lateUpdate");
}
void Probe::onAfterRender() {
  note("afterRender");
}
void Probe::onGui() {
  note("gui");
}
void Probe::onDisable() {
  note("disable");
}
void Probe::onDestroy() {
  note("destroy");
}
void Probe::onApplicationQuit() {
  note("quit");
}

// Leaves its trace in the label and the log, not in the journal.
void Probe::Say(const std::string& text) {
  label = text;
  log().info(text);
}

Routine Probe::Blink() {
  note("blink-begin");
  // A routine stopped during this wait leaves "blink-begin" without its "blink-end".
  co_await WaitSeconds{1};
  note("blink-end");
}

void ProbeSystem::sampleInput() {
  journal().push_back("system:input");
}
void ProbeSystem::simulate(float) {
  journal().push_back("system:simulate");
}
void ProbeSystem::deliverContacts() {
  journal().push_back("system:contacts");
}
void ProbeSystem::animate(float) {
  journal().push_back("system:animate");
}
void ProbeSystem::render() {
  journal().push_back("system:render");
}
void ProbeSystem::endFrame() {
  journal().push_back("system:endFrame");
}

}  // namespace mc::test
