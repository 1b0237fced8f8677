/*
 * Holds an ordered list of point handles and builds an enumerator that walks it in circling order.
 * Each call returns a new enumerator and leaves the component, Next_Point included, unchanged.
 */
#pragma once
// A path handed out round and round: 0, 1, …, n−1, 0, 1, …
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/PathEnumerator.h"

class Circling_Path_Definition : public engine::Component {
  ZK_COMPONENT(Circling_Path_Definition)

 public:
  static void describe(engine::ComponentTypeBuilder<Circling_Path_Definition>& type);

  std::vector<engine::ObjectHandle> Points;
  engine::ObjectHandle Next_Point;

  PathEnumerator Get_Path_Enumerator() const {
    return PathEnumerator(Points, PathEnumerator::Order::Circling);
  }
};
