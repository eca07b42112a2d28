#pragma once

#include <nlohmann/json.hpp>

namespace mc::city {

// A street of the gameplay city for trying the robot's car handling (scene CarYard): the gameplay
// scene's city, sun, camera and player, the player on the street at (0, 0, -30) facing north, the
// robot's controls of the gameplay canvas (shown; the transform buttons without their buttons,
// there being no vehicle forms), a police car parked just ahead of the robot without its driving
// parts and two traffic cars standing still 5.5 m to its east and west.
nlohmann::ordered_json carYardScene(const nlohmann::ordered_json& gameplay,
                                    const nlohmann::ordered_json& eastCar,
                                    const nlohmann::ordered_json& westCar,
                                    const nlohmann::ordered_json& policeCar);

}  // namespace mc::city
