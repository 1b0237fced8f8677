/*
 * Turns GLSL text into a linked program and feeds its uniforms. Sources arrive by one of two
 * routes: build() compiles and links at once, while prepare() only stores them and the first
 * ready() runs build(). Drawing code then calls use() before the setters, which look up each
 * uniform through a shared location cache.
 */
#include "engine/render/ShaderProgram.h"

#include <malloc.h>

#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/GlApi.h"

namespace engine {

namespace {

// Goes first in every shader because GLSL accepts #version only ahead of all other code; the
// sources passed in must not carry their own.
const char* const kPrelude =
    "#version 330 core\n"
    "precision highp float;\n";

unsigned compile(const std::string& name, GLenum kind, const char* source, const char* defines,
                 const char* common) {
  const GLuint shader = glCreateShader(kind);
  const char* parts[4] = {kPrelude, defines, common, source};
  // GL joins the four strings with nothing between them, so `defines` must end in a newline unless
  // the text after it starts with one.
  glShaderSource(shader, 4, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    log::error("ShaderProgram : \n{} {} shader does not compile:\n{}", name,
               kind == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          const char* defines, const char* common) {
  name_ = name;
  const unsigned vs = compile(name, GL_VERTEX_SHADER, vertexSource, defines, common);
  const unsigned fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource, defines, common);
  // Both stages are compiled before this test, so errors in each are logged in a single run.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here and goes away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetProgramInfoLog(program_, sizeof text, nullptr, text);
    log::error("ShaderProgram : \n{} does not link:\n{}", name, text);
    glDeleteProgram(program_);
    // Zero keeps built() false and stops the destructor from deleting the program again.
    program_ = 0;
    return false;
  }
  return true;
}

void ShaderProgram::prepare(const std::string& name, const char* vertexSource, const char* fragmentSource,
                            const char* defines, const char* common) {
  name_ = name;
  vertexSource_ = vertexSource;
  fragmentSource_ = fragmentSource;
  defines_ = defines;
  common_ = common;
  prepared_ = true;
}

bool ShaderProgram::ready() {
  if (program_) return true;
  if (!prepared_) return false;
  prepared_ = false;  // one attempt: a program that does not build is logged once
  const bool ok =
      build(name_, vertexSource_.c_str(), fragmentSource_.c_str(), defines_.c_str(), common_.c_str());
  vertexSource_ = fragmentSource_ = defines_ = common_ = std::string();
  // Runs after a failed build too; build() called directly leaves this to its caller.
  releaseCompiler();
  return ok;
}

void ShaderProgram::releaseCompiler() {
  // Mesa keeps the GLSL compiler's built-in function library (about 7 MB of heap) until told
  // otherwise; a program built later brings it back. glibc would keep the freed pages
  // resident, so they are handed back at once.
  glReleaseShaderCompiler();
  malloc_trim(0);
}

void ShaderProgram::use() const { glUseProgram(program_); }

// Caches -1 as well, which glUniform* ignores, so setting a uniform this variant lacks does
// nothing. Ask only after linking, or that -1 sticks. Pass string literals: a reused buffer would
// find the location of its earlier text.
int ShaderProgram::location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

// glUniform* writes to the program in use, whichever object set() is called on.
void ShaderProgram::set(const char* uniform, float v) { glUniform1f(location(uniform), v); }
void ShaderProgram::set(const char* uniform, const Vec2& v) { glUniform2f(location(uniform), v.x, v.y); }
void ShaderProgram::set(const char* uniform, const Vec3& v) { glUniform3f(location(uniform), v.x, v.y, v.z); }
void ShaderProgram::set(const char* uniform, const Vec4& v) {
  glUniform4f(location(uniform), v.x, v.y, v.z, v.w);
}
void ShaderProgram::set(const char* uniform, const Color& c) {
  glUniform4f(location(uniform), c.r, c.g, c.b, c.a);
}
void ShaderProgram::set(const char* uniform, const Mat4& m) {
  // GL_FALSE because glm already stores matrices by column, as GL expects.
  glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}
// Samplers such as u_mainTex need this one: GL rejects a float for them.
void ShaderProgram::setInt(const char* uniform, int v) { glUniform1i(location(uniform), v); }

}  // namespace engine
