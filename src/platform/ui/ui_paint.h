#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/ui_layout.h"

namespace mc {

// One thing the drawn UI shows, in screen pixels from the lower-left corner.
struct UiDrawCommand {
  enum class Kind { Rect, Image, Text };
  Kind kind = Kind::Rect;
  UiRect rect;
  Color color;
  float radius = 0;     // rounded corners of a rect (pixels); half the height makes a pill
  std::string texture;  // Image: picture name under assets/textures
  float u1 = 1;         // Image: the right edge of the texture shown (fill amount)
  std::string text;     // Text: wrapped to the rect's width
  float fontPixels = 24;
  int alignX = 1, alignY = 1;  // Text: 0 left/bottom, 1 centre, 2 right/top
};

// The looks of the UI components on the laid-out nodes, in draw order.
std::vector<UiDrawCommand> paintUi(World& world, const std::vector<UiNode>& nodes);

// The text meshes seen by the main camera, as screen text facing the viewer: a line is
// `characterSize` metres tall where the mesh stands. Drawn under the UI.
std::vector<UiDrawCommand> paintTextMeshes(World& world);

// The colour a button of that base colour shows in its state.
Color buttonLook(Color base, bool interactable, bool hovered, bool pressed);

}  // namespace mc
