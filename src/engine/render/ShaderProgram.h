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
  // Keeps the sources for a build on first use: a software rasteriser holds every linked
  // program's compiled form in memory (about a megabyte each), so a variant no draw of the
  // scene needs costs nothing.
  void prepare(const std::string& name, const char* vertexSource, const char* fragmentSource,
               const char* defines = "", const char* common = "");
  // Builds a prepared program the first time; false, logged once, when it does not build.
  bool ready();
  bool built() const { return program_ != 0; }
  // Lets the driver drop what it keeps for compiling (Mesa: the GLSL built-in functions),
  // once the programs a scene needs now are built, and returns the freed heap to the system.
  static void releaseCompiler();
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
  std::string vertexSource_, fragmentSource_, defines_, common_;  // until a prepared one is built
  bool prepared_ = false;
  std::unordered_map<const char*, int> locations_;  // keyed by the literal's address
};

}  // namespace engine
