/*
 * Animates a floating text from its age on the fixed clock, which awake starts. Each update
 * recomputes the age, then applies removal, fading, growth, rising and facing, and finally copies
 * `text` into both layers, so a later change to it still shows.
 */
#include "zone/hit.h"

#include "platform/core/load_context.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"

namespace mc::zone {

MC_REFLECT(Hit) {
  t.field("yellow", &Hit::yellow)
      .field("black", &Hit::black)
      .field("lifespan", &Hit::lifespan)
      .field("fadeTime", &Hit::fadeTime)
      .field("fadeSpeed", &Hit::fadeSpeed)
      .field("maxSize", &Hit::maxSize)
      .field("speed", &Hit::speed)
      .field("text", &Hit::text);
}

void Hit::awake() {
  startTime_ = time().fixedTime;
}

void Hit::update() {
  currentTime_ = static_cast<float>(time().fixedTime - startTime_);
  if (currentTime_ > lifespan) world().destroy(object());
  if (currentTime_ > fadeTime) {
    // With `fadeTime` 1 and `fadeSpeed` 1, age 1.5 gives 0.5 and age 2 gives 0. A larger
    // `fadeSpeed` lowers the starting alpha too.
    const float alpha = (fadeTime - (currentTime_ - fadeTime)) / fadeSpeed;
    for (TextMesh* layer : {yellow.get(), black.get()})
      if (layer) layer->color.a = alpha;
  }
  // Size follows age, from about 0.03 at birth to 1 after roughly 0.32 s. The test precedes the
  // step, so the last one may pass `maxSize` slightly.
  if (transform().localScale().x < maxSize) {
    const float s = (currentTime_ + 0.01f) * 3;
    transform().setLocalScale({s, s, s});
  }
  transform().setPosition(transform().position() + Vector3::up() * (speed * time().deltaTime));
  if (const Camera* cam = Camera::main(world())) transform().lookAt(cam->transform().position());
  for (TextMesh* layer : {yellow.get(), black.get()})
    if (layer) layer->text = text;
}

void Hit::onValidate(LoadContext& ctx, const std::string& path) const {
  if (!yellow) ctx.error(path + ".yellow", "expected the coloured TextMesh");
  if (!black) ctx.error(path + ".black", "expected the shadow TextMesh");
  if (fadeSpeed == 0) ctx.error(path + ".fadeSpeed", "expected a fade divisor other than 0");
}

}  // namespace mc::zone
