/*
 * Holds a sound as its bare name and converts it to and from data and text, with the empty name
 * standing for no sound.
 */
#pragma once

#include <string>

#include "platform/core/field_codec.h"

namespace mc {

// A sound by its name under assets/sounds; written in data as the name.
struct AudioClip {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

template <>
struct FieldCodec<AudioClip> : PlainCodec<AudioClip> {
  static void load(const nlohmann::json& j, AudioClip& out, LoadContext& ctx,
                   const std::string& path) {
    if (codec::isNull(j)) return void(out = {});
    // Anything but null or text is reported, and out keeps the value it had.
    if (!codec::isText(j))
      return ctx.error(path, "expected a sound name, found " + codec::describe(j));
    out.name = codec::asText(j);
  }
  // No sound prints as null, which parse turns back into the empty name.
  static std::string format(const AudioClip& v) { return v ? v.name : "null"; }
  static bool parse(const std::string& text, AudioClip& out, World&) {
    out.name = text == "null" ? "" : text;
    return true;
  }
};

}  // namespace mc
