#pragma once
// Compiling and linking GLSL ES programs. Needs a current GL context; include after a GL header.

#include <GLES3/gl3.h>

#include <string>

#include "platform/core/result.h"

namespace render {

/// A linked program from vertex and fragment sources; the error names the stage and the log.
platform::Result<GLuint> link_program(const char* name, const std::string& vertex,
                                      const std::string& fragment);

}  // namespace render
