#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "player/transformed.h"

namespace mc {

class Animator;
class FollowCameraRig;
class LoadContext;

// Turns the player robot into one of its vehicle forms and back: hides the shown form, plays the
// morph model in its place until its clip has played once, then shows the destination form there
// (a vehicle 1 m higher), moves the follow camera rig to it and sends both enemy spawners after
// it. An armed robot first puts its weapon away for 0.5 s of scaled time.
class Transformation : public Component {
  MC_COMPONENT(Transformation)
 public:
  Ref<Object> CameraPivot;
  Ref<FollowCameraRig> RoboCam;
  Ref<Object> Robot;
  Ref<Object> GenericObj;
  Ref<Animator> GenericAnim;
  Ref<Object> GenericHead;
  Ref<Object> RobotHead;
  std::vector<Transformed> TransformedList;
  Ref<Object> Controls;
  Ref<Object> AISpawnerRobot;
  Ref<Object> AiSpawnerPolice;
  bool TransformingBack = false;
  int currentId = 0;

  void update();
  void onValidate(LoadContext& ctx, const std::string& path) const;

  void TransformRobot(int id);
  void TransFormBack();
  void TransformIt();

 private:
  Routine DisarmThenTransform();
  void completeMorph();
  // The rig follows `target`; on the robot's head it stands aside for the orbit camera of the
  // same camera, which keeps the robot's view and its camera-relative controls.
  void follow(const Ref<Object>& target);
  void switchTargets(Object* body);
  bool knowsForm(int id, const char* command);
};

}  // namespace mc
