/*
 * Lights the city once, in awake, from the stored menu choice. The choice becomes an index into
 * variants, and apply copies that variant's values to the sun and the environment. apply keeps no
 * record of what it was given, so another call simply overwrites the look.
 */
#include "flow/city_lighting.h"

#include "platform/core/load_context.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "progress/choice_keys.h"

namespace mc {

MC_REFLECT_RECORD(LightingVariant) {
  r.noun("lighting variant")
      .field("name", &LightingVariant::name)
      .field("sunRotation", &LightingVariant::sunRotation)
      .field("sunColor", &LightingVariant::sunColor)
      .field("intensity", &LightingVariant::intensity)
      .field("skyColor", &LightingVariant::skyColor)
      .field("ambientColor", &LightingVariant::ambientColor)
      .field("fogColor", &LightingVariant::fogColor)
      .field("fogStart", &LightingVariant::fogStart)
      .field("fogEnd", &LightingVariant::fogEnd);
}

MC_REFLECT(CityLighting) {
  t.field("sun", &CityLighting::sun)
      .field("environment", &CityLighting::environment)
      .field("variants", &CityLighting::variants);
}

void CityLighting::awake() {
  if (variants.empty()) return;  // refused at load; a component built in code may lack them
  // The index is used below without a further check, so it must lie within the count passed here:
  // 0 to 2 for 3 variants. An empty list has no valid index, which is why it is turned away first.
  const int index =
      ChoiceKeys::read(world(), ChoiceKeys::Environment, static_cast<int>(variants.size()));
  apply(variants[static_cast<size_t>(index)]);
  log().info("city lighting: " + variants[static_cast<size_t>(index)].name);
}

void CityLighting::apply(const LightingVariant& variant) {
  // The sun and the environment are handled apart, so a city lacking one still gets the other's
  // values.
  if (sun) {
    sun->transform().setRotation(variant.sunRotation);
    sun->color = variant.sunColor;
    sun->intensity = variant.intensity;
  }
  if (environment) {
    environment->skyColor = variant.skyColor;
    environment->ambientColor = variant.ambientColor;
    environment->fogColor = variant.fogColor;
    environment->fogStart = variant.fogStart;
    environment->fogEnd = variant.fogEnd;
  }
}

void CityLighting::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!sun) ctx.error(path + ".sun", "expected the sun's light");
  if (!environment) ctx.error(path + ".environment", "expected the city's environment");
  if (variants.empty()) ctx.error(path + ".variants", "expected at least one lighting variant");
  // The fog needs a width above zero: 60 to 260 passes, 60 to 60 is refused, and so is a start of
  // -5. Either fault is reported under fogEnd.
  for (size_t i = 0; i < variants.size(); ++i)
    if (variants[i].fogEnd <= variants[i].fogStart || variants[i].fogStart < 0)
      ctx.error(path + ".variants[" + std::to_string(i) + "].fogEnd",
                "expected more metres than fogStart, which is 0 or more");
}

}  // namespace mc
