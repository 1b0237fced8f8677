#pragma once
// A point follower that closes in on the current point of a path, in the order the path
// definition `Def` hands its points out, moving on to the next point when closer than
// Max_Distance_To_Goal. It starts on the path's first point.
#include "engine/object/Handle.h"
#include "zorvik/level/PathEnumerator.h"
#include "zorvik/level/PointFollower.h"

template <class Def>
class PathPointFollower : public PointFollower {
 public:
  engine::ComponentHandle<Def> Path;
  PathEnumerator _currentPoint;
  float Max_Distance_To_Goal = 0.1f;

  template <class T>
  static void describePathFollower(engine::ComponentTypeBuilder<T>& type) {
    describeFollower(type);
    type.field("Path", static_cast<engine::ComponentHandle<Def> T::*>(&PathPointFollower::Path))
        .field("Max_Distance_To_Goal", static_cast<float T::*>(&PathPointFollower::Max_Distance_To_Goal));
  }

  void start() override;

 protected:
  // True without a path, which is logged once.
  bool pathMissing();
  // One move of `dt` seconds along the path.
  void follow(float dt);
};

class Ping_Bong_Path_Definition;
class Circling_Path_Definition;
extern template class PathPointFollower<Ping_Bong_Path_Definition>;
extern template class PathPointFollower<Circling_Path_Definition>;
