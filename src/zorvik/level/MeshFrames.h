#pragma once
// The frames of a flipbook (a shatter, a splash): objects holding one mesh each, taken in
// the order of their names.
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/MeshData.h"

namespace mesh_frames {

// Sorts `holders` by name and returns the shared mesh of the first MeshFilter in each one
// or below it (inactive ones included). A holder without a mesh is skipped.
std::vector<engine::SharedMesh> collect(std::vector<engine::ObjectHandle>& holders);

}  // namespace mesh_frames
