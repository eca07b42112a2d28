#pragma once

#include <string>

#include "platform/render/gl/gl.h"

namespace mc::gl {

// Compiles and links a vertex and fragment shader (kShaderHeader goes first); 0 and `error`
// set on failure.
GLuint buildProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace mc::gl
