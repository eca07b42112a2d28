/*
 * Builds an animation clip from parsed JSON, checking shape and ranges as it goes. The length is
 * read first because key and event times are checked against it; tracks, root motion and events
 * follow. Problems are mostly recorded rather than ending the read, so one pass can report
 * several, and a single check at the end decides whether the caller gets the clip or null. Vector
 * and rotation channels share one key loop and differ only in how a value is converted.
 */
#include "platform/animation/animation_clip_reader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/json_file.h"
#include "platform/math/mathf.h"

namespace mc {

using json = nlohmann::json;

std::unique_ptr<AnimationClip> AnimationClipReader::read(const json& d, std::string name) {
  clip_ = std::make_unique<AnimationClip>();
  clip_->name = std::move(name);
  if (!isObject(d, "(root)", "an animation clip")) return nullptr;
  allowKeys(d, "", {"length", "loop", "events", "rootMotion", "tracks"});
  if (!d.contains("length")) error("length", "expected the clip's length in seconds (required)");
  clip_->length = number(d, "length", "", 1);
  // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
  if (!(clip_->length > 0)) error("length", "expected a positive number of seconds");
  clip_->loop = flag(d, "loop", "", false);
  if (const json* tracks = array(d, "tracks", "")) {
    clip_->tracks.resize(tracks->size());
    for (size_t i = 0; i < tracks->size(); ++i)
      readTrack((*tracks)[i], index("tracks", i), clip_->tracks[i]);
  }
  if (d.contains("rootMotion")) {
    // A channel left empty has already been reported by readVectors, so the range check passes
    // over it. The last key must equal the length exactly, not nearly.
    ClipChannel<Vector3>& root = clip_->rootMotion;
    readVectors(d, "rootMotion", "", root);
    // Whole loops add up the motion from the first key to the last.
    if (!root.empty() && (root.times.front() != 0 || root.times.back() != clip_->length))
      error("rootMotion.keys", "expected keys from time 0 to the clip's length");
  }
  if (const json* events = array(d, "events", "")) {
    for (size_t i = 0; i < events->size(); ++i)
      readEvent((*events)[i], index("events", i), clip_->events.emplace_back());
    // Sorting lets the file list events in any order; the stable sort keeps the file's order for
    // events at the same time.
    std::stable_sort(clip_->events.begin(), clip_->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  if (failed()) return nullptr;
  // Ownership passes to the caller and clip_ is left null; the next read makes a new one.
  return std::move(clip_);
}

void AnimationClipReader::readTrack(const json& j, const std::string& path, ClipTrack& out) {
  if (!isObject(j, path, "a track")) return;
  allowKeys(j, path, {"part", "position", "rotation", "scale"});
  out.part = text(j, "part", path);
  readVectors(j, "position", path, out.position);
  if (j.contains("rotation")) readRotations(j["rotation"], at(path, "rotation"), out.rotation);
  readVectors(j, "scale", path, out.scale);
  // Held back once anything in the file has failed, since a rejected channel may be the very
  // reason the track is empty.
  if (out.position.empty() && out.rotation.empty() && out.scale.empty() && !failed())
    error(path, "expected keys for position, rotation or scale");
}

// The value callback converts one key's value, or reports its own error and returns false. The
// first bad key ends the channel, keeping the keys before it; time and value are pushed together,
// so both lists stay equally long.
template <class T, class Value>
void AnimationClipReader::readChannel(const json& j, const std::string& path, ClipChannel<T>& out,
                                      Value&& value) {
  if (!isObject(j, path, "a channel {\"interpolation\", \"keys\"}")) return;
  allowKeys(j, path, {"interpolation", "keys"});
  if (j.contains("interpolation")) {
    const std::string mode = text(j, "interpolation", path);
    if (mode == "cubic")
      out.interpolation = Interpolation::Cubic;
    else if (mode != "linear" && !mode.empty())
      error(at(path, "interpolation"), "expected linear or cubic, found \"" + mode + "\"");
  }
  const json* keys = array(j, "keys", path);
  if (!keys || keys->empty())
    return error(at(path, "keys"), "expected an array of at least one [time, value] key");
  for (size_t i = 0; i < keys->size(); ++i) {
    const json& k = (*keys)[i];
    const std::string p = index(at(path, "keys"), i);
    float time = 0;
    if (!k.is_array() || k.size() != 2 || !jsonFloat(k[0], time) || !std::isfinite(time))
      return error(p,
                   "expected a key [time, value] with a finite time, found " + codec::describe(k));
    if (time < 0 || time > clip_->length)
      return error(p, "expected a time from 0 to the clip's length");
    // Equal times are refused too: 0, 0.5, 0.5 fails at the third key. Sampling divides by the gap
    // between neighbouring keys, so that gap must not be zero.
    if (!out.times.empty() && time <= out.times.back())
      return error(p, "expected keys in increasing time order");
    T v{};
    if (!value(k[1], p, v)) return;
    out.times.push_back(time);
    out.values.push_back(v);
  }
}

void AnimationClipReader::readVectors(const json& j, const char* key, const std::string& path,
                                      ClipChannel<Vector3>& out) {
  // An absent key is no error: the channel stays empty, which means the part keeps its rest pose
  // for that value.
  if (!j.contains(key)) return;
  readChannel(j[key], at(path, key), out, [&](const json& v, const std::string& p, Vector3& o) {
    float f[3];
    if (codec::readFloats(v, f, 3, 3) && std::isfinite(f[0]) && std::isfinite(f[1]) &&
        std::isfinite(f[2])) {
      o = Vector3(f[0], f[1], f[2]);
      return true;
    }
    error(p, "expected a value [x, y, z] of finite numbers, found " + codec::describe(v));
    return false;
  });
}

void AnimationClipReader::readRotations(const json& j, const std::string& path,
                                        RotationChannel& out) {
  readChannel(j, path, out, [&](const json& v, const std::string& p, Quaternion& o) {
    float f[4];
    // Only v.size() floats are checked, because with three numbers f[3] is never filled; the &&
    // keeps the check from running on a failed read.
    const bool ok = codec::readFloats(v, f, 3, 4) &&
                    std::all_of(f, f + v.size(), [](float x) { return std::isfinite(x); });
    if (ok && v.size() == 3) {
      o = Quaternion::euler(f[0], f[1], f[2]);
      return true;
    }
    // Four numbers are certain here, as three good ones have returned above. A length under about
    // 0.001 is refused since it gives no direction to normalize; [0, 0, 0, 2] is accepted and
    // becomes [0, 0, 0, 1].
    if (ok && f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3] > 1e-6f) {
      o = Quaternion(f[0], f[1], f[2], f[3]).normalized();
      return true;
    }
    error(p, "expected a rotation [x, y, z, w] (not zero) or Euler degrees [x, y, z], found " +
                 codec::describe(v));
    return false;
  });
  // Must follow the key loop, as the spans are worked out from neighbouring keys and sampling
  // indexes them by key.
  out.prepare();
}

void AnimationClipReader::readEvent(const json& j, const std::string& path, ClipEvent& out) {
  if (!isObject(j, path, "a clip event")) return;
  allowKeys(j, path, {"time", "method", "arg"});
  if (!j.contains("time")) error(at(path, "time"), "expected a time in clip seconds (required)");
  const float seconds = number(j, "time", path, 0);
  if (seconds < 0 || seconds > clip_->length)
    error(at(path, "time"), "expected a time from 0 to the clip's length");
  // Events are stored as a fraction of the clip: second 1.5 of a clip of length 2 becomes 0.75.
  out.time = clamp01(seconds / clip_->length);
  out.method = text(j, "method", path);
  if (j.contains("arg")) eventArg(j["arg"], at(path, "arg"), out.arg);
}

}  // namespace mc
