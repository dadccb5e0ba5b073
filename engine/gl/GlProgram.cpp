/*
 * Builds a GL program from two shader sources and sets its uniforms by name. The constructor
 * compiles both stages, links them and logs what fails, leaving the id at 0 unless every step
 * succeeds. Each Set finds its location through a cache filled on first use. Since glUniform calls
 * write to the program in use, Use has to come before Set.
 */
#include "engine/gl/GlProgram.h"

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Returns 0 after logging a failure, which the constructor takes as "no shader".
GLuint Compile(const std::string& program, GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Debug::LogError("GL program '" + program + "': " +
                        (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource)
    : name_(name) {
    // Both stages are compiled before either result is checked, so one build reports errors in
    // both.
    const GLuint vs = Compile(name_, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name_, GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        id_ = glCreateProgram();
        glAttachShader(id_, vs);
        glAttachShader(id_, fs);
        glLinkProgram(id_);
        GLint ok = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id_, sizeof(log), nullptr, log);
            Debug::LogError("GL program '" + name_ + "': link: " + log);
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // A shader attached to a linked program is only marked for deletion here and goes away with
    // the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GLint GlProgram::Location(const char* name) {
    const auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // A uniform the program doesn't have gives -1, which is cached as well. GL silently ignores
    // writes to location -1.
    const GLint location = glGetUniformLocation(id_, name);
    locations_.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const Vector2& v) {
    glUniform2f(Location(name), v.x, v.y);
}
void GlProgram::Set(const char* name, const Vector3& v) {
    glUniform3f(Location(name), v.x, v.y, v.z);
}
void GlProgram::Set(const char* name, const Color& c) {
    glUniform4f(Location(name), c.r, c.g, c.b, c.a);
}
void GlProgram::Set(const char* name, const Matrix4x4& m) {
    // GL_FALSE means no transposing, so the elements must already be stored column by column.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, m.m.data());
}

}  // namespace engine
