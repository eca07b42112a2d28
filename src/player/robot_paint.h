#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/record.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace mc {

class LoadContext;
class MeshRenderer;

// One colour scheme of the robot: its armour plates, its frame (joints, limbs, gun), its chest
// light and its visor.
struct PaintScheme {
  MC_RECORD(PaintScheme);
  std::string name;
  Color armour = Color::white();
  Color frame = Color::white();
  Color glow = Color::white();
  Color visor = Color::white();
};

// Paints the robot's parts in the colour scheme the menu's second panel chose ("SelectedColors",
// an index into `schemes`; the first when the choice is missing or names no scheme), when the
// robot wakes.
class RobotPaint : public Component {
  MC_COMPONENT(RobotPaint)
 public:
  std::vector<Ref<MeshRenderer>> armour;
  std::vector<Ref<MeshRenderer>> frame;
  std::vector<Ref<MeshRenderer>> glow;
  std::vector<Ref<MeshRenderer>> visor;
  std::vector<PaintScheme> schemes;

  void awake();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void apply(const PaintScheme& scheme);
};

}  // namespace mc
