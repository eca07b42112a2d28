#pragma once

#include <nlohmann/json.hpp>

namespace mc::city {

// Layers of the city's static colliders (the robot's probes read them).
inline constexpr int kGroundLayer = 9;     // ground tiles and road surface
inline constexpr int kBuildingLayer = 10;  // buildings, low roofs, ramps, the boundary wall
inline constexpr int kOverheadLayer = 11;  // overhangs to crouch under

// The gameplay scene's city as one object tree (id "city"): ground tiles, a grid of straight
// roads, building blocks of several heights, overhangs, low roofs with ramps and a boundary.
nlohmann::ordered_json cityObject();
// The city's sun (a directional light with shadows, from the south-west in the afternoon), its
// Environment (sky, ambient light and fog) and its CityLighting, which switches both to the day
// or the dusk the menu chose (id "sun").
nlohmann::ordered_json sunObject();
// The eight player spawn points, all on streets (ids "spawn0".."spawn7").
nlohmann::ordered_json spawnPoints();
// The city's traffic (id "traffic"): waypoint loops along the road centre lines (both rings
// each way in two lanes, and two roads across the middle driven there and back) and the
// manager that keeps cars of the traffic car templates on them around `target` (the main camera,
// which follows whichever form the player has: robot, dragon or vehicle).
nlohmann::ordered_json trafficObject(const std::string& target);
// A template object as a scene object: `id`, `name` and `tag` at the root, the template's own
// ids prefixed with `prefix` (with their references; the template root's own id becomes `id`),
// and `fields` set on the root's components ({"Type": {"field": value}}).
nlohmann::ordered_json sceneCopy(const nlohmann::ordered_json& templ, const std::string& id,
                                 const std::string& prefix, const nlohmann::ordered_json& fields);
// The gameplay scene's player: the robot template, its combat heading following the camera,
// painted in the colour scheme the menu chose, and its context controls showing the canvas's
// robot controls.
nlohmann::ordered_json playerObject(const nlohmann::ordered_json& robotTemplate);
// The dragon template as the scene object "dragon", with the dragon's and the robot's controls of
// the gameplay canvas.
nlohmann::ordered_json dragonObject(const nlohmann::ordered_json& dragonTemplate);
// The gameplay scene's StartingForm (id "startingForm"): the robot "player" or the dragon
// "dragon", as the menu chose, chased by both enemy spawners.
nlohmann::ordered_json startingFormObject();

// Sets the orbit camera's pitch, field of view and orbit on `camera` (a scene object with Camera
// and CameraRotate components; other components and fields are kept), orbiting `target`. High
// and close behind the player, looking down the street: the player, the road ahead and the police
// on it read at once, and the street walls take the edges of the frame, not the middle; a
// building between the player and the camera pulls the camera in front of it.
void placeCamera(nlohmann::ordered_json& camera, const std::string& target);

// A scene of the city and its sun with the dragon as the player (headless runs drive the dragon
// there): an orbit camera, the dragon, the robot's (empty) control group and the canvas with the
// dragon's controls taken from the gameplay scene.
nlohmann::ordered_json dragonCityScene(const nlohmann::ordered_json& dragonTemplate,
                                       const nlohmann::ordered_json& gameplay);

}  // namespace mc::city
