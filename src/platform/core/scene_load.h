#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <thread>

namespace mc {

// A background scene load: the file is read and parsed on a worker thread; the scene manager
// builds and switches to the scene at the end of a frame once the worker is done.
// In stepped mode (headless runs) the worker does one chunk of work per frame, so a scripted run
// sees the same progress values every time.
class SceneLoad {
 public:
  SceneLoad(int buildIndex, std::string name, std::string file, bool stepped);
  ~SceneLoad();
  SceneLoad(const SceneLoad&) = delete;
  SceneLoad& operator=(const SceneLoad&) = delete;

  // 0 to 0.9 while reading and parsing, 0.9 when ready to switch, 1 when switched.
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_.load(); }
  int buildIndex() const { return buildIndex_; }
  const std::string& sceneName() const { return name_; }

  // The switch waits while this is false.
  bool allowSceneActivation = true;

  // Scene manager side.
  bool ready() const;  // parsed (or failed) and waiting for the switch
  void advance();      // stepped mode: lets the worker do its next chunk and waits for it
  const nlohmann::json& document() const { return *document_; }
  const std::string& error() const { return error_; }
  const std::string& file() const { return file_; }
  void markDone();

 private:
  void work();
  bool read(std::string& text, std::string& problem);
  void checkpoint(float progress);

  int buildIndex_;
  std::string name_;
  std::string file_;
  bool stepped_;
  std::atomic<float> progress_{0};
  std::atomic<bool> parsed_{false};
  std::atomic<bool> done_{false};
  std::unique_ptr<nlohmann::json> document_;  // null until parsed
  std::string error_;

  std::mutex mutex_;
  std::condition_variable cv_;
  int allowedSteps_ = 1;
  int finishedSteps_ = 0;
  std::thread worker_;
};

}  // namespace mc
