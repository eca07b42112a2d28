/*
 * Runs the engine inside an SDL window with an OpenGL context, turning SDL events into engine
 * input and putting each frame on screen. Opening comes first, then attaching to a world, then
 * pairs of begin and end frame calls, then detaching before the window is destroyed. Events pass
 * through one dispatcher to a handler per family; mouse, finger and controller presses meet in
 * shared pointer records that decide whether the UI or the game gets them. Controller sticks and
 * triggers are polled once per frame after the events. All positions are drawable pixels with y
 * pointing up.
 */
#include "platform/window/desktop_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "platform/audio/sdl_audio_backend.h"
#include "platform/core/application.h"
#include "platform/core/object.h"
#include "platform/core/preference_store.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_input.h"
#include "platform/input/touch_joystick.h"
#include "platform/render/gl/gl_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/settings/game_settings.h"
#include "platform/settings/settings_keys.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_hover.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_paint.h"
#include "platform/window/display_loss.h"
#include "platform/window/leak_check.h"
#include "platform/window/sdl_keys.h"

namespace mc {

namespace {

// Keys for the mouse and the controller's pointer in `pointers_`, the map that fingers share under
// their SDL ids. They also mark the pointers that can hover.
constexpr long long kMousePointer = -1;
constexpr long long kControllerPointer = -2;
constexpr float kStickDeadZone = 0.2f;

// SDL axes run from -32768 to 32767, so the lowest value divides to just under -1 and is clamped.
// Values inside the dead zone become 0 and the rest are not rescaled: raw 6553 gives 0, raw 6554
// gives about 0.2.
float stickValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
  return std::abs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

// The controller's buttons by their names in the touch bindings' "controller" section.
std::optional<PadButton> padButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    // Buttons outside the table, such as the guide button, have no kit name. Back and start never
    // get here, since `controllerButton` handles them first.
    default:
      return std::nullopt;
  }
}

// The kit button that controller button presses under the loaded bindings; null when none.
TouchButton* kitButton(World& world, PadButton pad) {
  TouchInput& kit = TouchInput::of(world);
  // An empty name means that the pad button is unbound, so no lookup is made.
  const std::string& name = kit.bindings().controllerButton(pad);
  return name.empty() ? nullptr : kit.findButton(name);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const Options& options, std::string& error,
                                                   DesktopFailure& failure) {
  // A variable that is set but empty counts as not set.
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    failure = DesktopFailure::NoDisplay;
    return nullptr;
  }
  // SDL can mirror touches as mouse events and the mouse as touches. With both off, one press
  // arrives once and makes one pointer, not two.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    failure = DesktopFailure::NoDisplay;
    return nullptr;
  }
  // SDL falls back to off-screen and console drivers when there is no window system; those are
  // no display a person sees, unless SDL_VIDEODRIVER asked for one.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!std::getenv("SDL_VIDEODRIVER") && driver != "x11" && driver != "wayland" &&
      driver != "android") {
    // A display was named but SDL could not reach it and fell back: say which one.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // One of the two names is set here: without SDL_VIDEODRIVER the first check let through only a
    // non-empty DISPLAY or WAYLAND_DISPLAY. So when DISPLAY is empty, `wayland` is not null.
    error = x && *x ? std::string("the display \"") + x + "\" (DISPLAY) could not be opened"
                    : std::string("the display \"") + wayland +
                          "\" (WAYLAND_DISPLAY) could not be opened";
    failure = DesktopFailure::NoDisplay;
    // No window object exists yet to do this in its destructor, so the subsystems are shut down by
    // hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The constructor is private, which rules out `make_unique`. From here on an early return
  // destroys this object, and its destructor frees whatever was made so far and quits the
  // subsystems.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  w->window_ = SDL_CreateWindow("mechcity", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    failure = DesktopFailure::NoDisplay;
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 context: the graphics driver is too old or missing (") +
            SDL_GetError() + ")";
    // The only failure reported as NoGraphics: a window could be opened, but not the context in
    // it.
    failure = DesktopFailure::NoGraphics;
    return nullptr;
  }
  keepLibrariesForLeakCheck();  // the GL driver is loaded by now
  if (driver == "x11") watchX11Display();
  w->fullscreen_ = options.fullscreen;
  w->setVsync(options.vsync);
  SDL_SetWindowMinimumSize(w->window_, 320, 240);
  return w;
}

// The context goes before the window it was made for, and the subsystems last. This does not
// detach: the caller must do that first, because the settings hook holds `this`.
DesktopWindow::~DesktopWindow() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

// Works on the current GL context, so it can be called only after the context is made. SDL returns
// 0 when it accepts an interval, and -1 asks for adaptive sync.
void DesktopWindow::setVsync(bool on) {
  // Adaptive sync first, plain vsync when the driver has no adaptive mode.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

// The flag is stored first, as the settings hook compares against it to skip changes that are
// already in force. The drawable size is then read again for the renderer.
void DesktopWindow::setFullscreen(bool on) {
  fullscreen_ = on;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  resized();
}

void DesktopWindow::attach(World& world) {
  world_ = &world;
  auto backend = std::make_unique<GlRenderBackend>(world);
  std::string error;
  if (!backend->init(error)) {
    world.log().error("The renderer cannot start: " + error);
  } else {
    // The raw pointer is taken before the move, because the render system owns the backend
    // afterwards. If init fails it stays null, and `endFrame` then draws no UI.
    backend_ = backend.get();
    RenderSystem::of(world).setBackend(std::move(backend));
  }
  if (auto audio =
          SdlAudioBackend::open(world.settings().assetsDir + "/sounds", world.log(), error))
    AudioSystem::of(world).setBackend(std::move(audio));
  else
    world.log().warning("Sound is off: " + error);
  SettingsStore& settings = SettingsStore::of(world);
  // The hook is in place before `apply` is called, so display settings applied there can reach
  // this window. It captures `this` and must be cleared in `detach`.
  settings.onDisplayChange = [this](const GameSettings& s) {
    if (s.fullscreen != fullscreen_) setFullscreen(s.fullscreen);
    setVsync(s.vsync);
  };
  settings.apply();
  SettingsKeys::of(world);
  // The on-screen controls answer to keys as well on the desktop.
  TouchInput::of(world).setBindingsEnabled(true);
  // Earlier size changes were dropped for want of a world, so the current size is handed over now.
  resized();
  // Starts the clock here, so that the first frame time does not include opening the window and
  // setting up.
  lastCounter_ = SDL_GetPerformanceCounter();
}

// Harmless without a world. The hook and both backends are removed while the world still exists,
// and `backend_` is cleared because the renderer it points to belonged to the render system.
void DesktopWindow::detach() {
  if (world_) {
    SettingsStore::of(*world_).onDisplayChange = nullptr;
    RenderSystem::of(*world_).setBackend(nullptr);
    AudioSystem::of(*world_).setBackend(nullptr);
  }
  backend_ = nullptr;
  world_ = nullptr;
}

void DesktopWindow::resized() {
  if (!world_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  RenderSystem::of(*world_).setScreenSize(w, h);
}

// Window points and drawable pixels differ on high-density displays, so each axis is scaled and y
// is flipped. With a 1280x720 window and a 2560x1440 drawable, (100, 50) becomes (200, 1340). The
// lower bound of 1 prevents a division by zero.
Vector2 DesktopWindow::toScreen(float x, float y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
  return {x * sx, static_cast<float>(dh) - y * sy};
}

// Each call measures from the previous one and moves the mark, so a second call in the same frame
// would return almost nothing. With a frequency of 1,000,000,000, a difference of 16,000,000 gives
// 0.016 seconds.
float DesktopWindow::clockDeltaTime() {
  const uint64_t now = SDL_GetPerformanceCounter();
  const double dt =
      static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return static_cast<float>(dt);
}

bool DesktopWindow::beginFrame() {
  SDL_Event e;
  pickNodesFresh_ = false;  // a frame or a script command may have changed the UI
  if (paused_) {
    // Paused like a suspended phone app: wait for events instead of spinning.
    if (SDL_WaitEventTimeout(&e, 100)) handle(e);
  }
  while (SDL_PollEvent(&e)) handle(e);
  // Tested after the events are taken: regaining focus in this batch lets the frame run at once,
  // and losing it stops the frame.
  if (paused_) return false;
  controllerAxes();
  return true;
}

void DesktopWindow::handle(const SDL_Event& e) {
  // The handlers below use `world_` without a check, so events outside attach and detach end here.
  if (!world_) return;
  switch (e.type) {
    case SDL_QUIT:
      world_->app().quit();
      break;
    case SDL_WINDOWEVENT:
      windowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      keyEvent(e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      mouseEvent(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      fingerEvent(e.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      controllerEvent(e);
      break;
    default:
      break;
  }
}

void DesktopWindow::windowEvent(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_CLOSE) world_->app().quit();
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
  if (e.event == SDL_WINDOWEVENT_FOCUS_LOST) paused_ = true;
  // SDL may report focus without a pause before it, as when the window first opens; the clock is
  // then left alone.
  if (e.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
    paused_ = false;
    lastCounter_ = SDL_GetPerformanceCounter();  // the pause is no frame time
  }
}

void DesktopWindow::keyEvent(const SDL_KeyboardEvent& e, bool down) {
  const SDL_Keycode k = e.keysym.sym;
  // Auto-repeat sends more key-down events while a key is held. They must not count as new taps,
  // though they still confirm the held state below.
  const bool press = down && !e.repeat;
  // F1 and F11 reach the engine as keys (SettingsKeys); Alt+Enter is the window's alone.
  if (press && k == SDLK_RETURN && (e.keysym.mod & KMOD_ALT))
    return SettingsKeys::toggleFullscreen(*world_);
  if (const Key key = keyFromSdl(k); key != Key::None) {
    Input& input = Input::of(*world_);
    if (press) input.tapKey(key);  // a press and release within one frame still counts
    input.setKey(key, down);
  }
}

void DesktopWindow::mouseEvent(const SDL_Event& e) {
  Input& input = Input::of(*world_);
  if (e.type == SDL_MOUSEWHEEL) return input.scrollWheel(e.wheel.preciseY);
  if (e.type == SDL_MOUSEMOTION) {
    // Mouse events that SDL derives from touches are skipped, as `fingerEvent` already handles the
    // finger.
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    mousePixels_ = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    input.setMousePosition(mousePixels_);
    // SDL counts y downwards, so the vertical movement is negated to match the upward screen axis.
    input.moveMouse({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
    return pointerMove(kMousePointer, mousePixels_);
  }
  if (e.button.which == SDL_TOUCH_MOUSEID) return;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // The engine's order is left 0, right 1, middle 2, which differs from SDL's numbering. Side
  // buttons give -1: they update the position and go no further.
  const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                     : e.button.button == SDL_BUTTON_RIGHT  ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                            : -1;
  mousePixels_ = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  input.setMousePosition(mousePixels_);
  if (button < 0) return;
  // A left press on the UI is the UI's alone: the game does not see the button go down.
  if (button == 0 &&
      (down ? pointerDown(kMousePointer, mousePixels_) : pointerUp(kMousePointer, mousePixels_)))
    return;
  if (down) input.tapMouseButton(button);
  input.setMouseButton(button, down);
}

void DesktopWindow::fingerEvent(const SDL_TouchFingerEvent& e) {
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // SDL gives finger positions as fractions of the window with y down. In a 1280x720 drawable,
  // (0.5, 0.25) becomes (640, 540).
  const Vector2 at(e.x * static_cast<float>(dw), (1 - e.y) * static_cast<float>(dh));
  const auto id = static_cast<long long>(e.fingerId);
  // Fingers are pointers for the UI and, unless they went down on it, touches for the game.
  bool ui = false;
  if (e.type == SDL_FINGERDOWN) {
    ui = pointerDown(id, at);
  } else if (e.type == SDL_FINGERMOTION) {
    // Motion has no result of its own to tell whose finger it is, so the record made at the press
    // is asked.
    ui = onUi(id);
    pointerMove(id, at);
  } else {
    ui = pointerUp(id, at);
  }
  if (!ui)
    Input::of(*world_).setTouch(static_cast<int>(id & 0x7FFFFFFF), e.type != SDL_FINGERUP, at);
}

void DesktopWindow::controllerEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      break;
    default:
      controllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
  }
}

const std::vector<UiNode>& DesktopWindow::pickNodes() {
  // Events only queue work for the next frame, so one layout serves a whole batch of them.
  if (!pickNodesFresh_) {
    // The layout is kept until `beginFrame` clears the flag. Picking uses the same screen size
    // that `endFrame` lays the UI out with.
    pickNodes_ = layoutUi(*world_, RenderSystem::of(*world_).screen());
    pickNodesFresh_ = true;
  }
  return pickNodes_;
}

bool DesktopWindow::pointerDown(long long id, Vector2 at) {
  Object* target = pickUi(pickNodes(), at);
  // A miss is recorded too, with a null target, so the release can answer that the press was not
  // the UI's. `onUi` is stored apart from the target, which may vanish before the release.
  pointers_[id] = {Ref<Object>(target), at, target != nullptr};
  if (target) PointerEvents::of(*world_).queue(*target, PointerEvents::Kind::Down);
  return target != nullptr;
}

bool DesktopWindow::onUi(long long id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && it->second.onUi;
}

void DesktopWindow::pointerMove(long long id, Vector2 at) {
  // Fingers do not hover; only the mouse and the controller's pointer update the hovered object,
  // even when no press is under way.
  if (id == kMousePointer || id == kControllerPointer)
    UiHover::of(*world_).hovered = Ref<Object>(pickUi(pickNodes(), at));
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  if (Object* target = it->second.target.get())
    if (auto* stick = target->getComponent<TouchJoystick>())
      stick->drag({at.x - it->second.start.x, at.y - it->second.start.y});
}

bool DesktopWindow::pointerUp(long long id, Vector2 at) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return false;
  // Target and flag are copied out before the erase, which makes `it` invalid. A release without a
  // recorded press returned false above and belongs to the game.
  Object* target = it->second.target.get();
  const bool ui = it->second.onUi;
  pointers_.erase(it);
  // The target is gone, so there is nothing to notify, but the press still counts as the UI's.
  if (!target) return ui;
  PointerEvents& events = PointerEvents::of(*world_);
  // Up is queued wherever the pointer is released, so the pressed object learns of the end of the
  // press. Click follows Up.
  events.queue(*target, PointerEvents::Kind::Up);
  // A click needs the pointer to come up over what it went down on.
  if (pickUi(pickNodes(), at) == target) events.queue(*target, PointerEvents::Kind::Click);
  return ui;
}

void DesktopWindow::controllerButton(int button, bool down) {
  Input& input = Input::of(*world_);
  // Back and start act as Escape and never reach the kit bindings.
  if (button == SDL_CONTROLLER_BUTTON_BACK || button == SDL_CONTROLLER_BUTTON_START) {
    if (down) input.tapKey(Key::Escape);
    input.setKey(Key::Escape, down);
    return;
  }
  const auto pad = padButton(button);
  // The kit button is null if the pad button has no kit name, is unbound or names no button on
  // screen. Only then can A act as a pointer.
  if (TouchButton* kit = pad ? kitButton(*world_, *pad) : nullptr) {
    down ? kit->onPointerDown() : kit->onPointerUp();
  } else if (button == SDL_CONTROLLER_BUTTON_A) {
    // Without on-screen controls (the menus) A clicks where the controller's pointer is.
    down ? pointerDown(kControllerPointer, mousePixels_)
         : pointerUp(kControllerPointer, mousePixels_);
  }
}

void DesktopWindow::controllerAxes() {
  if (controllers_.empty()) return;
  // With several controllers, the one with the lowest instance id drives the axes, as the map is
  // ordered by id.
  SDL_GameController* pad = controllers_.begin()->second;
  Input& input = Input::of(*world_);
  const float lx = stickValue(pad, SDL_CONTROLLER_AXIS_LEFTX);
  // SDL's stick y grows downwards, so it is negated to make up positive.
  const float ly = -stickValue(pad, SDL_CONTROLLER_AXIS_LEFTY);
  TouchInput& kit = TouchInput::of(*world_);
  if (TouchJoystick* stick = kit.findJoystick("Horizontal")) {
    // A finger or the mouse on the stick wins over an idle controller.
    if (!stick->dragging()) {
      stick->setAxisValue(stick->horizontalAxisName, lx);
      stick->setAxisValue(stick->verticalAxisName, ly);
    }
    input.setAxis("Horizontal", lx);
    input.setAxis("Vertical", ly);
  } else if (lx != 0 || ly != 0) {
    // In the menus the left stick moves a pointer.
    const Screen& s = RenderSystem::of(*world_).screen();
    // The step is per frame, not per second: at full tilt on a 1080 pixel high screen it is 21.6
    // pixels, or 50 frames from bottom to top. Clamping keeps the pointer on the screen.
    const float speed = static_cast<float>(s.height) * 0.02f;
    mousePixels_ = {std::clamp(mousePixels_.x + lx * speed, 0.0f, static_cast<float>(s.width)),
                    std::clamp(mousePixels_.y + ly * speed, 0.0f, static_cast<float>(s.height))};
    input.setMousePosition(mousePixels_);
    pointerMove(kControllerPointer, mousePixels_);
  }
  const float rx = stickValue(pad, SDL_CONTROLLER_AXIS_RIGHTX);
  const float ry = -stickValue(pad, SDL_CONTROLLER_AXIS_RIGHTY);
  // The right stick aims: the touch kit's aim stick when the screen has one, the mouse axes too.
  if (TouchJoystick* aim = kit.findJoystick("Mouse X"); aim && !aim->dragging()) {
    aim->setAxisValue(aim->horizontalAxisName, rx);
    aim->setAxisValue(aim->verticalAxisName, ry);
  }
  // An idle right stick writes nothing here, so it does not overwrite the mouse axes with zero.
  // Full tilt writes 8.
  if (rx != 0 || ry != 0) {
    input.setAxis("Mouse X", rx * 8);
    input.setAxis("Mouse Y", ry * 8);
  }
  // A trigger past half way presses its kit button; only its own changes press or release, so a
  // finger on the same button stays.
  const std::pair<SDL_GameControllerAxis, PadButton> triggers[] = {
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadButton::LeftTrigger},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadButton::RightTrigger}};
  for (size_t i = 0; i < std::size(triggers); ++i) {
    // Triggers run from 0 to 32767, so raw 16384 counts as held and 16383 does not.
    const bool held = stickValue(pad, triggers[i].first) > 0.5f;
    if (held == triggerHeld_[i]) continue;
    // The state is stored even when no kit button is bound, so a trigger already held does not
    // press a button that appears later.
    triggerHeld_[i] = held;
    if (TouchButton* b = kitButton(*world_, triggers[i].second))
      held ? b->onPointerDown() : b->onPointerUp();
  }
}

void DesktopWindow::endFrame() {
  if (!world_) return;
  RenderSystem& render = RenderSystem::of(*world_);
  // Starts with the scene's draw calls; the UI's are added below if there is a renderer.
  drawCalls_ = render.lastFrame().drawCalls;
  // Said once in the log when first noticed; on screen for as long as it lasts.
  const PreferenceStore& prefs = world_->prefs();
  notice_.show(*world_,
               prefs.saveProblem().empty()
                   ? std::string()
                   : "Progress is not being saved: " + prefs.path() + " " + prefs.saveProblem());
  if (backend_) {
    // Laid out anew instead of using the picking cache, since the frame that just ran may have
    // changed the UI.
    const auto nodes = layoutUi(*world_, render.screen());
    std::vector<UiDrawCommand> commands = paintTextMeshes(*world_);
    std::vector<UiDrawCommand> ui = paintUi(*world_, nodes);
    // Text meshes come first in the list and the UI after them, so the UI is drawn on top.
    commands.insert(commands.end(), std::make_move_iterator(ui.begin()),
                    std::make_move_iterator(ui.end()));
    drawCalls_ += backend_->drawUi(std::move(commands), render.screen());
    int w = 0, h = 0;
    // The drawable size is asked for at the moment of showing the image, so `present` gets the
    // window's current pixel size.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    backend_->present(w, h);
  }
  // Swapped even without a renderer; the swap is also where vsync, when on, can hold the loop to
  // the display's rate.
  SDL_GL_SwapWindow(window_);
}

}  // namespace mc
