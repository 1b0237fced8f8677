#pragma once
// A path handed out back and forth (0, 1, …, n−1, n−2, …, 0, 1, …), or round and round
// with CircularMotion. It can also show itself as a chain of leg meshes, one per segment,
// while the path-shower power-up is on.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/TemplateRef.h"
#include "zorvik/level/PathEnumerator.h"

class Ping_Bong_Path_Definition : public engine::Component {
  ZK_COMPONENT(Ping_Bong_Path_Definition)

 public:
  static void describe(engine::ComponentTypeBuilder<Ping_Bong_Path_Definition>& type);

  engine::TemplateRef PathmeshPrefab;
  bool EnablePathmesh = true;
  bool CircularMotion = false;
  std::vector<engine::ObjectHandle> Points;
  std::vector<engine::ObjectHandle> PathmeshClones;
  std::vector<engine::ObjectHandle> LegCloneTransform;
  int _NumOfClones = 0;
  engine::ObjectHandle Next_Point;

  PathEnumerator Get_Path_Enumerator() const;
  int Num_Of_Points() const { return static_cast<int>(Points.size()); }
  // Sum of the straight distances between consecutive points (a missing point counts 0).
  float CalculateTotalDistance() const;

  void start() override;
  void update() override;
};
