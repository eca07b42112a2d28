#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/render/ui_draw_command.h"
#include "platform/ui/ui_layout.h"

namespace mc {

// The looks of the UI components on the laid-out nodes, in draw order.
std::vector<UiDrawCommand> paintUi(World& world, const std::vector<UiNode>& nodes);

// The text meshes seen by the main camera, as screen text facing the viewer: a line is
// `characterSize` metres tall where the mesh stands. Drawn under the UI.
std::vector<UiDrawCommand> paintTextMeshes(World& world);

// The colour a button of that base colour shows in its state.
Color buttonLook(Color base, bool interactable, bool hovered, bool pressed);

}  // namespace mc
