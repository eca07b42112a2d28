#pragma once

#include <nlohmann/json.hpp>

namespace mc::city {

// The player's other bodies beside the robot (id "playerForms"): the Transformation, the camera
// pivot, the morph model and the vehicle forms (the sports car, form 0, and the truck, form 1),
// from their templates, hidden until a transformation shows them. The forms' driving controls
// are the canvas object "drivingControls"; the robot's are "mobileControls".
nlohmann::ordered_json playerForms(const nlohmann::ordered_json& sportsCar,
                                   const nlohmann::ordered_json& truck,
                                   const nlohmann::ordered_json& morph);

// Adds the follow camera rig the transformation moves from form to form to the gameplay
// camera (beside its orbit camera, which keeps the robot).
void addFollowRig(nlohmann::ordered_json& camera);

}  // namespace mc::city
