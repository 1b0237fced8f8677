#pragma once
// A linked GLSL program with its uniform locations looked up once. Needs a current context.
#include <string>
#include <unordered_map>

#include "engine/object/Math.h"

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false (logged with the compiler's text) on failure.
  // `defines` and `common` (shared functions) go in front of both stages when given.
  bool build(const std::string& name, const char* vertexSource, const char* fragmentSource,
             const char* defines = "", const char* common = "");
  void use() const;
  unsigned id() const { return program_; }

  int location(const char* uniform);
  void set(const char* uniform, float v);
  void set(const char* uniform, const Vec2& v);
  void set(const char* uniform, const Vec3& v);
  void set(const char* uniform, const Vec4& v);
  void set(const char* uniform, const Color& c);
  void set(const char* uniform, const Mat4& m);
  void setInt(const char* uniform, int v);

 private:
  unsigned program_ = 0;
  std::string name_;
  std::unordered_map<const char*, int> locations_;  // keyed by the literal's address
};

}  // namespace engine
