#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace mc {
class LoadContext;
class MeshRenderer;
}  // namespace mc

namespace mc::zone {

class Stats;

// An arrow that turns horizontally toward its enemy's radar dot. Within `minDistance` of the dot
// the arrow fades out and the dot fades in (both through the colour property `property` of their
// materials); an arrow material without that property only turns. When the enemy dies the dot
// and this object go in the same frame.
class EnemyRadar : public Component {
  MC_COMPONENT(EnemyRadar)
 public:
  Ref<Object> target;  // the enemy's radar dot
  Ref<Object> arrow;   // the arrow mesh whose material fades
  float minDistance = 10;
  std::string property;
  Ref<Stats> stats;  // found from the parent of `target` upward at start

  float alpha() const { return alpha_; }
  Color color() const { return color_; }
  Color colorDot() const { return colorDot_; }

  void start();
  void update();

  void onValidate(LoadContext& ctx, const std::string& path) const;

 private:
  void turn(Vector3 to);
  void fade(Vector3 to);

  float alpha_ = 1;
  Color color_;
  Color colorDot_;
};

}  // namespace mc::zone
