#pragma once
// OpenGL entry points. The renderer keeps to the subset that OpenGL ES 3.0 also has (VAOs,
// instancing, framebuffer objects, no fixed function), so the same code can move to phones.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
