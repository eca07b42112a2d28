#pragma once

// The looks the menu offers, shared by the city generator (which writes them into the gameplay
// scene) and the art tool (which paints the menu's pictures of them).
namespace mc::looks {

struct Rgb {
  float r, g, b;
};

// The robot's colour schemes; the first is the robot template's own colours.
struct RobotScheme {
  const char* name;
  Rgb armour, frame, glow, visor;
};

inline constexpr RobotScheme kRobotSchemes[] = {
    {"Steel", {0.55f, 0.6f, 0.68f}, {0.25f, 0.27f, 0.32f}, {1, 0.8f, 0.2f}, {0.8f, 0.15f, 0.1f}},
    {"Crimson", {0.72f, 0.16f, 0.14f}, {0.2f, 0.2f, 0.22f}, {1, 0.85f, 0.3f}, {0.3f, 0.85f, 1}},
    {"Jungle", {0.36f, 0.5f, 0.26f}, {0.3f, 0.26f, 0.18f}, {0.6f, 1, 0.4f}, {1, 0.6f, 0.1f}},
    {"Gold", {0.9f, 0.7f, 0.2f}, {0.15f, 0.15f, 0.18f}, {0.4f, 0.9f, 1}, {0.3f, 0.6f, 1}},
};

// The city's lights: the sun (pitch and heading in degrees, colour, strength), the sky, the
// ambient light and the fog. The first is the day.
struct CityLight {
  const char* name;
  float sunPitch, sunHeading;
  Rgb sun;
  float intensity;
  Rgb sky, ambient, fog;
  float fogStart, fogEnd;
};

inline constexpr CityLight kCityLights[] = {
    // An afternoon sun from the south-west; a cool ambient keeps shaded walls and the robot's
    // back readable against it.
    {"Day",
     50,
     -30,
     {1, 0.95f, 0.86f},
     1,
     {0.56f, 0.72f, 0.88f},
     {0.45f, 0.48f, 0.55f},
     {0.7f, 0.78f, 0.86f},
     80,
     300},
    // A low orange sun from the west under a violet sky; the fog closes in a little, and a
    // warmer, stronger ambient keeps the streets the low sun leaves in shade readable.
    {"Dusk",
     30,
     -100,
     {1, 0.62f, 0.38f},
     1,
     {0.45f, 0.34f, 0.5f},
     {0.6f, 0.52f, 0.62f},
     {0.62f, 0.47f, 0.5f},
     60,
     240},
};

}  // namespace mc::looks
