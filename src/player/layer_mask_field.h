#pragma once

// Layer masks are an engine field type now.
#include "platform/physics/layer_mask_field.h"
