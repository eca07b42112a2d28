#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/notice_bar.h"
#include "platform/ui/ui_layout.h"
#include "platform/window/desktop.h"
#include "platform/window/frame_device.h"

namespace mc {

class GlRenderBackend;
class Object;
class World;

// The desktop: an SDL window with an OpenGL 3.3 context. It feeds keyboard, mouse, touch and
// controller input to the engine, pauses the engine while the window has no focus, takes the
// quit path when the window closes, and draws the frame and the UI with the GL renderer.
class DesktopWindow : public FrameDevice {
 public:
  struct Options {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // tests draw without showing the window
  };

  // Null with the reason when no display or no GL 3.3 context can be had.
  static std::unique_ptr<DesktopWindow> open(const Options& options, std::string& error,
                                             DesktopFailure& failure);
  ~DesktopWindow() override;

  void attach(World& world) override;
  bool beginFrame() override;
  float clockDeltaTime() override;
  void endFrame() override;
  void detach() override;

  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  void setVsync(bool on);
  bool paused() const { return paused_; }
  // Takes one SDL event the way the event loop does (tests inject events through it too).
  void handle(const SDL_Event& event);
  SDL_Window* sdlWindow() const { return window_; }
  // Draw calls of the latest frame: the scene's and the UI's.
  int lastDrawCalls() const { return drawCalls_; }
  // The renderer while attached (null when it could not start).
  GlRenderBackend* renderer() const { return backend_; }

 private:
  DesktopWindow() = default;
  void resized();
  Vector2 toScreen(float x, float y) const;  // window points (y down) to pixels (y up)
  // Down and up return true for a pointer that went down on the UI: that press is the UI's.
  bool pointerDown(long long id, Vector2 at);
  void pointerMove(long long id, Vector2 at);
  bool pointerUp(long long id, Vector2 at);
  bool onUi(long long id) const;
  // The families of events that `handle` hands on.
  void windowEvent(const SDL_WindowEvent& e);
  void keyEvent(const SDL_KeyboardEvent& e, bool down);
  void mouseEvent(const SDL_Event& e);
  void fingerEvent(const SDL_TouchFingerEvent& e);
  void controllerEvent(const SDL_Event& e);
  void controllerButton(int button, bool down);
  const std::vector<UiNode>& pickNodes();
  void controllerAxes();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  World* world_ = nullptr;
  GlRenderBackend* backend_ = nullptr;  // owned by the render system while attached
  bool fullscreen_ = false;
  bool paused_ = false;
  uint64_t lastCounter_ = 0;
  int drawCalls_ = 0;
  struct Pointer {
    Ref<Object> target;
    Vector2 start;
    bool onUi = false;  // went down on a UI object (which may be gone since)
  };
  std::map<long long, Pointer> pointers_;  // by mouse (-1) or finger id
  std::map<int, SDL_GameController*> controllers_;
  Vector2 mousePixels_;
  bool triggerHeld_[2] = {};  // the left and right trigger, as last seen
  std::vector<UiNode> pickNodes_;
  bool pickNodesFresh_ = false;
  NoticeBar notice_;
};

}  // namespace mc
