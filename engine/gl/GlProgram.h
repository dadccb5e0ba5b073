#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// A linked GLSL program with cached uniform locations.
class GlProgram {
public:
    // A program that failed to build logs its errors and draws nothing (valid() is false).
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector2& value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const Color& value);
    void Set(const char* name, const Matrix4x4& value);

private:
    GLint Location(const char* name);

    std::string name_;
    GLuint id_ = 0;
    // Keyed by the literal's address: uniform names are always string literals.
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace engine
