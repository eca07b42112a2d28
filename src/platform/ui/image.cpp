/*
 * Registers the image's public values as reflected fields; the class has no behaviour of its own.
 */
#include "platform/ui/image.h"

#include "platform/core/reflect.h"

namespace mc {

MC_REFLECT(Image) {
  t.field("picture", &Image::picture)
      .field("fillAmount", &Image::fillAmount)
      .field("color", &Image::color)
      .field("preserveAspect", &Image::preserveAspect);
}

}  // namespace mc
