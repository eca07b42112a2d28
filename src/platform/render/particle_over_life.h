#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/math/color.h"

namespace mc {

// A value over a particle's life: keys at life fractions 0..1 in increasing order, linear
// between them and level beyond the first and the last. No keys reads as `T{}`.
template <class T>
struct OverLife {
  struct Key {
    float t;
    T value;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys;

  T sample(float t) const {
    if (keys.empty()) return T{};
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
      if (t < keys[i].t) {
        const Key &a = keys[i - 1], &b = keys[i];
        return lerpUnclamped(a.value, b.value, (t - a.t) / (b.t - a.t));
      }
    return keys.back().value;
  }
  static OverLife constant(T v) { return {{{0, v}}}; }
  bool operator==(const OverLife&) const = default;
};

using SizeOverLife = OverLife<float>;
using ColorOverLife = OverLife<Color>;

// A number drawn anew for each particle between `min` and `max`; data form `2` or `[1, 3]`.
struct FloatRange {
  float min = 0, max = 0;
  bool operator==(const FloatRange&) const = default;
};

namespace particle_codec {
void load(const nlohmann::json& j, SizeOverLife& out, LoadContext& ctx, const std::string& path);
void load(const nlohmann::json& j, ColorOverLife& out, LoadContext& ctx, const std::string& path);
void load(const nlohmann::json& j, FloatRange& out, LoadContext& ctx, const std::string& path);
std::string format(const SizeOverLife& v);
std::string format(const ColorOverLife& v);
std::string format(const FloatRange& v);
bool parse(const std::string& text, SizeOverLife& out);
bool parse(const std::string& text, ColorOverLife& out);
bool parse(const std::string& text, FloatRange& out);
}  // namespace particle_codec

// Data form: [[t, value], ...], t from 0 to 1 increasing; a colour value is [r, g, b(, a)].
// The text form is the same JSON.
template <class T>
struct ParticleFieldCodec : PlainCodec<T> {
  static void load(const nlohmann::json& j, T& out, LoadContext& ctx, const std::string& path) {
    particle_codec::load(j, out, ctx, path);
  }
  static std::string format(const T& v) { return particle_codec::format(v); }
  static bool parse(const std::string& text, T& out, World&) {
    return particle_codec::parse(text, out);
  }
};

template <>
struct FieldCodec<SizeOverLife> : ParticleFieldCodec<SizeOverLife> {};
template <>
struct FieldCodec<ColorOverLife> : ParticleFieldCodec<ColorOverLife> {};
template <>
struct FieldCodec<FloatRange> : ParticleFieldCodec<FloatRange> {};

}  // namespace mc
