#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/record.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/quaternion.h"

namespace mc {

class Environment;
class Light;
class LoadContext;

// One look of the city: the sun's direction, colour and strength, the sky, the ambient light
// and the fog.
struct LightingVariant {
  MC_RECORD(LightingVariant);
  std::string name;
  Quaternion sunRotation;
  Color sunColor = Color::white();
  float intensity = 1;
  Color skyColor;
  Color ambientColor;
  Color fogColor;
  float fogStart = 60;
  float fogEnd = 260;
};

// Lights the city as the menu's environment choice asks ("SelectedEnvironment", an index into
// `variants`; the first when the choice is missing or names no variant), when the scene loads.
class CityLighting : public Component {
  MC_COMPONENT(CityLighting)
 public:
  Ref<Light> sun;
  Ref<Environment> environment;
  std::vector<LightingVariant> variants;

  void awake();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  // Gives the sun and the environment the looks of `variants[index]`.
  void apply(const LightingVariant& variant);
};

}  // namespace mc
