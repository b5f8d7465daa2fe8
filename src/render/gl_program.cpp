/*
 * Compiles a vertex and a fragment shader and links them into a program, turning any failure into
 * an error that names the program, the stage and the driver's log. Each failure path deletes what
 * was created before it.
 */
#include "render/gl_program.h"

#include <vector>

namespace render {

namespace {

// The length may be 0 when there is no log; the buffer then still holds one zero byte, which gives
// an empty string.
std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, a name GL does not give to a shader, and writes `error` only then.
GLuint compile_shader(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = info_log(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// The caller owns the returned program and must delete it.
platform::Result<GLuint> link_program(const char* name, const std::string& vertex,
                                      const std::string& fragment) {
    using R = platform::Result<GLuint>;
    std::string error;
    GLuint vs = compile_shader(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return R::fail(std::string(name) + " vertex shader: " + error);
    GLuint fs = compile_shader(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return R::fail(std::string(name) + " fragment shader: " + error);
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program, so this is
    // right whether or not linking succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = info_log(program, true);
        glDeleteProgram(program);
        return R::fail(std::string(name) + " program: " + error);
    }
    return R::ok(program);
}

}  // namespace render
