#pragma once

// The one place that names the graphics API headers. The renderer uses the OpenGL 3.3 core
// subset that GLES 3.0 shares; a GLES build swaps these includes and kShaderHeader.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

namespace mc::gl {

// Put before every shader's source.
inline constexpr const char* kShaderHeader = "#version 330 core\nprecision highp float;\n";

}  // namespace mc::gl
