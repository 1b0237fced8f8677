#pragma once
// GLSL sources of the renderer, written once for desktop GL 3.3 core and GLES 3.0: the
// version line and precision are put in front when a program is built.
namespace engine::shaders {

extern const char* const kMeshLighting;
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyCommon;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSunVertex;
extern const char* const kSunFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kInterfaceVertex;
extern const char* const kInterfaceFragment;

}  // namespace engine::shaders
