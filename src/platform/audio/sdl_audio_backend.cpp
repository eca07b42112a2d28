/*
 * Mixes the game's sounds in software on an SDL audio device. The main thread adds voices in
 * handle, and in update it refreshes their gains and erases finished ones. SDL's audio thread runs
 * callback and mix over the same voices, with SDL holding the device lock meanwhile, so the main
 * thread takes that lock to touch them. Either side may mark a voice done, but only update erases
 * it, so mix never changes the list.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/audio/spatial_audio.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/render/camera.h"

namespace mc {

namespace {

// A name starting with music counts at once; forest_ambience counts only while looping, so played
// once it follows the effects volume.
bool isMusic(const std::string& name, bool loop) {
  return name.rfind("music", 0) == 0 || (loop && name.find("ambience") != std::string::npos);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string soundsDir, Log& log,
                                                       std::string& error) {
  // A machine without a sound card or sound server: say so once instead of letting the sound
  // libraries print their search.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const bool server = runtime && (std::filesystem::exists(std::string(runtime) + "/pulse/native") ||
                                  std::filesystem::exists(std::string(runtime) + "/pipewire-0"));
  // An explicit SDL_AUDIODRIVER skips this check, so a chosen driver that needs no hardware can
  // still be opened.
  if (!std::getenv("SDL_AUDIODRIVER") && !server && !std::filesystem::exists("/dev/snd")) {
    error = "no sound card or sound server";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio (") + SDL_GetError() + ")";
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend(std::move(soundsDir), log));
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioBackend::callback;
  // SDL keeps this raw pointer for the callback, so the backend must stay at this address until
  // the device is closed.
  want.userdata = b.get();
  // With 0 allowed changes SDL converts to the hardware's format itself, so mix can count on
  // stereo floats at kRate.
  b->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!b->device_) {
    error = std::string("no audio device (") + SDL_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens a device paused; the callback starts running only from here.
  SDL_PauseAudioDevice(b->device_, 0);
  return b;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing comes first: it ends the callback before the voices and clips it reads are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads a clip on first use and caches the result. A file that fails to load is cached as an empty
// clip, so its warning appears once and mix skips its voices.
std::shared_ptr<const SdlAudioBackend::Clip> SdlAudioBackend::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto c = std::make_shared<Clip>();
  const std::string path = dir_ + "/" + name + ".wav";
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &data, &length)) {
    log_.warning("Missing sound " + path + ": played silent");
  } else {
    SDL_AudioCVT cvt;
    // One channel at kRate lets mix step one sample per output frame and apply a gain per ear.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1,
                          kRate) < 0) {
      log_.warning("Unreadable sound " + path + ": played silent");
    } else {
      // SDL converts in place and the data may grow on the way: 1000 bytes with a len_mult of 4
      // need a buffer of 4000.
      std::vector<Uint8> buffer(static_cast<size_t>(length) *
                                static_cast<size_t>(std::max(cvt.len_mult, 1)));
      std::copy(data, data + length, buffer.begin());
      cvt.buf = buffer.data();
      cvt.len = static_cast<int>(length);
      if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
        c->samples.resize(static_cast<size_t>(bytes) / sizeof(float));
        std::copy_n(reinterpret_cast<const float*>(buffer.data()), c->samples.size(),
                    c->samples.begin());
      }
    }
    SDL_FreeWAV(data);
  }
  return clips_[name] = c;
}

void SdlAudioBackend::handle(const AudioEvent& e) {
  SDL_LockAudioDevice(device_);
  if (e.kind == AudioEvent::Kind::Stop) {
    // One-shots play on to their end, and an emitter that no longer exists matches no voice.
    for (Voice& v : voices_)
      if (!v.oneShot && v.emitter.get() && v.emitter.get() == e.emitter.get()) v.done = true;
    SDL_UnlockAudioDevice(device_);
    return;
  }
  SDL_UnlockAudioDevice(device_);
  Voice v;
  // Fetched with the lock released, since reading and converting a file under it would hold up the
  // audio callback.
  v.clip = clip(e.clip);
  v.volume = e.volume;
  v.emitter = e.emitter;
  v.point = e.point;
  v.oneShot = e.kind != AudioEvent::Kind::Play;
  v.spatial = e.kind == AudioEvent::Kind::PlayAtPoint || e.emitter.get();
  const AudioSource* source = e.emitter.get();
  // Only Play can loop; a one-shot from a looping source still plays once.
  v.loop = e.kind == AudioEvent::Kind::Play && source && source->loop;
  v.music = isMusic(e.clip, v.loop);
  SDL_LockAudioDevice(device_);
  // A source plays one clip at a time; its one-shots overlap it.
  if (e.kind == AudioEvent::Kind::Play)
    for (Voice& old : voices_)
      if (!old.oneShot && old.emitter.get() == source) old.done = true;
  voices_.push_back(std::move(v));
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::update(World& world) {
  const AudioSystem& system = AudioSystem::of(world);
  const Camera* listener = Camera::main(world);
  const Vector3 ear = listener ? listener->transform().position() : Vector3();
  const Vector3 right = listener ? listener->transform().right() : Vector3::right();
  SDL_LockAudioDevice(device_);
  master_ = std::clamp(system.masterVolume, 0.0f, 1.0f);
  music_ = std::clamp(system.musicVolume, 0.0f, 1.0f);
  effects_ = std::clamp(system.effectsVolume, 0.0f, 1.0f);
  for (Voice& v : voices_) {
    AudioSource* source = v.emitter.get();
    // A source's own clip ends with the source (destroyed, disabled or stopped).
    if (!v.oneShot && (!source || !source->isPlaying())) v.done = true;
    // A voice follows its source; when the source is gone, a one-shot stays at the last point
    // copied here.
    if (source) v.point = source->transform().position();
    float mute = source && source->mute ? 0.0f : 1.0f;
    if (v.spatial && listener) {
      spatialGains(ear, right, v.point, v.left, v.right);
    } else {
      v.left = v.right = 1;
    }
    v.left *= mute;
    v.right *= mute;
  }
  // Done under the lock, as mix walks this same list on the audio thread.
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
  SDL_UnlockAudioDevice(device_);
}

// Voices already marked done still count until the next update erases them.
int SdlAudioBackend::voices() const {
  SDL_LockAudioDevice(device_);
  const int n = static_cast<int>(voices_.size());
  SDL_UnlockAudioDevice(device_);
  return n;
}

void SdlAudioBackend::callback(void* self, Uint8* stream, int bytes) {
  // A frame is two floats, so 4096 bytes make 512 frames.
  static_cast<SdlAudioBackend*>(self)->mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioBackend::mix(float* out, int frameCount) {
  const size_t frames = frameCount > 0 ? static_cast<size_t>(frameCount) : 0;
  // The voices below add to the buffer, so it has to start from silence.
  std::fill(out, out + 2 * frames, 0.0f);
  for (Voice& v : voices_) {
    if (v.done || !v.clip || v.clip->samples.empty()) {
      // With an empty clip, a looping voice is kept until its source stops; others end at once.
      v.done = v.done || v.oneShot || !v.loop;
      continue;
    }
    const std::vector<float>& s = v.clip->samples;
    const float gain = v.volume * master_ * (v.music ? music_ : effects_);
    const float gl = gain * v.left, gr = gain * v.right;
    auto pos = static_cast<size_t>(v.position);
    for (size_t i = 0; i < frames; ++i) {
      // Checked before each read. With 600 samples and 512 frames, the second call plays 88
      // samples, then ends the voice or wraps to 0.
      if (pos >= s.size()) {
        if (!v.loop) {
          v.done = true;
          break;
        }
        pos = 0;
      }
      out[2 * i] += s[pos] * gl;
      out[2 * i + 1] += s[pos] * gr;
      ++pos;
    }
    v.position = static_cast<double>(pos);
  }
  // Voices simply add up: two at 0.7 give 1.4, which goes out as 1.
  for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace mc
