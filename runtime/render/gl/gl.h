#pragma once
// The OpenGL ES 3.0 API, for the renderer's own files only (never included by a public header).

#include <GLES3/gl3.h>

#include <string>

namespace rt::gl {

// The name of the last GL error, or empty when there was none (clears the error flag).
std::string error_name();

}  // namespace rt::gl
