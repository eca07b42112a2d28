#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

namespace mc {

class DragonController;
class LoadContext;

// The dragon's input: samples its buttons every frame and, every physics step, forms the move
// vector (camera-relative in adventure mode) and calls DragonController::Move.
class DragonUserInput : public Component {
  MC_COMPONENT(DragonUserInput)

  Ref<DragonController> m_Character;
  Ref<Object> m_Cam;
  Vector3 m_CamForward;
  Vector3 m_Move;
  bool m_Jump = false;

 public:
  bool sprint = false;
  bool upButton = false;
  bool downBtn = false;
  bool fire = false;

  void start();
  void update();
  void fixedUpdate();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  Vector3 move() const { return m_Move; }
};

}  // namespace mc
