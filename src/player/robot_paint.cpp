/*
 * Colours the robot's meshes on waking: the stored menu choice picks a scheme, and each of its
 * four colours goes to the renderers in the part list of the same name. Loading reports an empty
 * slot in these lists by its index, while painting passes over it.
 */
#include "player/robot_paint.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "progress/choice_keys.h"

namespace mc {

MC_REFLECT_RECORD(PaintScheme) {
  r.noun("paint scheme")
      .field("name", &PaintScheme::name)
      .field("armour", &PaintScheme::armour)
      .field("frame", &PaintScheme::frame)
      .field("glow", &PaintScheme::glow)
      .field("visor", &PaintScheme::visor);
}

MC_REFLECT(RobotPaint) {
  t.field("armour", &RobotPaint::armour)
      .field("frame", &RobotPaint::frame)
      .field("glow", &RobotPaint::glow)
      .field("visor", &RobotPaint::visor)
      .field("schemes", &RobotPaint::schemes);
}

namespace {

void paint(const std::vector<Ref<MeshRenderer>>& parts, Color color) {
  for (const Ref<MeshRenderer>& part : parts)
    if (part) part->material.color = color;
}

}  // namespace

void RobotPaint::awake() {
  if (schemes.empty()) return;  // refused at load; a component built in code may lack them
  // For a non-empty list read returns an index from 0 to size - 1, so it can be used as it is:
  // with 3 schemes a stored 2 gives the last one and a stored 3 gives 0.
  const int index = ChoiceKeys::read(world(), ChoiceKeys::Colors, static_cast<int>(schemes.size()));
  apply(schemes[static_cast<size_t>(index)]);
  log().info("robot paint: " + schemes[static_cast<size_t>(index)].name);
}

void RobotPaint::apply(const PaintScheme& scheme) {
  paint(armour, scheme.armour);
  paint(frame, scheme.frame);
  paint(glow, scheme.glow);
  paint(visor, scheme.visor);
}

void RobotPaint::onValidate(LoadContext& ctx, const std::string& path) const {
  if (schemes.empty()) ctx.error(path + ".schemes", "expected at least one paint scheme");
  const std::pair<const char*, const std::vector<Ref<MeshRenderer>>*> lists[] = {
      {"armour", &armour}, {"frame", &frame}, {"glow", &glow}, {"visor", &visor}};
  // Each empty slot gets its own error, so one load names them all, for example ".armour[2]".
  for (const auto& [name, parts] : lists)
    for (size_t i = 0; i < parts->size(); ++i)
      if (!(*parts)[i])
        ctx.error(path + "." + name + "[" + std::to_string(i) + "]", "expected a part's renderer");
}

}  // namespace mc
