#pragma once
// What the point followers share: the follow type and speed read from the scene, and the
// ride on the camera's scripted path that a follower gives up at wake-up. A follower warns
// once about a path it cannot follow: the path is content and will not mend itself.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/level/FollowMotion.h"

class PointFollower : public engine::Component {
 public:
  Follow_Type Motion_Type = Follow_Type::MoveTowards;
  float Speed = 10;
  engine::ComponentHandleBase _followCameraPoint;

  template <class T>
  static void describeFollower(engine::ComponentTypeBuilder<T>& type) {
    type.enumField("Motion_Type", static_cast<Follow_Type T::*>(&PointFollower::Motion_Type),
                   follow_motion::typeNames())
        .field("Speed", static_cast<float T::*>(&PointFollower::Speed));
  }

  void awake() override;

 protected:
  bool _warned = false;
};
