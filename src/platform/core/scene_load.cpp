/*
 * Loads one JSON document on a worker thread while the owning thread polls ready and progress. The
 * worker fills document_ or error_ first and sets parsed_ last, so both may be read without the
 * lock once ready returns true. In stepped mode, two counters under mutex_ make the worker and
 * advance take turns.
 */
#include "platform/core/scene_load.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/json_file.h"

namespace mc {

namespace {
constexpr int kReadChunks = 4;
}

SceneLoad::SceneLoad(int buildIndex, std::string name, std::string file, bool stepped)
    : buildIndex_(buildIndex),
      name_(std::move(name)),
      file_(std::move(file)),
      stepped_(stepped),
      document_(std::make_unique<nlohmann::json>()) {
  worker_ = std::thread([this] { work(); });
  // The first chunk is read before the caller sees its first progress value.
  if (stepped_) {
    // The worker starts with one step allowed, so this wait ends after chunk 1 or an early
    // failure.
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return finishedSteps_ >= 1 || parsed_.load(); });
  }
}

SceneLoad::~SceneLoad() {
  {
    std::lock_guard lock(mutex_);
    // Lifts the step limit so a worker parked in checkpoint can run to its end; otherwise the join
    // below would wait forever.
    allowedSteps_ = 1 << 30;
  }
  cv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SceneLoad::checkpoint(float progress) {
  progress_.store(progress);
  if (!stepped_) return;
  std::unique_lock lock(mutex_);
  ++finishedSteps_;
  cv_.notify_all();
  // After chunk 1 both counters are 1 and the worker sleeps until advance raises allowedSteps_ to
  // 2. Three advances read chunks 2 to 4, and a fourth lets it parse.
  cv_.wait(lock, [&] { return allowedSteps_ > finishedSteps_; });
}

void SceneLoad::work() {
  // Nothing may escape the worker thread: every failure becomes the load's error line.
  try {
    std::string text, problem;
    if (read(text, problem) && parseJson(text, *document_, problem)) problem.clear();
    if (!problem.empty()) error_ = file_ + ": (file): " + problem;
  } catch (const std::exception& e) {
    error_ = file_ + ": (file): expected a loadable JSON file (" + e.what() + ")";
  }
  progress_.store(0.9f);
  std::lock_guard lock(mutex_);
  // Stored under the lock so a waiter cannot test its condition, miss the notification and then
  // sleep.
  parsed_.store(true);
  cv_.notify_all();
}

bool SceneLoad::read(std::string& text, std::string& problem) {
  size_t size = 0;
  if (!checkDataFile(file_, size, problem)) return false;
  std::ifstream in(file_, std::ios::binary);
  text.resize(size);
  size_t done = 0;
  for (int chunk = 1; chunk <= kReadChunks && in; ++chunk) {
    // Computed from the full size, so rounding loses no bytes: 10 bytes end at 2, 5, 7 and 10.
    const size_t until = size * chunk / kReadChunks;
    in.read(text.data() + done, static_cast<std::streamsize>(until - done));
    done = until;
    checkpoint(0.6f * static_cast<float>(chunk) / kReadChunks);
  }
  if (in) return true;
  problem = "expected a readable JSON file";
  return false;
}

bool SceneLoad::ready() const {
  return parsed_.load();
}

void SceneLoad::advance() {
  if (!stepped_ || parsed_.load()) return;
  std::unique_lock lock(mutex_);
  ++allowedSteps_;
  cv_.notify_all();
  cv_.wait(lock, [&] { return finishedSteps_ >= allowedSteps_ || parsed_.load(); });
}

void SceneLoad::markDone() {
  progress_.store(1.0f);
  done_.store(true);
}

}  // namespace mc
