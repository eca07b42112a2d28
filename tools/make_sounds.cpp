// Synthesises the game's sounds into assets/sounds as 16-bit mono WAV files. Run by hand after
// changing it; its output is committed:
//   ./build/release/tools/make_sounds assets
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

uint32_t g_seed = 12345;
// A linear congruential generator that wraps at 32 bits. The top 24 bits become a float from -1 up
// to, but not including, 1. The state is shared and starts from a fixed seed, so a run repeats
// exactly, but adding or reordering noise draws changes every sound made later.
float noise() {
  g_seed = g_seed * 1664525u + 1013904223u;
  return static_cast<float>(g_seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

using Samples = std::vector<float>;

Samples make(float seconds, const std::function<float(float t, int i)>& f) {
  Samples s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = f(static_cast<float>(i) / kRate, static_cast<int>(i));
  return s;
}

// One-pole low-pass in place.
void lowPass(Samples& s, float cutoff) {
  // The share of the remaining gap closed at each sample: at a cutoff of 300 Hz it is about 0.08,
  // at 3500 Hz about 0.63.
  const float a = 1 - std::exp(-kTau * cutoff / kRate);
  float y = 0;
  for (float& x : s) x = y += a * (x - y);
}

// Runs after the filter, which changes the peak. Silence is left as it is, which avoids a division
// by zero.
void normalise(Samples& s, float peak) {
  float m = 0;
  for (float x : s) m = std::max(m, std::abs(x));
  if (m > 0)
    for (float& x : s) x *= peak / m;
}

// The last `fade` seconds blend into the start, so the file loops without a click.
void makeLoop(Samples& s, float fade) {
  const auto n = static_cast<size_t>(fade * kRate);
  for (size_t i = 0; i < n; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(n);
    // At i = 0 the weight is 0, so the new first sample is the one that used to follow the new
    // last sample, and the wrap continues the old wave. The fade may take at most half the
    // samples, or the tail would be read after being overwritten.
    s[i] = s[i] * w + s[s.size() - n + i] * (1 - w);
  }
  s.resize(s.size() - n);
}

bool write(const std::string& path, const Samples& s) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(s.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  // Format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, 2 bytes per
  // sample, 16 bits.
  u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
  out.write("data", 4);
  u32(bytes);
  for (float x : s) {
    // Clamped before scaling, since a value beyond the 16-bit range would not survive the cast.
    const auto v = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767));
    u16(static_cast<uint16_t>(v));
  }
  return static_cast<bool>(out);
}

float square(float phase) {
  return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
}

// Phase counts cycles: 0 gives 1, a half gives -1.
float triangle(float phase) {
  return 4 * std::abs(std::fmod(phase, 1.0f) - 0.5f) - 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds ASSETS_DIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/sounds/";
  // A failed write does not stop the later sounds; it only turns the exit code into 1.
  bool ok = true;

  Samples click = make(0.06f, [](float t, int) {
    return (std::sin(kTau * 1800 * t) * 0.7f + noise() * 0.3f) * std::exp(-t * 90);
  });
  normalise(click, 0.8f);
  ok &= write(dir + "button_click.wav", click);

  Samples shot = make(0.35f, [](float t, int) {
    return noise() * std::exp(-t * 18) + std::sin(kTau * 90 * t) * std::exp(-t * 25);
  });
  lowPass(shot, 3500);
  normalise(shot, 0.9f);
  ok &= write(dir + "shot.wav", shot);

  Samples boom = make(1.8f, [](float t, int) {
    // The pitch is the slope of the phase, 45 - 30t: it falls from 45 Hz to 0 at 1.5 s, when the
    // decay has all but silenced it.
    const float rumble = std::sin(kTau * (45 - 15 * t) * t);
    return (noise() * 0.8f + rumble * 0.6f) * std::exp(-t * 2.5f) * std::min(t * 200, 1.0f);
  });
  lowPass(boom, 900);
  normalise(boom, 0.95f);
  ok &= write(dir + "explosion.wav", boom);

  // Whole cycles of every partial in one second: the engine loops seamlessly.
  Samples engine = make(1.0f, [](float t, int) {
    const float wobble = 1 + 0.05f * std::sin(kTau * 6 * t);
    return (2 * std::fmod(55 * t, 1.0f) - 1) * 0.5f + std::sin(kTau * 110 * t) * 0.3f * wobble +
           noise() * 0.05f;
  });
  lowPass(engine, 1200);
  normalise(engine, 0.6f);
  ok &= write(dir + "engine.wav", engine);

  Samples city =
      make(6.5f, [](float t, int) { return noise() * 0.5f + std::sin(kTau * 60 * t) * 0.05f; });
  lowPass(city, 300);
  // The half-second fade is cut off, so 6.5 s become 6 s, which hold 360 whole cycles of the 60 Hz
  // hum.
  makeLoop(city, 0.5f);
  normalise(city, 0.35f);
  ok &= write(dir + "city_ambience.wav", city);

  // Eight bars of a minor arpeggio over a bass line at 120 beats a minute.
  const float roots[4] = {110.0f, 87.31f, 130.81f, 98.0f};  // A, F, C, G
  Samples music = make(8.0f, [&](float t, int) {
    // Each root lasts two seconds, so the four of them fill the 8 seconds once.
    const int bar = static_cast<int>(t / 2) % 4;
    const float step = std::fmod(t, 0.125f);
    const int note = static_cast<int>(t / 0.125f) % 4;
    const float ratios[4] = {1, 1.2f, 1.5f, 2};
    // Root, minor third, fifth and octave, one octave above the bass: over 110 Hz they are 220,
    // 264, 330 and 440 Hz.
    const float f = roots[bar] * 2 * ratios[note];
    const float lead = square(f * t) * 0.18f * std::exp(-step * 22);
    const float bass = triangle(roots[bar] * t) * 0.35f;
    const float beat = std::fmod(t, 0.5f);
    const float kick =
        std::sin(kTau * (60 + 80 * std::exp(-beat * 30)) * beat) * std::exp(-beat * 14) * 0.5f;
    return lead + bass + kick;
  });
  lowPass(music, 5000);
  normalise(music, 0.7f);
  ok &= write(dir + "music_loop.wav", music);
  return ok ? 0 : 1;
}
