#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script.h"
#include "platform/window/frame_device.h"

namespace mc {

class World;

// Exit codes of a run.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;    // an expectation failed or a wait timed out
constexpr int kExitBadInput = 2;  // bad arguments, script or data
constexpr int kExitNotSaved = 5;  // a headless run ended but its progress could not be saved

// Runs the game on a fixed frame time and follows a script of input and expectations.
class Runner {
 public:
  explicit Runner(RunnerOptions options);
  ~Runner();

  int run();
  // A display device (the desktop window) for this run; without one the run is headless.
  void setDevice(std::unique_ptr<FrameDevice> device) { device_ = std::move(device); }

  // A command handler returns kExitOk to go on, or the code to stop with.
  using Handler = std::function<int(const ScriptCommand&)>;
  void addCommand(const std::string& name, Handler handler) {
    commands_[name] = std::move(handler);
  }

  // The longest time a script command may name (about 11.5 days of frame time).
  static constexpr double kMaxScriptSeconds = 1e6;

  World& world() { return *world_; }
  // Runs frames until `seconds` of frame time have passed (whole frames, at least one).
  int runFor(double seconds);
  int runFrames(long long frames);
  // Runs frames until the condition holds, for at most `seconds`; false when time ran out.
  bool runUntil(const std::function<bool()>& condition, double seconds);
  // Reports a failed command: `file:line: command: what` (exit 1) or bad input (exit 2).
  int fail(const ScriptCommand& c, const std::string& what);
  int bad(const ScriptCommand& c, const std::string& what);
  bool stopped() const { return stopCode_ >= 0; }

 private:
  void registerCoreCommands();
  void registerInputCommands();
  void registerSoakCommand();
  bool loadFirstScene();
  // What a person can do about a headless run that nothing drives.
  void printHeadlessHint() const;
  bool frame();
  int finish(int code);
  static bool advancesTime(const ScriptCommand& c);

  RunnerOptions options_;
  std::unique_ptr<World> world_;
  std::unique_ptr<FrameDevice> device_;
  bool realClock_ = false;  // a display run without a script: frame times from the clock
  std::map<std::string, Handler> commands_;
  std::string scriptFile_;
  int stopCode_ = -1;
  bool quitDone_ = false;
};

}  // namespace mc
