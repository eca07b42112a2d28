#include "app/runner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/desktop.h"
#include "platform/core/application.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/services/ad_network.h"
#include "platform/settings/settings_keys.h"

namespace mc {

Runner::Runner(RunnerOptions options) : options_(std::move(options)) {
  registerCoreCommands();
  registerInputCommands();
  registerSoakCommand();
}

Runner::~Runner() = default;

bool Runner::advancesTime(const ScriptCommand& c) {
  const std::string& w = c.words[0];
  return w == "wait" || w == "frames" || w == "wait-until";
}

namespace {

// A command as error lines quote it: at most 200 characters of it.
std::string quoted(const std::string& text) {
  constexpr size_t kMax = 200;
  return text.size() <= kMax ? text : text.substr(0, kMax) + "...";
}

}  // namespace

int Runner::fail(const ScriptCommand& c, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s: %s\n", scriptFile_.c_str(), c.line, quoted(c.text).c_str(),
               quoted(what).c_str());
  return kExitFailed;
}

int Runner::bad(const ScriptCommand& c, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s: %s\n", scriptFile_.c_str(), c.line, quoted(c.text).c_str(),
               quoted(what).c_str());
  return kExitBadInput;
}

bool Runner::frame() {
  if (stopped()) return false;
  double dt = 1.0 / options_.fps;  // exact in the clocks: 1.0f / 50 is not 0.02
  if (device_) {
    // A paused engine (the window lost focus) runs no frame until the device resumes it.
    while (!device_->beginFrame())
      if (world_->app().quitRequested()) break;
    if (realClock_) dt = device_->clockDeltaTime();
  }
  world_->frame(dt);
  if (device_) device_->endFrame();
  if (world_->app().quitRequested() && !stopped()) {
    world_->quit();
    quitDone_ = true;
    stopCode_ = kExitOk;
  }
  return !stopped();
}

int Runner::runFrames(long long frames) {
  for (long long i = 0; i < frames; ++i)
    if (!frame()) break;
  return stopped() ? stopCode_ : kExitOk;
}

int Runner::runFor(double seconds) {
  const long long frames = std::llround(seconds * options_.fps);
  return runFrames(std::max(1LL, frames));
}

bool Runner::runUntil(const std::function<bool()>& condition, double seconds) {
  const long long frames = std::llround(seconds * options_.fps);
  for (long long i = 0; !condition(); ++i) {
    if (i >= frames || !frame()) return condition();
  }
  return true;
}

bool Runner::loadFirstScene() {
  SceneManager& scenes = world_->scenes();
  int index = 0;
  if (!options_.scene.empty()) {
    // A build index must fit as it is: 4294967298 is no scene, not index 2.
    long long n = 0;
    auto [end, ec] =
        std::from_chars(options_.scene.data(), options_.scene.data() + options_.scene.size(), n);
    const bool number = end == options_.scene.data() + options_.scene.size();
    if (!number)
      index = scenes.buildIndexOf(options_.scene);
    else if (ec != std::errc() || n < 0 || n >= scenes.sceneCount())
      index = -1;
    else
      index = static_cast<int>(n);
    if (index < 0 || index >= scenes.sceneCount()) {
      std::fprintf(stderr, "mechcity: no scene \"%s\" in the build list\n", options_.scene.c_str());
      return false;
    }
  }
  return scenes.loadNow(index);
}

int Runner::finish(int code) {
  if (world_ && code == kExitOk && !quitDone_) world_->prefs().flush();
  // A window shows the problem on screen while it lasts; a headless run has its exit code.
  if (world_ && !device_ && code == kExitOk && !world_->prefs().saveProblem().empty()) {
    std::fprintf(stderr, "mechcity: the game's progress was not saved: %s %s\n",
                 world_->prefs().path().c_str(), world_->prefs().saveProblem().c_str());
    code = kExitNotSaved;
  }
  if (device_ && world_) device_->detach();
  watchDisplayLoss(nullptr);
  world_.reset();
  return code;
}

void Runner::printHeadlessHint() const {
  const std::string why = options_.headlessReason.empty() ? "" : options_.headlessReason + ": ";
  // A script of the repository that clicks through the consent panel into the menus.
  const std::string example = "tests/scenarios/frontend/first_run_waits_for_consent.script";
  std::error_code ec;
  const auto inRepository = std::filesystem::path(MECHCITY_ASSETS_DIR).parent_path() / example;
  const std::string shown = std::filesystem::is_regular_file(inRepository, ec)
                                ? inRepository.lexically_normal().string()
                                : example;
  std::fprintf(stderr,
               "mechcity: %srunning headless; the log follows.\n"
               "mechcity: nothing clicks the buttons of a headless run, so the game waits on its "
               "first screen\n"
               "mechcity: (on a first run the privacy consent panel, which waits for Agree).\n"
               "mechcity: a script plays it: --script %s (the format is in docs/SCRIPTS.md);\n"
               "mechcity: --duration SECONDS ends the run after that long; Ctrl-C stops it now.\n",
               why.c_str(), shown.c_str());
}

// The run in its order: the script read, the first scene, the frames and every way a run ends
// (script end, failure, quit, duration, a closed window), each exit code in one place.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
int Runner::run() {
  std::optional<Script> script;
  if (!options_.script.empty()) {
    std::string error;
    script = readScript(options_.script, error);
    if (!script) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return kExitBadInput;
    }
    scriptFile_ = script->file;
    for (const ScriptCommand& c : script->commands)
      if (!commands_.count(c.words[0])) return bad(c, "unknown command");
  }

  WorldSettings settings;
  settings.assetsDir = options_.assetsDir.empty() ? MECHCITY_ASSETS_DIR : options_.assetsDir;
  settings.dataDir = options_.dataDir;
  settings.seed = options_.seed;
  settings.echoLog = true;
  world_ = std::make_unique<World>(settings);
  world_->app().headless = !device_;
  realClock_ = device_ && !script;
  SettingsKeys::of(*world_);  // F1 and F11 for scripts as for the keyboard
  if (device_) {
    watchDisplayLoss(world_.get());
    device_->attach(*world_);
  }
  world_->scenes().steppedLoads = true;
  if (std::string error;
      !options_.ads.empty() && !AdNetwork::of(*world_).applyFillRules(options_.ads, error)) {
    std::fprintf(stderr, "mechcity: --ads: %s\n", error.c_str());
    return finish(kExitBadInput);
  }
  if (!options_.logFile.empty() && !world_->log().openFile(options_.logFile)) {
    std::fprintf(stderr, "mechcity: cannot write the log to %s\n", options_.logFile.c_str());
    return finish(kExitBadInput);
  }
  // The scene manager has logged the lines (to stdout); printing them again would double them.
  world_->scenes().onDataError = [this](const std::vector<std::string>&) {
    stopCode_ = kExitBadInput;
  };
  if (!world_->scenes().readBuildList()) return finish(kExitBadInput);

  // Commands before the first wait prepare the world the first scene starts in.
  size_t next = 0;
  if (script) {
    for (; next < script->commands.size() && !advancesTime(script->commands[next]); ++next) {
      const ScriptCommand& c = script->commands[next];
      if (int code = commands_[c.words[0]](c); code != kExitOk) return finish(code);
      if (stopped()) return finish(stopCode_);
    }
  }
  if (!script && !device_) printHeadlessHint();
  if (!loadFirstScene()) return finish(kExitBadInput);
  if (stopped()) return finish(stopCode_);

  if (!script && device_) {
    // The device paces frames (vsync) and the clock gives their times.
    const double limit = options_.duration > 0 ? options_.duration : -1;
    while (limit < 0 || world_->time().unscaledTime < limit)
      if (!frame()) break;
    return finish(stopped() ? stopCode_ : kExitOk);
  }
  if (!script) {
    // No script: pace frames in real time so a person can follow the log.
    const auto step = std::chrono::duration<double>(1.0 / options_.fps);
    auto due = std::chrono::steady_clock::now();
    const long long limit =
        options_.duration > 0 ? std::llround(options_.duration * options_.fps) : -1;
    for (long long i = 0; limit < 0 || i < limit; ++i) {
      if (!frame()) break;
      due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(step);
      std::this_thread::sleep_until(due);
    }
    return finish(stopped() ? stopCode_ : kExitOk);
  }
  for (; next < script->commands.size(); ++next) {
    const ScriptCommand& c = script->commands[next];
    if (int code = commands_[c.words[0]](c); code != kExitOk) return finish(code);
    if (stopped()) return finish(stopCode_);
  }
  return finish(kExitOk);
}

}  // namespace mc
